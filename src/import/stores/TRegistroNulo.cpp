/*
 * Ignores what its line holds and works only in Grava, which calls Salva on the shared TDataAccess
 * and returns true.
 */
#include "import/stores/TRegistroNulo.h"

#include "import/stores/TDataAccess.h"

namespace zorv {

TRegistroNulo::TRegistroNulo(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {}

bool TRegistroNulo::ArmazenaLinha(const TLinhaI&) {
    return false;
}

bool TRegistroNulo::Grava() {
    DataAccess().Salva();
    return true;
}

} // namespace zorv
