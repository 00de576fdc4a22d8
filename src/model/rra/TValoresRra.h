#pragma once

#include <array>

#include "model/rra/TMeses.h"
#include "model/rra/TMesesTotal.h"
#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"
#include "model/TRendimentosTributaveis.h"

namespace zorv {

/// The monthly values of an RRA item: the taxable block (income, illness
/// income, withheld tax, official pension and alimony are the series the
/// section uses), 13 legal-cost amounts and 12 month counts, with the totals
/// of the costs and of the counts over months 1 to 12.
class TValoresRra : public TRendimentosTributaveis {
public:
    TValoresRra();
    ~TValoresRra() override;

    /// Month 1..13; another month throws std::out_of_range.
    TMonetario& GetCustas(int mes);
    const TMonetario& GetCustas(int mes) const;
    /// Month 1..12; another month throws std::out_of_range.
    TMeses& GetQtdeMeses(int mes);
    const TMeses& GetQtdeMeses(int mes) const;
    TMonetarioTotal& TotalCustas() { return m_totalCustas; }
    TMesesTotal& TotalMeses() { return m_totalMeses; }
    const TMesesTotal& TotalMeses() const { return m_totalMeses; }

    void LimpaCustas();
    void LimpaQtdeMeses();
    /// The taxable series, the costs and the counts to 0.
    void Limpa();
    /// No value of the eight series and no cost or count of months 1..12 above 0.
    bool EstaVazio() const;

    bool GetModificado() const override;
    void SetModificado(bool valor) override;

private:
    std::array<TMonetario, 13> m_custas;
    std::array<TMeses, 12> m_meses;
    // After the members, so they stop observing before the members go.
    TMonetarioTotal m_totalCustas;
    TMesesTotal m_totalMeses;
};

} // namespace zorv
