/*
 * Holds the SQL text and its parameter values, and passes execution on to Impl. Param and Field
 * are light handles, a query pointer and a position: their calls go to Impl's current state, so a
 * Field kept across next() reads the new row. setSql parses the text and sizes the value slots at
 * once, while preparing waits for the first open or execute, so parameters can be set before the
 * database is asked about them.
 */
#include "platform/fb/QueryImpl.h"

// The statement: text, parameters, execution, and the row's fields.

namespace zorv::fb {

// --- Param / Field --------------------------------------------------------

void Param::clear() {
    setValue(std::monostate{});
}
void Param::setString(const QString& v) {
    setValue(v);
}
void Param::setInt(qint64 v) {
    setValue(v);
}
void Param::setMoney(qint64 tenThousandths) {
    // Amounts carry four decimals: 12.34 is passed as 123400, and writeParam rescales it for the
    // column, to 1234 for two decimals.
    setValue(Scaled{tenThousandths, 4});
}
void Param::setDouble(double v) {
    setValue(v);
}
void Param::setDate(const QDate& v) {
    setValue(v.isValid() ? Value(v) : Value(std::monostate{}));
}
void Param::setTime(const QTime& v) {
    setValue(v.isValid() ? Value(v) : Value(std::monostate{}));
}
void Param::setDateTime(const QDateTime& v) {
    setValue(v.isValid() ? Value(v) : Value(std::monostate{}));
}
void Param::setVariant(const QVariant& v) {
    setValue(fromVariant(v));
}
void Param::setValue(const Value& v) {
    // The index is not checked here; Query::param checked it against the text set at that time.
    // Setting new SQL replaces the slots, so take new handles after it.
    detail::Interno::de(*m_query)->params[size_t(m_index)] = v;
}
bool Param::isNull() const {
    return fb::isNull(value());
}
Value Param::value() const {
    return detail::Interno::de(*m_query)->params[size_t(m_index)];
}
QString Param::name() const {
    return detail::Interno::de(*m_query)->parsed.names.value(m_index);
}

Value Field::value() const {
    return detail::Interno::de(*m_query)->valueAt(size_t(m_index));
}
bool Field::isNull() const {
    return detail::Interno::de(*m_query)->nullAt(size_t(m_index));
}
QString Field::asString() const {
    return toString(value());
}
QString Field::asTrimmed() const {
    QString s = asString();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    s.truncate(n);
    return s;
}
qint64 Field::asInt() const {
    return toInt64(value());
}
qint64 Field::asMoney() const {
    return detail::Interno::de(*m_query)->moneyAt(size_t(m_index));
}
double Field::asDouble() const {
    return toDouble(value());
}
QDate Field::asDate() const {
    return toDate(value());
}
QDateTime Field::asDateTime() const {
    return toDateTime(value());
}
QVariant Field::asVariant() const {
    return toVariant(value());
}
QString Field::name() const {
    return detail::Interno::de(*m_query)->outCols[size_t(m_index)].name;
}

// --- Query ----------------------------------------------------------------

Query::Query(Transaction* transaction) : m_impl(std::make_unique<Impl>()) {
    m_impl->transaction = transaction;
}

Query::~Query() = default;

void Query::setTransaction(Transaction* transaction) {
    if (transaction == m_impl->transaction)
        return;
    // Must run while the old transaction is still set, since unlisten() reaches the listener set
    // through that pointer.
    m_impl->closeCursor();
    // A statement belongs to its attachment: keep it when the connection is the same.
    if (m_impl->statement && (!transaction || transaction->defaultDatabase() != m_impl->preparedOn))
        m_impl->release();
    m_impl->transaction = transaction;
}

Transaction* Query::transaction() const {
    return m_impl->transaction;
}

void Query::setSql(const QString& sql) {
    if (sql == m_impl->sql)
        return;
    m_impl->closeCursor();
    m_impl->release();
    m_impl->sql = sql;
    m_impl->parsed = parseNamedParams(sql);
    m_impl->firstIndex.clear();
    // Going backwards lets the first occurrence overwrite later ones: for A, B, A the index ends
    // with A at 0 and B at 1.
    for (int i = int(m_impl->parsed.names.size()) - 1; i >= 0; --i) {
        if (!m_impl->parsed.names[i].isEmpty())
            m_impl->firstIndex.insert(m_impl->parsed.names[i], i);
    }
    m_impl->params.assign(size_t(m_impl->parsed.names.size()), Value{});
    m_impl->rows.clear();
    m_impl->current = -1;
}

QString Query::sql() const {
    return m_impl->sql;
}
bool Query::hasSql() const {
    return !m_impl->sql.isEmpty();
}
void Query::setMode(Mode mode) {
    m_impl->mode = mode;
}
Query::Mode Query::mode() const {
    return m_impl->mode;
}
void Query::prepare() {
    m_impl->prepare();
}
bool Query::prepared() const {
    return m_impl->statement != nullptr;
}

void Query::unprepare() {
    // The cursor goes first, as it runs on the statement being freed.
    m_impl->closeCursor();
    m_impl->release();
}

int Query::paramCount() const {
    return int(m_impl->parsed.names.size());
}
QStringList Query::paramNames() const {
    return m_impl->parsed.names;
}

int Query::paramIndex(const QString& name) const {
    // The exact lookup comes first so that a name already in upper case needs no converted copy.
    const auto it = m_impl->firstIndex.constFind(name);
    if (it != m_impl->firstIndex.cend())
        return *it;
    return m_impl->firstIndex.value(name.toUpper(), -1);
}

Query::ParamKind Query::paramKind(int position) const {
    // inCols is filled by prepare(), so before the first one each position is refused.
    if (position < 0 || size_t(position) >= m_impl->inCols.size())
        layerError(QStringLiteral("Parâmetro de posição %1 não existe").arg(position));
    switch (m_impl->inCols[size_t(position)].type) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return ParamKind::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ParamKind::Number;
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return ParamKind::Date;
    // Times and booleans land here, among others.
    default:
        return ParamKind::Other;
    }
}

Param Query::param(const QString& name) {
    const int i = paramIndex(name);
    if (i < 0)
        layerError(QStringLiteral("Parâmetro %1 não encontrado").arg(name));
    return Param(this, i);
}

Param Query::param(int position) {
    if (position < 0 || position >= paramCount())
        layerError(QStringLiteral("Parâmetro de posição %1 não existe").arg(position));
    return Param(this, position);
}

void Query::clearParams() {
    // Slots are reset, not removed, as their count must match the ? marks.
    std::fill(m_impl->params.begin(), m_impl->params.end(), Value{});
}

void Query::execute() {
    m_impl->execute();
}
qint64 Query::rowsAffected() const {
    return m_impl->rowsAffected();
}
void Query::open() {
    m_impl->openCursor();
}

// The statement stays prepared and the parameter values stay set, so open() can run again without
// another round of preparing.
void Query::close() {
    m_impl->closeCursor();
    m_impl->rows.clear();
    m_impl->current = -1;
    m_impl->bof = m_impl->eof = true;
}

bool Query::active() const {
    // True also for a buffered select whose server cursor is already closed, and for a
    // forward-only one read to its end.
    return m_impl->open;
}

} // namespace zorv::fb
