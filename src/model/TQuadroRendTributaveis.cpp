/*
 * Builds the box in one of two shapes, chosen once by the constructor: totals over accumulators,
 * or plain typed amounts. Exactly one of m_itemizadas and m_digitadas is set for the object's
 * whole life, and the other methods pick their branch by it. Liga gives the totals their
 * accumulators, so an amount added to an accumulator shows in its line.
 */
#include "model/TQuadroRendTributaveis.h"

namespace zorv {

TQuadroRendTributaveis::TQuadroRendTributaveis(bool deducaoEspecializada)
    : m_deducaoEspecializada(deducaoEspecializada) {
    if (deducaoEspecializada)
        m_itemizadas = std::make_unique<Itemizadas>();
    else
        m_digitadas = std::make_unique<Digitadas>();
    Liga();
}

TQuadroRendTributaveis::~TQuadroRendTributaveis() = default;

void TQuadroRendTributaveis::Liga() {
    m_linha01.AdicionaParcela(&m_acumulado01);
    m_linha05.AdicionaParcela(&m_acumulado05);
    if (m_itemizadas) {
        m_itemizadas->linha02.AdicionaParcela(&m_itemizadas->acumulado02);
        m_itemizadas->linha03.AdicionaParcela(&m_itemizadas->acumulado03);
        m_itemizadas->linha04.AdicionaParcela(&m_itemizadas->acumulado04);
    }
}

void TQuadroRendTributaveis::Limpa() {
    m_acumulado01.Limpa();
    m_linha01.Limpa();
    m_reserva.Limpa();
    m_acumulado05.Limpa();
    m_linha05.Limpa();
    m_deducoesItens.Limpa();
    if (m_itemizadas) {
        m_itemizadas->acumulado02.Limpa();
        m_itemizadas->acumulado03.Limpa();
        m_itemizadas->acumulado04.Limpa();
        m_itemizadas->linha02.Limpa();
        m_itemizadas->linha03.Limpa();
        m_itemizadas->linha04.Limpa();
    }
    if (m_digitadas) {
        m_digitadas->linha02.Limpa();
        m_digitadas->linha03.Limpa();
        m_digitadas->linha04.Limpa();
    }
    // Clearing a total also drops its members, accumulators included. Without linking them again,
    // the lines would ignore the items added afterwards.
    Liga();
}

bool TQuadroRendTributaveis::GetModificado() const {
    // The field is mutable so that this const query can keep a true answer; a false one is worked
    // out again on the next call.
    if (m_modificado)
        return true;
    if (m_itemizadas)
        m_modificado = m_itemizadas->acumulado02.GetModificado() ||
                       m_itemizadas->acumulado03.GetModificado() || m_itemizadas->acumulado04.GetModificado();
    else
        m_modificado = m_digitadas->linha02.GetModificado() || m_digitadas->linha03.GetModificado() ||
                       m_digitadas->linha04.GetModificado();
    return m_modificado;
}

void TQuadroRendTributaveis::SetModificado(bool valor) {
    m_acumulado01.SetModificado(valor);
    m_acumulado05.SetModificado(valor);
    if (m_itemizadas) {
        m_itemizadas->acumulado02.SetModificado(valor);
        m_itemizadas->acumulado03.SetModificado(valor);
        m_itemizadas->acumulado04.SetModificado(valor);
    } else {
        // No null test is needed here: the constructor creates m_digitadas whenever m_itemizadas
        // is absent.
        m_digitadas->linha02.SetModificado(valor);
        m_digitadas->linha03.SetModificado(valor);
        m_digitadas->linha04.SetModificado(valor);
    }
    m_reserva.SetModificado(valor);
    m_modificado = valor;
}

} // namespace zorv
