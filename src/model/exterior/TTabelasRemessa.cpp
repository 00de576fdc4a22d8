/*
 * The tables are looked up again at each call, so a set installed later is used at once.
 */
#include "model/exterior/TTabelasRemessa.h"

#include <stdexcept>

#include "model/TServicosModelo.h"

namespace zorv {

TTabelasRemessa& TTabelasRemessa::Atual() {
    TTabelasRemessa* atual = TServicosModelo::EmUso().TabelasRemessa;
    if (!atual)
        throw std::logic_error("no payments-abroad tables installed");
    return *atual;
}

} // namespace zorv
