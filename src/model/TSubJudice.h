#pragma once

#include <array>

#include "model/TRendimentosTributaveis.h"

namespace zorv {

/// The taxable block of income whose tax enforceability a court suspended,
/// plus the judicial deposit. Its withheld series holds the tax not withheld
/// because of the suspension.
class TSubJudice : public TRendimentosTributaveis {
public:
    TSubJudice();
    ~TSubJudice() override;

    TMonetario& GetDepositoJudicial(int mes);
    const TMonetario& GetDepositoJudicial(int mes) const;
    TMonetarioTotal& TotalDepositoJudicial() { return m_totalDeposito; }
    const TMonetarioTotal& TotalDepositoJudicial() const { return m_totalDeposito; }

    /// The inherited copy, then the 13 deposits.
    void CopiaPara(TSubJudice& destino) const;
    /// The inherited clear, then the deposits.
    void LimpaValores();
    void LimpaDepositoJudicial();
    /// The thirteenth deposit and the deposit total are both 0.
    bool DepositoJudicialZerado() const;

    bool GetModificado() const override;
    void SetModificado(bool valor) override;

private:
    std::array<TMonetario, Meses> m_deposito;
    TMonetarioTotal m_totalDeposito;
};

} // namespace zorv
