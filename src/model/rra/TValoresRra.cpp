/*
 * Extends the taxable income values with thirteen monthly costs and twelve month counts, each
 * group feeding a total. Callers number months from 1, the arrays from 0. Clearing and flagging go
 * through the single members, and GetModificado gathers their state from the totals.
 */
#include "model/rra/TValoresRra.h"

#include <stdexcept>

namespace zorv {

TValoresRra::TValoresRra() {
    // Only the first twelve costs join the total; the thirteenth, m_custas[12], stays outside it.
    for (int mes = 0; mes < 12; ++mes) {
        m_totalCustas.AdicionaParcela(&m_custas[mes]);
        m_totalMeses.AdicionaParcela(&m_meses[mes]);
    }
    // Last, so that whatever the attaching marked does not make a new object look changed.
    SetModificado(false);
}

TValoresRra::~TValoresRra() = default;

TMonetario& TValoresRra::GetCustas(int mes) {
    if (mes < 1 || mes > 13)
        throw std::out_of_range("mês das custas fora de 1..13");
    return m_custas[mes - 1];
}

const TMonetario& TValoresRra::GetCustas(int mes) const {
    return const_cast<TValoresRra*>(this)->GetCustas(mes);
}

TMeses& TValoresRra::GetQtdeMeses(int mes) {
    if (mes < 1 || mes > 12)
        throw std::out_of_range("mês da quantidade de meses fora de 1..12");
    return m_meses[mes - 1];
}

const TMeses& TValoresRra::GetQtdeMeses(int mes) const {
    return const_cast<TValoresRra*>(this)->GetQtdeMeses(mes);
}

void TValoresRra::LimpaCustas() {
    for (TMonetario& custa : m_custas)
        custa.Limpa();
}

void TValoresRra::LimpaQtdeMeses() {
    // Cleared one by one, the members stay attached to their total; TMesesTotal::Limpa would drop
    // them.
    for (TMeses& meses : m_meses)
        meses.Limpa();
}

void TValoresRra::Limpa() {
    LimpaValores();
    LimpaCustas();
    LimpaQtdeMeses();
}

bool TValoresRra::EstaVazio() const {
    if (!TRendimentosTributaveis::EstaVazio())
        return false;
    for (int mes = 0; mes < 12; ++mes) {
        if (m_custas[mes].GetValor() > 0 || m_meses[mes].GetValor() > 0)
            return false;
    }
    return true;
}

bool TValoresRra::GetModificado() const {
    if (m_modificado)
        return true;
    if (TRendimentosTributaveis::GetModificado())
        return true;
    // The thirteenth cost is outside the costs total: looked at on its own.
    if (m_totalCustas.GetModificado() || m_totalMeses.GetModificado() || m_custas[12].GetModificado())
        m_modificado = true;
    return m_modificado;
}

void TValoresRra::SetModificado(bool valor) {
    TRendimentosTributaveis::SetModificado(valor);
    for (TMonetario& custa : m_custas)
        custa.SetModificado(valor);
    for (TMeses& meses : m_meses)
        meses.SetModificado(valor);
    // The totals must be reset as well, since GetModificado reads them and would otherwise turn
    // true again at once.
    m_totalCustas.SetModificado(valor);
    m_totalMeses.SetModificado(valor);
    m_modificado = valor;
}

} // namespace zorv
