/*
 * Tells whether a beneficiary report would have anything to print, asking one source after another
 * and stopping at the first that holds an entry; accumulated income is counted per kind, 1 and
 * then 2.
 */
#include "reports/DadosImpressao.h"

#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/rra/TwkzRraDAO.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "model/TZorv.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorvItem.h"

namespace zorv {

bool ExistemDadosImpressao(TZorv& zorv) {
    if (!zorv.GetItens()->Vazia())
        return true;
    if (TwkzRemessaDAO().Total() > 0)
        return true;
    if (!zorv.GetAnexos()->Vazia())
        return true;
    if (TwkzPlanoSaudeDAO().Total() > 0)
        return true;
    TwkzRraDAO rra;
    return rra.Total(quint8(1)) > 0 || rra.Total(quint8(2)) > 0;
}

} // namespace zorv
