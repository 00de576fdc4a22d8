/*
 * Carries a statement from text to rows through Firebird's message buffers. prepare() obtains the
 * statement and the layout of its input and output messages; writeParams() encodes the values into
 * inBuf; openCursor() or run() sends it, and the output in outBuf is decoded into Value rows or
 * kept as bytes until a field is read. The connection and the transaction hold pointers back to
 * the query while it has a statement or a live cursor, so these are unregistered as the resources
 * go. Cursors are closed before their statement is freed.
 */
#pragma once

// Only the layer's own sources are built with ZORV_FB_INTERNO.
#ifndef ZORV_FB_INTERNO
#error "Internal to src/platform/fb: reach the database through the unit of work"
#endif

// The query's private state, shared by the files that implement each of its
// roles (statement, cursor, locate, local rows, stored procedures).

#include "platform/fb/Query.h"
#include "platform/fb/FbError.h"
#include "platform/fb/TransactionImpl.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace zorv::fb {

using namespace Firebird;
using detail::Status;

namespace query_detail {

// One column of a message: offset and nullOffset are byte positions in the buffer, and length
// counts bytes. scale is kept as the engine gives it, negative for decimals, so -2 means two
// decimals.
struct Column {
    QString name;
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

constexpr unsigned kCharsetOctets = 1;

// Exact in integers up to n = 18; 10^19 no longer fits a qint64. Zero or a negative n gives 1.
inline qint64 pow10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

[[noreturn]] inline void layerError(const QString& text) {
    throw FbError(text, 0);
}

inline std::vector<Column> describe(Status& status, IMessageMetadata* meta) {
    std::vector<Column> cols;
    const unsigned count = meta->getCount(&status);
    cols.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        const char* alias = meta->getAlias(&status, i);
        const char* field = meta->getField(&status, i);
        // The alias wins when there is one, so "select total as t" is found as T. Upper case here
        // matches the upper-casing in fieldIndex().
        c.name = QString::fromUtf8(alias && *alias ? alias : field).toUpper();
        // The low bit of a Firebird type code only marks the column as nullable. Clearing it lets
        // the switches compare with the SQL_ constants: 497 becomes 496, SQL_LONG.
        c.type = meta->getType(&status, i) & ~1u;
        c.subType = meta->getSubType(&status, i);
        c.length = meta->getLength(&status, i);
        c.scale = meta->getScale(&status, i);
        c.charset = meta->getCharSet(&status, i);
        c.offset = meta->getOffset(&status, i);
        c.nullOffset = meta->getNullOffset(&status, i);
        cols.push_back(c);
    }
    return cols;
}

inline QString decodeText(const Column& c, const char* data, unsigned len) {
    // Octets are raw bytes, not text. Latin-1 maps each byte to one character and back, while
    // UTF-8 decoding would replace invalid sequences.
    if (c.charset == kCharsetOctets)
        return QString::fromLatin1(data, len);
    return QString::fromUtf8(data, len);
}

} // namespace query_detail

using namespace query_detail;

// It is in the connection's clients while a statement is prepared, and in the transaction's
// listeners while a cursor is live. Both sets hold a bare pointer to this object, so the
// destructor has to take it out of them.
struct Query::Impl final : Connection::Impl::Client, Transaction::Impl::Listener {
    Transaction* transaction = nullptr;
    QString sql;
    ParsedSql parsed;
    QHash<QString, int> firstIndex; // upper-case name -> first occurrence
    Mode mode = Mode::Buffered;

    // The connection whose clients set holds this query, or null when there is no statement to
    // look after.
    Connection* preparedOn = nullptr;
    IStatement* statement = nullptr;
    unsigned statementType = 0;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<Column> inCols;
    std::vector<Column> outCols;
    QHash<QString, int> outIndex;
    std::vector<unsigned char> inBuf;
    std::vector<unsigned char> outBuf;
    // One value per ? mark, in order. A name used twice has two slots, and they can hold different
    // values.
    std::vector<Value> params;

