/*
 * Narrows the inherited text copy to targets of its own class.
 */
#include "model/TVara.h"

namespace zorv {

void TVara::CopiaPara(TVara& destino) const {
    TProcesso::CopiaPara(destino);
}

} // namespace zorv
