/*
 * Applies the CPF check with the Opcional flag, folding any failure into one message.
 */
#include "model/TRespCnpj.h"

namespace zorv {

Msg TRespCnpj::Valida(const QString& texto) const {
    return ValidaCpf(texto, Opcional) != Msg::SemErro ? Msg::CpfResponsavelPeranteCnpjInvalido : Msg::SemErro;
}

} // namespace zorv
