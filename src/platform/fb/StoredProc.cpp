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
    // One catalogue read gives the inputs in order and checks the name before
    // it goes into the statement (no row: no such procedure).
    Query meta(m_query.transaction());
    meta.setMode(Query::Mode::Unidirectional);
    meta.setSql(QStringLiteral(
        "SELECT TRIM(PP.RDB$PARAMETER_NAME) FROM RDB$PROCEDURES P "
        "LEFT JOIN RDB$PROCEDURE_PARAMETERS PP ON PP.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
        "AND PP.RDB$PARAMETER_TYPE = 0 "
        "WHERE P.RDB$PROCEDURE_NAME = :NOME ORDER BY PP.RDB$PARAMETER_NUMBER"));
    meta.param(QStringLiteral("NOME")).setString(m_name.trimmed().toUpper());
    meta.open();
    if (meta.eof())
        layerError(QStringLiteral("Procedimento %1 não existe").arg(m_name));
    QStringList inputs;
    for (; !meta.eof(); meta.next())
        if (!meta.field(0).isNull())
            inputs.append(u':' + meta.field(0).asString());
    meta.close();
    QString sql = QStringLiteral("EXECUTE PROCEDURE ") + m_name.trimmed().toUpper();
    if (!inputs.isEmpty())
        sql += u'(' + inputs.join(QStringLiteral(", ")) + u')';
    m_query.setSql(sql);
    m_query.prepare();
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