    IResultSet* cursor = nullptr;
    bool listening = false;
    // Not the same as having a cursor: a buffered select stays open after its cursor is closed.
    bool open = false;
    std::vector<std::vector<Value>> rows;
    // Forward-only without blobs: the current row stays in its message
    // (rowBuf) and columns are decoded when read; rows holds an empty
    // placeholder. A fetch fills outBuf and swaps on success, so the last
    // row stays readable after the end.
    bool raw = false;
    std::vector<unsigned char> rowBuf;
    // Index into rows, -1 when there is no row. In forward-only mode it stays 0, because each
    // fetch reuses the same slot.
    int current = -1;
    int fetched = 0;
    bool bof = true;
    bool eof = true;

    ~Impl() override {
        closeCursor();
        release();
    }

    // --- lifetime -------------------------------------------------------

    void release() noexcept {
        // Pointers are nulled as they are given up, so a second call does nothing. inCols and
        // outCols are left as they were until the next prepare() fills them.
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        inMeta = outMeta = nullptr;
        if (statement) {
            try {
                Status status;
                statement->free(&status);
            } catch (const FbException& e) {
                detail::logDiscarded("freeing a statement failed", e);
                // A successful free() also gives up the interface, so release() is called only
                // when it fails; calling both would drop one reference too many.
                statement->release();
            }
            statement = nullptr;
        }
        if (preparedOn)
            detail::Interno::de(*preparedOn)->clients.erase(this);
        preparedOn = nullptr;
    }

    void connectionClosing() noexcept override {
        // Unlike release(), this asks nothing of the server and leaves the connection's clients
        // set alone, so the caller has to drop the entry. The SQL text and parameter values stay,
        // and the next use prepares again.
        dropCursor();
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        inMeta = outMeta = nullptr;
        if (statement)
            statement->release();
        statement = nullptr;
        preparedOn = nullptr;
    }

    void transactionEnded() noexcept override {
        // The engine closed the cursor with the transaction; fetched rows stay.
        dropCursor();
    }

    // Gives up the cursor without a close call to the server. It also erases this object from the
    // transaction's listeners, so code that walks that set to call transactionEnded() must allow
    // for the change.
    void dropCursor() noexcept {
        if (cursor) {
            cursor->release();
            cursor = nullptr;
        }
        unlisten();
        // No further row can be fetched, so the forward-only query is at its end. open is left as
        // it is, and the row in hand can still be read.
        if (mode == Mode::Unidirectional && open)
            eof = true;
    }

    void listen() {
        // The listening flag lets unlisten() know whether there is an entry to remove, and makes a
        // repeated call harmless.
        if (!listening && transaction) {
            detail::Interno::de(*transaction)->listeners.insert(this);
            listening = true;
        }
    }

    void unlisten() noexcept {
        if (listening && transaction)
            detail::Interno::de(*transaction)->listeners.erase(this);
        listening = false;
    }

    // Rows, current and the flags bof and eof are not touched here; callers that want them reset
    // do it themselves. Errors from the server are logged and not thrown, as the destructor also
    // comes this way.
    void closeCursor() noexcept {
        if (cursor) {
            try {
                Status status;
                cursor->close(&status);
            } catch (const FbException& e) {
                detail::logDiscarded("closing a cursor failed", e);
                // As with free(), a successful close() already gave up the interface.
                cursor->release();
            }
            cursor = nullptr;
        }
        unlisten();
        open = false;
    }

    // --- preparing ------------------------------------------------------

    Transaction::Impl& tra() const {
        if (!transaction)
            layerError(QStringLiteral("Consulta sem transação"));
        return *detail::Interno::de(*transaction);
    }

