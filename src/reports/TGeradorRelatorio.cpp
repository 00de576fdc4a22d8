/*
 * Supplies the defaults of the optional steps and the loop that asks a report for records up to a
 * page limit.
 */
#include "reports/TGeradorRelatorio.h"

#include "reports/TConstrutorRelatorio.h"

namespace zorv {

void TGeradorRelatorio::Conclui(TConstrutorRelatorio&) {}

bool TGeradorRelatorio::ConjuntosDePaginas(bool) const {
    return false;
}

// Not to be called again after it answers true: Conclui would run a second time and repeat the
// totals.
bool TGeradorRelatorio::produz(TConstrutorRelatorio& construtor, int limite) {
    while (construtor.PaginasIniciadas() < limite) {
        if (!ProduzRegistro(construtor)) {
            Conclui(construtor);
            return true;
        }
    }
    return false;
}

} // namespace zorv
