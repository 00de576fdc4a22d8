/*
 * Reads every dependence relation into a list the caller owns, with code and description trimmed,
 * in the order the query returns them; no rows give an empty list.
 */
#include "editor/saude/TwkzRelacaoDependenciaDAO.h"

#include "platform/fb/Query.h"

namespace zorv {

std::vector<std::unique_ptr<TwkzRelacaoDependencia>> TwkzRelacaoDependenciaDAO::ListaRelacoes() {
    std::vector<std::unique_ptr<TwkzRelacaoDependencia>> lista;
    auto q = AbreLista(QStringLiteral("SELECT * FROM CONSULT_TODAS_REL_DEPENDENCIA"));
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

} // namespace zorv