    void prepare() {
        // Callers can ask for preparation before each run, as openCursor() and execute() do, at no
        // cost once the statement exists.
        if (statement)
            return;
        Transaction::Impl& t = tra();
        IAttachment* att = t.attachment();
        ITransaction* handle = t.ensureStarted();
        Status status;
        try {
            // The length passed to prepare below is 0, which makes the engine read up to the
            // terminating zero that QByteArray keeps after its data. text must live until that
            // call returns.
            const QByteArray text = parsed.sql.toUtf8();
            statement =
                att->prepare(&status, handle, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
            statementType = statement->getType(&status);
            IMessageMetadata* in = statement->getInputMetadata(&status);
            // The changed layout replaces the statement's own one. inCols, inBuf and the calls
            // that run the statement must all use inMeta, or offsets would not match the bytes
            // written.
            inMeta = textAsVarying(status, in);
            in->release();
            outMeta = statement->getOutputMetadata(&status);
            inCols = describe(status, inMeta);
            outCols = describe(status, outMeta);
            inBuf.assign(inMeta->getMessageLength(&status), 0);
            outBuf.assign(outMeta->getMessageLength(&status), 0);
        } catch (const FbException& e) {
            // Undoes whatever was obtained before the failure. preparedOn is still null at this
            // point, so no client entry is looked for.
            release();
            detail::rethrow(e);
        }
        outIndex.clear();
        // Walking backwards makes the first of several columns with one name win, as setSql does
        // for parameters.
        for (int i = int(outCols.size()) - 1; i >= 0; --i)
            outIndex.insert(outCols[i].name, i);
        params.resize(inCols.size()); // keeps values set before the first use
        preparedOn = t.connection;
        // Registered last, so a failed prepare leaves no entry behind in the connection.
        detail::Interno::de(*preparedOn)->clients.insert(this);
    }

    // CHAR parameters are sent as VARCHAR so short values need no padding.
    static IMessageMetadata* textAsVarying(Status& status, IMessageMetadata* meta) {
        IMetadataBuilder* builder = meta->getBuilder(&status);
        const unsigned count = meta->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            if ((meta->getType(&status, i) & ~1u) == SQL_TEXT)
                builder->setType(&status, i, SQL_VARYING);
        }
        // The builder works out a new layout for the changed types. Offsets and message length
        // have to be read from this result, not from meta.
        IMessageMetadata* result = builder->getMetadata(&status);
        builder->release();
        return result;
    }

    // --- parameters -----------------------------------------------------

    void writeParams() {
        // A statement without parameters has no buffer: memset on null is undefined.
        if (!inBuf.empty())
            std::memset(inBuf.data(), 0, inBuf.size());
        // params has at least as many entries as inCols, since prepare() resized it to that count.
        for (size_t i = 0; i < inCols.size(); ++i)
            writeParam(inCols[i], params[i]);
    }

