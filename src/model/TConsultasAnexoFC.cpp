/*
 * Hands out the annex queries, read anew from the services in use on each call.
 */
#include "model/TConsultasAnexoFC.h"

#include <stdexcept>

#include "model/TServicosModelo.h"

namespace zorv {

TConsultasAnexoFC& TConsultasAnexoFC::Atual() {
    TConsultasAnexoFC* atual = TServicosModelo::EmUso().ConsultasAnexo;
    if (!atual)
        throw std::logic_error("no annex queries installed");
    return *atual;
}

} // namespace zorv
