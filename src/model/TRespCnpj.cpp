#include "model/TRespCnpj.h"

namespace zorv {

quint16 TRespCnpj::Valida(const QString& texto) const {
    return ValidaCpf(texto, Opcional) != 0 ? 194 : 0;
}

} // namespace zorv
