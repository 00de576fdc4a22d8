/*
 * Accepts its line without reading it, keeps nothing from it and returns false.
 */
#include "import/stores/TRegistroIDPSE.h"

namespace zorv {

TRegistroIDPSE::TRegistroIDPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {}

bool TRegistroIDPSE::ArmazenaLinha(const TLinhaI&) {
    return false;
}

} // namespace zorv
