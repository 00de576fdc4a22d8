/*
 * Resolves the item queries through the services in use at each call, and keeps no pointer.
 */
#include "model/TConsultasZorvItem.h"

#include <stdexcept>

#include "model/TServicosModelo.h"

namespace zorv {

TConsultasZorvItem& TConsultasZorvItem::Atual() {
    TConsultasZorvItem* atual = TServicosModelo::EmUso().ConsultasItem;
    if (!atual)
        throw std::logic_error("no item queries installed");
    return *atual;
}

} // namespace zorv