    void writeParam(const Column& c, const Value& v) {
        // The null indicator is a two-byte integer: 0 means a value is present, -1 means NULL. For
        // a NULL the data bytes stay zero from the memset.
        auto* nullFlag = reinterpret_cast<short*>(&inBuf[c.nullOffset]);
        unsigned char* data = &inBuf[c.offset];
        if (isNull(v)) {
            *nullFlag = -1;
            return;
        }
        *nullFlag = 0;
        switch (c.type) {
        case SQL_VARYING:
        case SQL_TEXT: {
            const QString s = toString(v);
            const QByteArray bytes = c.charset == kCharsetOctets ? s.toLatin1() : s.toUtf8();
            // The limit counts bytes after encoding, not characters: "ação" has 4 characters but
            // takes 6 bytes in UTF-8, so it is refused for a length of 5.
            if (unsigned(bytes.size()) > c.length)
                throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                             "string right truncation"),
                              335544321L);
            // A VARCHAR is laid out as a two-byte length followed by the bytes. For "abc" that is
            // 3 and then three bytes starting at data + 2.
            const auto len = static_cast<unsigned short>(bytes.size());
            std::memcpy(data, &len, sizeof len);
            std::memcpy(data + sizeof len, bytes.constData(), len);
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            // The column holds an integer with its decimals implied. With scale -2, 12.5 is sent
            // as 1250, and a SMALLINT column takes up to 327.67, since 32768 would not fit after
            // narrowing.
            const qint64 raw = scaledFor(v, -c.scale);
            if (c.type == SQL_SHORT) {
                if (raw < std::numeric_limits<qint16>::min() || raw > std::numeric_limits<qint16>::max())
                    overflow();
                const auto x = static_cast<qint16>(raw);
                std::memcpy(data, &x, sizeof x);
            } else if (c.type == SQL_LONG) {
                if (raw < std::numeric_limits<qint32>::min() || raw > std::numeric_limits<qint32>::max())
                    overflow();
                const auto x = static_cast<qint32>(raw);
                std::memcpy(data, &x, sizeof x);
            } else {
                // No range check is needed here, as scaledFor() has already refused what does not
                // fit 64 bits.
                std::memcpy(data, &raw, sizeof raw);
            }
            break;
        }
        case SQL_FLOAT: {
            const auto x = static_cast<float>(toDouble(v));
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_DOUBLE: {
            const double x = toDouble(v);
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_BOOLEAN: {
            const unsigned char x = toInt64(v) != 0 ? 1 : 0;
            *data = x;
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate d = toDate(v);
            // A value that yields no valid date is sent as NULL, overriding the flag set above.
            // Timestamps do the same.
            if (!d.isValid()) {
                *nullFlag = -1;
                break;
            }
            const ISC_DATE x =
                detail::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_TYPE_TIME: {
            // A plain QTime is used directly; other kinds give the time part of their date and
            // time.
            const QTime t = std::holds_alternative<QTime>(v) ? std::get<QTime>(v) : toDateTime(v).time();
            const ISC_TIME x = encodeTime(t);
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = toDateTime(v);
            if (!dt.isValid()) {
                *nullFlag = -1;
                break;
            }
            ISC_TIMESTAMP x;
            x.timestamp_date = detail::util()->encodeDate(
                unsigned(dt.date().year()), unsigned(dt.date().month()), unsigned(dt.date().day()));
            x.timestamp_time = encodeTime(dt.time());
            std::memcpy(data, &x, sizeof x);
            break;
        }
        case SQL_BLOB: {
            // The text is stored as a blob first and the message carries only its id. writeBlob()
            // uses the same transaction the statement will run in.
            const ISC_QUAD id = writeBlob(toString(v));
            std::memcpy(data, &id, sizeof id);
            break;
        }
        default:
            layerError(QStringLiteral("Tipo de parâmetro não suportado: %1").arg(c.type));
        }
    }

    [[noreturn]] static void overflow() {
        throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                     "numeric value is out of range"),
                      335544321L);
    }

    static ISC_TIME encodeTime(const QTime& t) {
        // The engine's fraction counts ten-thousandths of a second, so 250 ms becomes 2500.
        return detail::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                          unsigned(t.msec()) * 10);
    }

    // A value as an integer scaled by 10^scale, exact for integers and scaled values.
    static qint64 scaledFor(const Value& v, int scale) {
        if (auto p = std::get_if<qint64>(&v)) {
            const qint64 m = pow10(scale);
            // Dividing the limits avoids doing the multiplication that could overflow, which is
            // undefined for signed integers. For two decimals the largest accepted integer is
            // 92233720368547758.
            if (*p > std::numeric_limits<qint64>::max() / m || *p < std::numeric_limits<qint64>::min() / m)
                overflow();
            return *p * m;
        }
        if (auto p = std::get_if<Scaled>(&v)) {
            if (p->scale == scale)
                return p->raw;
            if (p->scale < scale) {
                // More decimals only add zeros: 12.5 held as 125 with scale 1 becomes 125000 for
                // scale 4.
                const qint64 m = pow10(scale - p->scale);
                if (p->raw > std::numeric_limits<qint64>::max() / m ||
                    p->raw < std::numeric_limits<qint64>::min() / m)
                    overflow();
                return p->raw * m;
            }
            // Fewer decimals round half away from zero. 12.345 held as 123450 with scale 4, sent
            // with two decimals, gives div 100, q 1234 and r 50; twice 50 reaches 100, so the
            // result is 1235, and -12.345 gives -1235.
            const qint64 div = pow10(p->scale - scale);
            const qint64 q = p->raw / div;
            const qint64 r = p->raw % div;
            return 2 * (r < 0 ? -r : r) >= div ? q + (p->raw < 0 ? -1 : 1) : q;
        }
        // Text is read as an amount first, so four decimals at most reach the column.
        if (std::holds_alternative<QString>(v))
            return scaledFor(Scaled{toMoney(v), 4}, scale);
        const double d = std::round(toDouble(v) * double(pow10(scale)));
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // The bounds lie just inside those of qint64, which keeps the cast below defined.
        if (!(d > -9.2e18 && d < 9.2e18))
            overflow();
        return static_cast<qint64>(d);
    }

    ISC_QUAD writeBlob(const QString& text) {
        ISC_QUAD id{};
        Status status;
        IBlob* blob = nullptr;
        try {
            blob = tra().attachment()->createBlob(&status, tra().ensureStarted(), &id, 0, nullptr);
            const QByteArray bytes = text.toUtf8();
            // A segment's length has to fit 16 bits, so the text goes in pieces: 70000 bytes make
            // 32000, 32000 and 6000. A cut inside a UTF-8 character does no harm, since readBlob()
            // joins the bytes before decoding. Empty text writes no segment and gives an empty
            // blob, not NULL.
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32000) {
                const auto len = static_cast<unsigned>(qMin<qsizetype>(32000, bytes.size() - pos));
                blob->putSegment(&status, len, bytes.constData() + pos);
            }
            blob->close(&status);
        } catch (const FbException& e) {
            // Still set when a later call failed; a successful close() has already given up the
            // interface.
            if (blob)
                blob->release();
            detail::rethrow(e);
        }
        return id;
    }

    QString readBlob(const ISC_QUAD& id, const Column& c) const {
        Status status;
        IBlob* blob = nullptr;
        QByteArray bytes;
        try {
            ISC_QUAD copy = id;
            blob = tra().attachment()->openBlob(&status, tra().ensureStarted(), &copy, 0, nullptr);
            char buffer[16384];
            for (;;) {
                unsigned got = 0;
                const int rc = blob->getSegment(&status, sizeof buffer, buffer, &got);
                // RESULT_SEGMENT means the segment was longer than the buffer and the next call
                // continues it, so its bytes count as much as a complete segment's. Other results
                // end the reading.
                if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                    bytes.append(buffer, got);
                else
                    break;
            }
            blob->close(&status);
        } catch (const FbException& e) {
            if (blob)
                blob->release();
            detail::rethrow(e);
        }
        // Subtype 1 is Firebird's text blob. Other subtypes are kept as Latin-1, one character per
        // byte.
        return c.subType == 1 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    }

    // --- results --------------------------------------------------------

    std::vector<Value> readRow() const {
        std::vector<Value> row(outCols.size());
        for (size_t i = 0; i < outCols.size(); ++i)
            row[i] = readColumn(outCols[i], outBuf.data());
        return row;
    }

    // The message is a parameter because the bytes may be in outBuf, just fetched, or in rowBuf,
    // kept for later reads. Values are copied out with memcpy, so no alignment of the buffer is
    // assumed.
    Value readColumn(const Column& c, const unsigned char* message) const {
        short nullFlag = 0;
        std::memcpy(&nullFlag, message + c.nullOffset, sizeof nullFlag);
        if (nullFlag)
            return std::monostate{};
        const unsigned char* data = message + c.offset;
        switch (c.type) {
        case SQL_TEXT: {
            unsigned len = c.length;
            const char* p = reinterpret_cast<const char*>(data);
            // The engine pads CHAR with blanks to its full length, and padding cannot be told from
            // blanks that were stored. "AB" in a CHAR(5) comes out as "AB".
            while (len > 0 && p[len - 1] == ' ')
                --len;
            return decodeText(c, p, len);
        }
        case SQL_VARYING: {
            unsigned short len = 0;
            std::memcpy(&len, data, sizeof len);
            return decodeText(c, reinterpret_cast<const char*>(data) + sizeof len, len);
        }
        case SQL_SHORT: {
            qint16 x;
            std::memcpy(&x, data, sizeof x);
            // The engine's negative scale turns into a count of decimals: 1234 with scale -2
            // becomes Scaled{1234, 2}, that is 12.34. Whole numbers stay plain integers.
            return c.scale ? Value(Scaled{x, -c.scale}) : Value(qint64(x));
        }
        case SQL_LONG: {
            qint32 x;
            std::memcpy(&x, data, sizeof x);
            return c.scale ? Value(Scaled{x, -c.scale}) : Value(qint64(x));
        }
        case SQL_INT64: {
            qint64 x;
            std::memcpy(&x, data, sizeof x);
            return c.scale ? Value(Scaled{x, -c.scale}) : Value(x);
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, data, sizeof x);
            return double(x);
        }
        case SQL_DOUBLE: {
            double x;
            std::memcpy(&x, data, sizeof x);
            return x;
        }
        case SQL_BOOLEAN:
            return qint64(*data ? 1 : 0);
        case SQL_TYPE_DATE: {
            ISC_DATE x;
            std::memcpy(&x, data, sizeof x);
            return decodeDate(x);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME x;
            std::memcpy(&x, data, sizeof x);
            return decodeTime(x);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, data, sizeof x);
            return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            return readBlob(id, c);
        }
        default:
            layerError(QStringLiteral("Tipo de coluna não suportado: %1").arg(c.type));
        }
    }

    static QDate decodeDate(ISC_DATE x) {
        unsigned y = 0, m = 0, d = 0;
        detail::util()->decodeDate(x, &y, &m, &d);
        return QDate(int(y), int(m), int(d));
    }

    static QTime decodeTime(ISC_TIME x) {
        unsigned h = 0, m = 0, s = 0, f = 0;
        detail::util()->decodeTime(x, &h, &m, &s, &f);
        // QTime holds milliseconds, so the last digit of the fraction is dropped: 2509 becomes
        // 250.
        return QTime(int(h), int(m), int(s), int(f / 10));
    }

    bool isSelect() const {
        return statementType == isc_info_sql_stmt_select || statementType == isc_info_sql_stmt_select_for_upd;
    }

    // Puts the next row's bytes in outBuf. A result other than RESULT_OK counts as the end of the
    // rows, while an engine error is thrown.
    bool fetchOne() {
        Status status;
        try {
            if (cursor->fetchNext(&status, outBuf.data()) == IStatus::RESULT_OK)
                return true;
        } catch (const FbException& e) {
            detail::rethrow(e);
        }
        return false;
    }

    void openCursor() {
        prepare();
        // Checked before anything is closed or cleared, so a wrong call leaves the rows at hand as
        // they were.
        if (!isSelect())
            layerError(QStringLiteral("A instrução não devolve linhas"));
        closeCursor();
        rows.clear();
        current = -1;
        fetched = 0;
        // A blob column holds only an id, and reading its content needs the transaction. With one
        // present, rows are decoded at fetch time and not when a field is read.
        raw =
            mode == Mode::Unidirectional &&
            std::none_of(outCols.begin(), outCols.end(), [](const Column& c) { return c.type == SQL_BLOB; });
        // Can throw when a value does not fit its column. The old cursor and rows are gone by
        // then, so the query is left closed and empty.
        writeParams();
        Status status;
        try {
            cursor = statement->openCursor(&status, tra().ensureStarted(), inMeta, inBuf.data(), outMeta, 0);
        } catch (const FbException& e) {
            detail::rethrow(e);
        }
        // From here on the end of the transaction must drop the cursor, so the listener is
        // registered before the first fetch.
        listen();
        open = true;
        if (mode == Mode::Buffered) {
            while (fetchOne())
                rows.push_back(readRow());
            fetched = int(rows.size());
            // Every row is in memory, so the server cursor is given back at once and the end of
            // the transaction no longer concerns this query.
            closeCursor();
            open = true; // the buffered rows stay browsable
        } else if (fetchOne()) {
            fetchedRow();
            fetched = 1;
        }
        current = rows.empty() ? -1 : 0;
        bof = true;
        eof = rows.empty();
    }

    void execute() {
        prepare();
        if (isSelect()) {
            openCursor();
            return;
        }
        if (cursor)
            closeCursor();
        writeParams();
        run(inBuf.data());
    }

    // Executes the prepared statement (not a select) with that input message.
    void run(unsigned char* message) {
        Status status;
        run(message, status);
    }

    // As run, on a status object the caller keeps for its many runs.
    void run(unsigned char* message, Status& status) {
        try {
            // message must be laid out as inMeta describes. Output columns are written to outBuf;
            // with none, a null pointer is passed.
            statement->execute(&status, tra().ensureStarted(), inMeta, message, outMeta,
                               outCols.empty() ? nullptr : outBuf.data());
        } catch (const FbException& e) {
            detail::rethrow(e);
        }
        rows.clear();
        // The output row is decoded into rows, so field reads must not look in rowBuf, which an
        // earlier forward-only select may have filled.
        raw = false;
        if (!outCols.empty()) {
            rows.push_back(readRow());
            current = 0;
            bof = true;
            eof = false;
        } else {
            current = -1;
            bof = eof = true;
        }
    }

    qint64 rowsAffected() const {
        // Without a statement there is nothing to ask, and -1 says so; 0 means it ran and changed
        // no rows.
        if (!statement)
            return -1;
        Status status;
        try {
            return qint64(statement->getAffectedRecords(&status));
        } catch (const FbException& e) {
            detail::rethrow(e);
        }
    }

    // The fetched message becomes the current row (the forward-only cursor's only one).
    void fetchedRow() {
        if (raw) {
            // Swapping keeps the row without copying it. On the first fetch rowBuf is empty, so
            // outBuf comes back empty and has to grow to the message size again; later the resize
            // changes nothing.
            rowBuf.swap(outBuf);
            outBuf.resize(rowBuf.size());
            if (rows.empty())
                rows.emplace_back();
        } else if (rows.empty()) {
            rows.push_back(readRow());
        } else {
            // Replaces the row in place, so rows never grows past one entry here however many rows
            // are fetched.
            rows[0] = readRow();
        }
    }

    void checkCurrent() const {
        if (current < 0 || current >= int(rows.size()))
            layerError(QStringLiteral("Não há registro corrente"));
    }

    // A column of the current row.
    Value valueAt(size_t column) const {
        // Only the row is checked. The column must be in range, which Query::field() sees to when
        // it makes the Field.
        checkCurrent();
        if (raw)
            return readColumn(outCols[column], rowBuf.data());
        return rows[size_t(current)][column];
    }

    bool nullAt(size_t column) const {
        checkCurrent();
        // Looks at the indicator alone, which spares decoding the column.
        if (raw) {
            short nullFlag = 0;
            std::memcpy(&nullFlag, rowBuf.data() + outCols[column].nullOffset, sizeof nullFlag);
            return nullFlag != 0;
        }
        return isNull(rows[size_t(current)][column]);
    }

    // Ten-thousandths of a column of the current row; amounts stored with
    // four decimals are taken from the message as they stand.
    qint64 moneyAt(size_t column) const {
        // Stands in for checkCurrent() on this path; when it does not hold, valueAt() makes the
        // check and throws. 12.34 in a 64-bit column of scale -4 is already 123400 in the message
        // and is returned unchanged, while other columns go through toMoney(). NULL counts as 0.
        if (raw && current == 0 && rows.size() == 1) {
            const Column& c = outCols[column];
            const unsigned char* message = rowBuf.data();
            short nullFlag = 0;
            std::memcpy(&nullFlag, message + c.nullOffset, sizeof nullFlag);
            if (nullFlag)
                return 0;
            if (c.type == SQL_INT64 && c.scale == -4) {
                qint64 x;
                std::memcpy(&x, message + c.offset, sizeof x);
                return x;
            }
        }
        return toMoney(valueAt(column));
    }

    // For a raw row this is the empty placeholder, with no columns in it, so callers must not
    // index it in that state.
    const std::vector<Value>& currentRow() const {
        checkCurrent();
        return rows[size_t(current)];
    }

    std::vector<Value>& currentRowForEdit() {
        // raw is tested as well as mode, since setMode() can change the mode while a row fetched
        // in the other one is still held.
        if (mode != Mode::Buffered || raw)
            layerError(QStringLiteral("Consulta unidirecional não pode ser editada"));
        if (current < 0 || current >= int(rows.size()))
            layerError(QStringLiteral("Não há registro corrente"));
        return rows[size_t(current)];
    }
};

} // namespace zorv::fb
