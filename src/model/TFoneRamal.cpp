/*
 * Accepts an extension by its characters alone, whatever its length.
 */
#include "model/TFoneRamal.h"

#include "model/Util.h"

namespace zorv {

Msg TFoneRamal::Valida(const QString& texto) const {
    return SoDigitos(texto) ? Msg::SemErro : Msg::RamalInvalido;
}

} // namespace zorv
