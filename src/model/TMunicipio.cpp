/*
 * Leaves the copying to TProcesso while accepting only a TMunicipio as destination.
 */
#include "model/TMunicipio.h"

namespace zorv {

void TMunicipio::CopiaPara(TMunicipio& destino) const {
    TProcesso::CopiaPara(destino);
}

} // namespace zorv
