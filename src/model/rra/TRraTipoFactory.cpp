/*
 * Creates RRA items behind one test of the kind, which both entry points share; the caller owns
 * the result.
 */
#include "model/rra/TRraTipoFactory.h"

namespace zorv {

std::unique_ptr<TwkzRra> TRraTipoFactory::CriaRra(TZorv* zorv, quint8 tipo) {
    if (tipo != 1 && tipo != 2)
        return nullptr;
    return std::make_unique<TwkzRra>(zorv, tipo);
}

std::unique_ptr<TwkzRra> TRraTipoFactory::CriaRraSemDeclaracao(quint8 tipo) {
    return CriaRra(nullptr, tipo);
}

} // namespace zorv
