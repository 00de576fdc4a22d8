#pragma once

#include "model/TMonetario.h"

namespace zorv {

/// A count (beneficiaries, volumes, establishments): an amount shown without
/// decimals. Set from text like any amount.
class TNumero : public TMonetario {
public:
    TNumero() = default;

protected:
    int CasasDecimais() const override;
};

} // namespace zorv
