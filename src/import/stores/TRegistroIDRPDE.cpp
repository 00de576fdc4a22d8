/*
 * Takes a line without looking at its fields, stores nothing and returns false.
 */
#include "import/stores/TRegistroIDRPDE.h"

namespace zorv {

TRegistroIDRPDE::TRegistroIDRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos)
    : TRegistroTransferObject(dataAccess, tipos) {}

bool TRegistroIDRPDE::ArmazenaLinha(const TLinhaI&) {
    return false;
}

} // namespace zorv
