/*
 * Holds two series of 13 monthly amounts and keeps a total over the first 12 of each. The totals
 * are wired once, in the constructor, to the amounts of the same object. Month 13 stays outside
 * them, so the zero tests and the change check look at it separately. The change state is gathered
 * on demand from amounts and totals and cached once true.
 */
#include "model/TCompensacao.h"

#include <stdexcept>

namespace zorv {

namespace {

// Turns a month into an array index: 1 gives 0 and 13 gives 12, while 0 or 14 throws.
std::size_t indiceMes(int mes) {
    if (mes < 1 || mes > TCompensacao::Meses)
        throw std::out_of_range("mes fora de 1..13");
    return std::size_t(mes - 1);
}

} // namespace

TCompensacao::TCompensacao() {
    m_totalAnoCalendario.ReservaParcelas(12);
    m_totalAnosAnteriores.ReservaParcelas(12);
    // The totals receive the addresses of the amounts, which stay valid because the arrays are
    // members and the class cannot be copied. Index 12, the thirteenth, is left out on purpose.
    for (int mes = 0; mes < 12; ++mes) {
        m_totalAnoCalendario.AdicionaParcela(&m_anoCalendario[mes]);
        m_totalAnosAnteriores.AdicionaParcela(&m_anosAnteriores[mes]);
    }
}

TCompensacao::~TCompensacao() = default;

TMonetario& TCompensacao::GetAnoCalendario(int mes) {
    return m_anoCalendario[indiceMes(mes)];
}

TMonetario& TCompensacao::GetAnosAnteriores(int mes) {
    return m_anosAnteriores[indiceMes(mes)];
}

const TMonetario& TCompensacao::GetAnoCalendario(int mes) const {
    return m_anoCalendario[indiceMes(mes)];
}

const TMonetario& TCompensacao::GetAnosAnteriores(int mes) const {
    return m_anosAnteriores[indiceMes(mes)];
}

void TCompensacao::CopiaPara(TCompensacao& destino) const {
    if (&destino == this)
        return;
    // Only the 26 amounts are written. The destination's totals are tied to its own months and
    // need no copying.
    for (int mes = 0; mes < Meses; ++mes) {
        destino.m_anoCalendario[mes].SetValor(m_anoCalendario[mes].GetValor());
        destino.m_anosAnteriores[mes].SetValor(m_anosAnteriores[mes].GetValor());
    }
}

void TCompensacao::LimpaValores() {
    LimpaAnoCalendario();
    LimpaAnosAnteriores();
}

void TCompensacao::LimpaAnoCalendario() {
    for (TMonetario& valor : m_anoCalendario)
        valor.SetValor(0);
}

void TCompensacao::LimpaAnosAnteriores() {
    for (TMonetario& valor : m_anosAnteriores)
        valor.SetValor(0);
}

bool TCompensacao::EstaVazio() const {
    for (int mes = 0; mes < Meses; ++mes) {
        // An amount below zero does not count as content here, unlike in the two Zerado tests,
        // which compare with 0.
        if (m_anoCalendario[mes].GetValor() > 0 || m_anosAnteriores[mes].GetValor() > 0)
            return false;
    }
    return true;
}

bool TCompensacao::AnoCalendarioZerado() const {
    // The total misses the thirteenth, hence the separate test: 100 in month 13 alone gives false.
    return m_anoCalendario[Meses - 1].GetValor() == 0 && m_totalAnoCalendario.GetValor() == 0;
}

bool TCompensacao::AnosAnterioresZerado() const {
    return m_anosAnteriores[Meses - 1].GetValor() == 0 && m_totalAnosAnteriores.GetValor() == 0;
}

bool TCompensacao::GetModificado() const {
    // Only a true result is worth caching; while it is false, each call asks the amounts again.
    if (m_modificado)
        return true;
    // Every month counts, so a change of a thirteenth value alone is stored too.
    bool modificado = m_totalAnoCalendario.GetModificado() || m_totalAnosAnteriores.GetModificado();
    for (int mes = 0; mes < Meses && !modificado; ++mes)
        modificado = m_anoCalendario[mes].GetModificado() || m_anosAnteriores[mes].GetModificado();
    m_modificado = modificado;
    return m_modificado;
}

// Amounts, totals and cache must change together. If only the cache were cleared, the next
// GetModificado would find an old flag in some month and turn true again.
void TCompensacao::SetModificado(bool valor) {
    for (int mes = 0; mes < Meses; ++mes) {
        m_anoCalendario[mes].SetModificado(valor);
        m_anosAnteriores[mes].SetModificado(valor);
    }
    m_totalAnoCalendario.SetModificado(valor);
    m_totalAnosAnteriores.SetModificado(valor);
    m_modificado = valor;
}

} // namespace zorv
