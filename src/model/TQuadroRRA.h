#pragma once

#include "model/TMonetario.h"
#include "model/TTexto.h"

namespace zorv {

/// One box of accumulated income (RRA) on a person's statement.
class TQuadroRRA {
public:
    /// The largest number of months a box shows (999.9).
    static constexpr qint64 MesesMaximo = 9999000;

    TQuadroRRA();
    TQuadroRRA(const TQuadroRRA&) = delete;
    TQuadroRRA& operator=(const TQuadroRRA&) = delete;

    /// The number of months, or 999.9 when more are stored.
    const TMonetario& GetMeses() const;

    TTexto Titulo;
    TTexto Processo;
    TTexto Natureza;
    TMonetario TotalRendimento;
    /// Legal costs.
    TMonetario Custas;
    TMonetario PrevidenciaOficial;
    TMonetario PensaoAlimenticia;
    TMonetario ImpostoRetido;
    /// Income exempt for serious illness.
    TMonetario IsentoMolestia;
    /// Number of months, one decimal.
    TMonetario Meses;

private:
    TMonetario m_mesesMaximo;
};

} // namespace zorv
