#pragma once

#include <QString>

#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

class TTotaisZorvItem;

/// The income of an item whose code has REGIME "P": the part the user types
/// goes to box 3, the rest to box 5 line 02. The totals are not owned and
/// outlive the partial income.
class TRendimentoParcial {
public:
    explicit TRendimentoParcial(TTotaisZorvItem& totais);
    ~TRendimentoParcial();
    TRendimentoParcial(const TRendimentoParcial&) = delete;
    TRendimentoParcial& operator=(const TRendimentoParcial&) = delete;

    QString GetCodigo() const;
    /// Both parts are 0.
    bool EstaZerado() const;
    /// The kept answer, else whether either part was changed.
    bool GetModificado() const;
    void SetModificado(bool valor);

    TMonetario& GetRendimentoItem() const;
    TMonetario& GetImpostoItem() const;
    TMonetario& GetDeducaoItem() const;
    TTotaisZorvItem& GetTotais() const { return *m_totais; }

    /// Box 3 line 01.
    TMonetario ParteRendimento;
    /// Box 3 line 05.
    TMonetario ParteImposto;
    /// The item's income minus the income part.
    TMonetarioTotal RendimentoRestante;
    /// The item's tax minus the tax part.
    TMonetarioTotal ImpostoRestante;

private:
    TTotaisZorvItem* m_totais;
    mutable bool m_modificado = false;
};

} // namespace zorv
