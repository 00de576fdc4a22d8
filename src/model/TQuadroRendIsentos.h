#pragma once

#include "model/TMonetario.h"
#include "model/TMonetarioMais65.h"
#include "model/TTexto.h"

namespace zorv {

/// Box 4 of a person's statement: exempt income.
class TQuadroRendIsentos {
public:
    TQuadroRendIsentos() = default;
    TQuadroRendIsentos(const TQuadroRendIsentos&) = delete;
    TQuadroRendIsentos& operator=(const TQuadroRendIsentos&) = delete;

    /// Every amount and both texts cleared, the phrase flags too.
    void Limpa();
    bool GetModificado() const;
    void SetModificado(bool valor);

    /// Over-65 portion of pension income.
    TMonetarioMais65 Linha01;
    /// Daily and travel allowances.
    TMonetario Linha02;
    /// Pension exempt for serious illness or accident at work.
    TMonetario Linha03;
    /// Profits and dividends.
    TMonetario Linha04;
    /// Payments to the owner or partner of a small company.
    TMonetario Linha05;
    /// Indemnities for contract termination.
    TMonetario Linha06;
    TMonetario AcumuladoAbonoPecuniario;
    TMonetario AcumuladoBolsaMedicoResidente;
    TMonetario AcumuladoVoluntarioCopa;
    TMonetario AcumuladoOutros;
    /// Other exempt income, described in Descricao.
    TMonetario Linha07;
    TMonetario Linha08;
    /// What the income of line 07 is, as the user describes it.
    TTexto Descricao;
    TTexto DescricaoLinha08;

    // The phrases already written into Descricao.
    bool FraseCopa = false;
    bool FraseBolsa = false;
    bool FraseAbono = false;

private:
    mutable bool m_modificado = false;
};

} // namespace zorv
