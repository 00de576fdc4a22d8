#include "platform/fb/QueryImpl.h"

// Stored procedures, by name, with their inputs and outputs.

namespace zorv::fb {

// --- StoredProc -------------------------------------------------------------

StoredProc::StoredProc(Transaction* transaction, const QString& name) : m_name(name), m_query(transaction) {}

void StoredProc::setName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    m_query.setSql(QString());
}

void StoredProc::prepare() {
    if (m_query.prepared() && m_query.hasSql())
        return;
    ProcedureInputs inputs(m_query.transaction());
    prepare(inputs);
}

void StoredProc::prepare(ProcedureInputs& inputs) {
    if (m_query.prepared() && m_query.hasSql())
        return;
    // The catalogue gives the inputs in order and checks the name before it
    // goes into the statement.
    const QStringList nomes = inputs.of(m_name);
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_name.trimmed().toUpper();
    if (!nomes.isEmpty())
        sql += u'(' + nomes.join(QStringLiteral(", ")) + u')';
    m_query.setSql(sql);
    m_query.prepare();
}

// --- ProcedureInputs --------------------------------------------------------

ProcedureInputs::ProcedureInputs(Transaction* transaction) : m_query(std::make_unique<Query>(transaction)) {
    m_query->setMode(Query::Mode::Unidirectional);
    // One row per input, or a single NULL one for a procedure without any
    // (no row: no such procedure). The package name (none: a procedure of
    // its own) leads both system indexes: without it each read scans every
    // parameter of the database.
    m_query->setSql(
        QStringLiteral("SELECT TRIM(PP.RDB$PARAMETER_NAME) FROM RDB$PROCEDURES P "
                       "LEFT JOIN RDB$PROCEDURE_PARAMETERS PP ON PP.RDB$PACKAGE_NAME IS NULL "
                       "AND PP.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME AND PP.RDB$PARAMETER_TYPE = 0 "
                       "WHERE P.RDB$PACKAGE_NAME IS NULL AND P.RDB$PROCEDURE_NAME = :NOME "
                       "ORDER BY PP.RDB$PARAMETER_NUMBER"));
}

ProcedureInputs::~ProcedureInputs() = default;

QStringList ProcedureInputs::of(const QString& name) {
    Query& meta = *m_query;
    meta.close();
    meta.param(QStringLiteral("NOME")).setString(name.trimmed().toUpper());
    meta.open();
    if (meta.eof()) {
        meta.close();
        layerError(QStringLiteral("Procedimento %1 não existe").arg(name));
    }
    QStringList inputs;
    for (; !meta.eof(); meta.next())
        if (!meta.field(0).isNull())
            inputs.append(u':' + meta.field(0).asString());
    meta.close();
    return inputs;
}

int StoredProc::inputCount() {
    prepare();
    return m_query.paramCount();
}

Param StoredProc::param(const QString& name) {
    prepare();
    return m_query.param(name);
}

Param StoredProc::param(int position) {
    prepare();
    return m_query.param(position);
}

void StoredProc::execute() {
    prepare();
    m_query.execute();
}

} // namespace zorv::fb
