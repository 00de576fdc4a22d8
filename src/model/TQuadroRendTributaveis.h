#pragma once

#include <memory>

#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

/// Box 3 of a person's statement: taxable income. Lines 01 and 05 are live
/// totals over an accumulator of the items and the parts of the partial
/// incomes. With itemised deductions lines 02 to 04 are totals over their
/// accumulators; without, they are amounts the user types.
class TQuadroRendTributaveis {
public:
    explicit TQuadroRendTributaveis(bool deducaoEspecializada);
    ~TQuadroRendTributaveis();
    TQuadroRendTributaveis(const TQuadroRendTributaveis&) = delete;
    TQuadroRendTributaveis& operator=(const TQuadroRendTributaveis&) = delete;

    /// Clears every amount and total, then links the totals to their
    /// accumulators again (the partial-income members are dropped).
    void Limpa();

    bool GetDeducaoEspecializada() const { return m_deducaoEspecializada; }

    /// Line 01.
    TMonetarioTotal& GetTotRend() { return m_linha01; }
    /// Line 05: tax withheld, judicially compensated tax included.
    TMonetarioTotal& GetImpostoRetido() { return m_linha05; }
    /// Itemised lines 02 to 04; null without itemised deductions.
    TMonetarioTotal* GetTotPrevOficial() { return m_itemizadas ? &m_itemizadas->linha02 : nullptr; }
    TMonetarioTotal* GetTotPrevPrivada() { return m_itemizadas ? &m_itemizadas->linha03 : nullptr; }
    TMonetarioTotal* GetTotPensaoAlim() { return m_itemizadas ? &m_itemizadas->linha04 : nullptr; }
    /// Typed lines 02 to 04; null with itemised deductions.
    TMonetario* GetPrevOficial() { return m_digitadas ? &m_digitadas->linha02 : nullptr; }
    TMonetario* GetPrevPrivada() { return m_digitadas ? &m_digitadas->linha03 : nullptr; }
    TMonetario* GetPensaoAlim() { return m_digitadas ? &m_digitadas->linha04 : nullptr; }
    /// The deductions of the items added, taxable and suspended.
    TMonetario& GetDeducoesItens() { return m_deducoesItens; }

    // The accumulators the items are added to.
    TMonetario& GetAcumuladoRend() { return m_acumulado01; }
    TMonetario& GetAcumuladoImposto() { return m_acumulado05; }
    /// Itemised accumulators of lines 02 to 04; null without itemised deductions.
    TMonetario* GetAcumuladoPrevOficial() { return m_itemizadas ? &m_itemizadas->acumulado02 : nullptr; }
    TMonetario* GetAcumuladoPrevPrivada() { return m_itemizadas ? &m_itemizadas->acumulado03 : nullptr; }
    TMonetario* GetAcumuladoPensaoAlim() { return m_itemizadas ? &m_itemizadas->acumulado04 : nullptr; }

    bool GetModificado() const;
    void SetModificado(bool valor);

private:
    struct Itemizadas {
        TMonetario acumulado02;
        TMonetario acumulado03;
        TMonetario acumulado04;
        TMonetarioTotal linha02;
        TMonetarioTotal linha03;
        TMonetarioTotal linha04;
    };
    struct Digitadas {
        TMonetario linha02;
        TMonetario linha03;
        TMonetario linha04;
    };
    void Liga();

    TMonetario m_acumulado01;
    TMonetario m_reserva; // cleared with the box, read by nothing
    TMonetario m_acumulado05;
    TMonetario m_deducoesItens;
    std::unique_ptr<Itemizadas> m_itemizadas;
    std::unique_ptr<Digitadas> m_digitadas;
    // After the accumulators: the totals stop observing before those go.
    TMonetarioTotal m_linha01;
    TMonetarioTotal m_linha05;
    mutable bool m_modificado = false;
    bool m_deducaoEspecializada;
};

} // namespace zorv
