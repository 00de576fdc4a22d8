/*
 * Splits an item's income and tax into a typed part and a live remainder. The constructor links
 * each remainder as the item's total minus the part, so a change on either side moves it: an
 * income of 1000 with a part of 300 leaves 700.
 */
#include "model/TRendimentoParcial.h"

#include "model/TTotaisZorvItem.h"

namespace zorv {

TRendimentoParcial::TRendimentoParcial(TTotaisZorvItem& totais) : m_totais(&totais) {
    RendimentoRestante.AdicionaParcela(&totais.Rendimento);
    RendimentoRestante.SubtraiParcela(&ParteRendimento);
    ImpostoRestante.AdicionaParcela(&totais.Imposto);
    ImpostoRestante.SubtraiParcela(&ParteImposto);
}

TRendimentoParcial::~TRendimentoParcial() = default;

QString TRendimentoParcial::GetCodigo() const {
    return m_totais->GetCodigo().GetCodigo();
}

bool TRendimentoParcial::EstaZerado() const {
    return ParteRendimento.EhZero() && ParteImposto.EhZero();
}

// A true answer is kept until SetModificado(false); while it is false, the two parts are asked
// again on each call.
bool TRendimentoParcial::GetModificado() const {
    if (!m_modificado)
        m_modificado = ParteRendimento.GetModificado() || ParteImposto.GetModificado();
    return m_modificado;
}

void TRendimentoParcial::SetModificado(bool valor) {
    m_modificado = valor;
    // The parts' marks are written too, because a part still marked after a reset would turn
    // GetModificado true again.
    ParteRendimento.SetModificado(valor);
    ParteImposto.SetModificado(valor);
}

TMonetario& TRendimentoParcial::GetRendimentoItem() const {
    return m_totais->Rendimento;
}

TMonetario& TRendimentoParcial::GetImpostoItem() const {
    return m_totais->Imposto;
}

TMonetario& TRendimentoParcial::GetDeducaoItem() const {
    return m_totais->Deducao;
}

} // namespace zorv
