/*
 * Gives access to the verification queries, fetched from the services in use each time, with no
 * local caching.
 */
#include "model/TConsultasVerificacao.h"

#include <stdexcept>

#include "model/TServicosModelo.h"

namespace zorv {

TConsultasVerificacao& TConsultasVerificacao::Atual() {
    TConsultasVerificacao* atual = TServicosModelo::EmUso().ConsultasVerificacao;
    if (!atual)
        throw std::logic_error("no verification queries installed");
    return *atual;
}

} // namespace zorv
