/*
 * Turns the rows of one selectable procedure, called with no inputs, into objects the caller owns,
 * and describes that same call through two static lists.
 */
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"

#include "platform/fb/Query.h"

namespace zorv {

namespace {
const QString kSqlRelacoes = QStringLiteral("SELECT * FROM CONSULT_TODAS_REL_DEPENDENCIA");
} // namespace

// No ORDER BY is given, so the rows keep the order the procedure yields; no rows give an empty
// vector.
std::vector<std::unique_ptr<TwkzRelacaoDependencia>> TwkzRelacaoDependenciaDAO::ListaRelacoes() {
    std::vector<std::unique_ptr<TwkzRelacaoDependencia>> lista;
    auto q = AbreLista(kSqlRelacoes);
    while (!q->eof()) {
        auto r = std::make_unique<TwkzRelacaoDependencia>();
        r->Cd = q->field(QStringLiteral("TPRD_CD")).asTrimmed();
        r->Descricao = q->field(QStringLiteral("TPRD_DESCRICAO")).asTrimmed();
        lista.push_back(std::move(r));
        q->next();
    }
    Encerra(*q);
    return lista;
}

InstrucoesSql TwkzRelacaoDependenciaDAO::Instrucoes() {
    return {{QStringLiteral("TwkzRelacaoDependenciaDAO.ListaRelacoes"), InstrucaoSql::Banco::Declaracao,
             kSqlRelacoes}};
}

// The output names are typed again here, so a column added to ListaRelacoes must be added to this
// entry too.
ProcedimentosSql TwkzRelacaoDependenciaDAO::Procedimentos() {
    return {{QStringLiteral("TwkzRelacaoDependenciaDAO.ListaRelacoes"),
             InstrucaoSql::Banco::Declaracao,
             QStringLiteral("CONSULT_TODAS_REL_DEPENDENCIA"),
             {},
             {QStringLiteral("TPRD_CD"), QStringLiteral("TPRD_DESCRICAO")}}};
}

} // namespace zorv
