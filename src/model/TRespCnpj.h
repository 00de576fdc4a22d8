#pragma once

#include "model/TCpf.h"

namespace zorv {

/// The CPF of the person responsible before the CNPJ; any refusal is 194.
class TRespCnpj : public TCpf {
public:
    TRespCnpj() = default;

    Msg Valida(const QString& texto) const override;
};

} // namespace zorv
