/*
 * Fills a private copy of a statement's input message and runs the statement straight from it. The
 * constructor prepares the query and marks every input NULL; the setters then write values and
 * null flags at the offsets given by the query's column list, and execute hands over the whole
 * message. Nothing is cleared after a run, so an input not set again is sent with its previous
 * value. Apart from setMoneys, the setters take a position unchecked: it must come from index or
 * lie below count.
 */
#include "platform/fb/DirectInput.h"

#include "platform/fb/QueryImpl.h"

namespace zorv::fb {

namespace {

// Refuses a select with an exception before the caller touches any buffer; construction, execution
// and both uses of a source query pass through here.
Query::Impl& prepared(Query& query) {
    Query::Impl& q = *detail::Interno::de(query);
    q.prepare();
    if (q.isSelect())
        layerError(QStringLiteral("Entrada direta não serve a uma seleção"));
    return q;
}

// setText checks lengths itself and raises the engine's wording and code from here, before
// anything is sent.
[[noreturn]] void truncation() {
    throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                 "string right truncation"),
                  335544321L);
}

} // namespace

DirectInput::DirectInput(Query& query) : m_query(query), m_status(std::make_unique<detail::Status>()) {
    Query::Impl& q = prepared(query);
    // Sized like the query's own input buffer; execute compares the two sizes again before each
    // run.
    m_message.assign(q.inBuf.size(), 0);
    for (const Column& c : q.inCols) {
        const short nulo = -1;
        // A null flag of -1 means NULL and 0 means present. memcpy is used because the message is
        // a plain byte array.
        std::memcpy(&m_message[c.nullOffset], &nulo, sizeof nulo);
        // The flag marks columns stored in the very unit setMoneys receives: 12.5 arrives as
        // 125000 and is stored as 125000.
        m_dinheiro.push_back({c.offset, c.nullOffset, c.type == SQL_INT64 && c.scale == -4});
    }
}

// Defined here because the header only forward-declares Status, which unique_ptr must see complete
// to delete it.
DirectInput::~DirectInput() = default;

int DirectInput::index(const QString& name) const {
    const int p = m_query.paramIndex(name);
    if (p < 0)
        layerError(QStringLiteral("Parâmetro %1 não encontrado").arg(name));
    return p;
}

int DirectInput::count() const {
    return int(detail::Interno::de(m_query)->inCols.size());
}

// Type 0 accepts any column; another type must match or this throws, leaving the null flag as it
// was. On success the input is already marked present, so the caller must write the value.
unsigned char* DirectInput::data(int position, unsigned type) {
    const Column& c = detail::Interno::de(m_query)->inCols[size_t(position)];
    if (type != 0 && c.type != type)
        layerError(QStringLiteral("Tipo de parâmetro não suportado: %1").arg(c.type));
    const short presente = 0;
    std::memcpy(&m_message[c.nullOffset], &presente, sizeof presente);
    return &m_message[c.offset];
}

void DirectInput::setNull(int position) {
    const Column& c = detail::Interno::de(m_query)->inCols[size_t(position)];
    const short nulo = -1;
    std::memcpy(&m_message[c.nullOffset], &nulo, sizeof nulo);
}

// An integer already scaled to the column, into its width.
void DirectInput::putRaw(int position, qint64 raw) {
    const Column& c = detail::Interno::de(m_query)->inCols[size_t(position)];
    unsigned char* d = data(position, 0);
    if (c.type == SQL_SHORT) {
        // Checked before narrowing, which would silently change the number: 40000 does not fit a
        // 16-bit column.
        if (raw < std::numeric_limits<qint16>::min() || raw > std::numeric_limits<qint16>::max())
            Query::Impl::overflow();
        const auto x = static_cast<qint16>(raw);
        std::memcpy(d, &x, sizeof x);
    } else if (c.type == SQL_LONG) {
        if (raw < std::numeric_limits<qint32>::min() || raw > std::numeric_limits<qint32>::max())
            Query::Impl::overflow();
        const auto x = static_cast<qint32>(raw);
        std::memcpy(d, &x, sizeof x);
    } else {
        // Both callers check integer first, so only 64-bit columns reach this branch.
        std::memcpy(d, &raw, sizeof raw);
    }
}

bool DirectInput::integer(int position) const {
    const unsigned t = detail::Interno::de(m_query)->inCols[size_t(position)].type;
    return t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64;
}

void DirectInput::setInt(int position, qint64 value) {
    if (!integer(position))
        data(position, SQL_INT64); // reports the type
    // Column scales are negative powers of ten: a column of scale -2 gives 2 here, and the whole
    // value 5 is stored as 500.
    const int scale = -detail::Interno::de(m_query)->inCols[size_t(position)].scale;
    putRaw(position, scale == 0 ? value : Query::Impl::scaledFor(Value(value), scale));
}

void DirectInput::setMoney(int position, qint64 tenThousandths) {
    if (!integer(position))
        data(position, SQL_INT64); // reports the type
    const int scale = -detail::Interno::de(m_query)->inCols[size_t(position)].scale;
    // With two decimals, 125000 ten-thousandths (12.5) become 1250.
    putRaw(position,
           scale == 4 ? tenThousandths : Query::Impl::scaledFor(Value(Scaled{tenThousandths, 4}), scale));
}

