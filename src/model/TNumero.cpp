/*
 * Sets a count apart from other amounts by giving it zero decimal places.
 */
#include "model/TNumero.h"

namespace zorv {

int TNumero::CasasDecimais() const {
    return 0;
}

} // namespace zorv