void DirectInput::setMoneys(int first, const qint64* tenThousandths, int count) {
    const std::vector<Column>& cols = detail::Interno::de(m_query)->inCols;
    // Negatives are ruled out first, as the casts would turn them into huge values; adding as
    // size_t keeps the sum from overflowing int.
    if (first < 0 || count < 0 || size_t(first) + size_t(count) > cols.size())
        layerError(QStringLiteral("Parâmetro fora da instrução"));
    // Called with a hundred amounts per stored row: a NUMERIC(18,4) input
    // takes the amount as it is, straight into the buffer.
    const Posicao* p = m_dinheiro.data() + first;
    unsigned char* const m = m_message.data();
    const short presente = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p->dinheiro) {
            std::memcpy(m + p->nulo, &presente, sizeof presente);
            std::memcpy(m + p->valor, &tenThousandths[i], sizeof(qint64));
        } else {
            setMoney(first + i, tenThousandths[i]);
        }
    }
}

void DirectInput::setText(int position, QStringView value) {
    const Column& c = detail::Interno::de(m_query)->inCols[size_t(position)];
    // The type is already known to differ, so data throws and the return is not reached.
    if (c.type != SQL_VARYING) {
        data(position, SQL_VARYING);
        return;
    }
    unsigned char* d = data(position, 0);
    // A varying text is a two-byte length followed by its bytes; the length is written last, once
    // known.
    unsigned char* texto = d + sizeof(unsigned short);
    // ASCII, the usual case, goes byte by byte; anything else through the codec.
    qsizetype n = 0;
    const qsizetype tamanho = value.size();
    bool ascii = true;
    for (; n < tamanho; ++n) {
        const char16_t ch = value[n].unicode();
        if (ch >= 0x80) {
            ascii = false;
            break;
        }
        // Tested before each write, so no byte lands beyond the column's length.
        if (unsigned(n) >= c.length)
            truncation();
        texto[n] = static_cast<unsigned char>(ch);
    }
    if (!ascii) {
        // Encodes the whole text again, over any ASCII prefix already written. The limit counts
        // bytes, not characters: "é" takes one byte in an octets column and two in UTF-8.
        const QByteArray bytes = c.charset == kCharsetOctets ? value.toLatin1() : value.toUtf8();
        if (unsigned(bytes.size()) > c.length)
            truncation();
        std::memcpy(texto, bytes.constData(), size_t(bytes.size()));
        n = bytes.size();
    }
    const auto len = static_cast<unsigned short>(n);
    std::memcpy(d, &len, sizeof len);
}

void DirectInput::setDate(int position, const QDate& value) {
    if (!value.isValid()) {
        setNull(position);
        return;
    }
    const ISC_DATE x =
        detail::util()->encodeDate(unsigned(value.year()), unsigned(value.month()), unsigned(value.day()));
    std::memcpy(data(position, SQL_TYPE_DATE), &x, sizeof x);
}

bool DirectInput::sameInput(Query& source, int from, int to) const {
    const std::vector<Column>& origens = prepared(source).inCols;
    const std::vector<Column>& destinos = detail::Interno::de(m_query)->inCols;
    if (from < 0 || to < 0 || size_t(from) >= origens.size() || size_t(to) >= destinos.size())
        return false;
    const Column& a = origens[size_t(from)];
    const Column& b = destinos[size_t(to)];
    // These are the types copyFrom can copy; a date, for instance, answers false even when both
    // columns match.
    const bool copiavel =
        a.type == SQL_VARYING || a.type == SQL_SHORT || a.type == SQL_LONG || a.type == SQL_INT64;
    return copiavel && a.type == b.type && a.length == b.length && a.scale == b.scale &&
           a.charset == b.charset && a.subType == b.subType;
}

void DirectInput::copyFrom(Query& source, const std::vector<std::pair<int, int>>& pairs) {
    Query::Impl& s = prepared(source);
    // Encodes the source's current parameters into its inBuf, which the loop below reads.
    s.writeParams();
    const std::vector<Column>& destinos = detail::Interno::de(m_query)->inCols;
    const short presente = 0;
    for (const auto& [from, to] : pairs) {
        const Column& a = s.inCols[size_t(from)];
        const Column& b = destinos[size_t(to)];
        short nulo = 0;
        std::memcpy(&nulo, &s.inBuf[a.nullOffset], sizeof nulo);
        // Marked present even when the source is NULL, as the value then becomes zero or an empty
        // text.
        std::memcpy(&m_message[b.nullOffset], &presente, sizeof presente);
        unsigned char* d = &m_message[b.offset];
        if (a.type == SQL_VARYING) {
            unsigned short n = 0;
            if (nulo == 0)
                std::memcpy(&n, &s.inBuf[a.offset], sizeof n);
            std::memcpy(d, &n, sizeof n);
            // Copies only the bytes in use, not the column's full length.
            if (n != 0)
                std::memcpy(d + sizeof n, &s.inBuf[a.offset + sizeof n], n);
        } else if (nulo == 0) {
            std::memcpy(d, &s.inBuf[a.offset], a.length);
        } else {
            std::memset(d, 0, a.length);
        }
    }
}

void DirectInput::execute() {
    Query::Impl& q = *detail::Interno::de(m_query);
    // A closed connection dropped the statement: prepared again, same layout.
    prepared(m_query);
    // The offsets date from construction, so a buffer of another size means they no longer fit the
    // statement.
    if (q.inBuf.size() != m_message.size())
        layerError(QStringLiteral("A instrução mudou desde a preparação"));
    // A cursor left open by an earlier run is closed before the statement runs again.
    if (q.cursor)
        q.closeCursor();
    q.run(m_message.data(), *m_status);
}

} // namespace zorv::fb
