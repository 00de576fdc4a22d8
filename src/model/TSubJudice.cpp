/*
 * Extends the taxable block with a ninth series, the judicial deposits, built the same way: 13
 * amounts with a total over the first 12. Copying, clearing and the change flag run the base
 * version first and then treat the deposits. CopiaPara and LimpaValores are not virtual in the
 * base, so a call through a base reference leaves the deposits out.
 */
#include "model/TSubJudice.h"

#include <stdexcept>
#include <utility>

namespace zorv {

TSubJudice::TSubJudice() {
    m_totalDeposito.ReservaParcelas(12);
    for (int mes = 0; mes < 12; ++mes)
        m_totalDeposito.AdicionaParcela(&m_deposito[mes]);
}

TSubJudice::~TSubJudice() = default;

TMonetario& TSubJudice::GetDepositoJudicial(int mes) {
    // Reuses the range check of the const overload; the cast is sound because this object is not
    // const here.
    return const_cast<TMonetario&>(std::as_const(*this).GetDepositoJudicial(mes));
}

const TMonetario& TSubJudice::GetDepositoJudicial(int mes) const {
    if (mes < 1 || mes > Meses)
        throw std::out_of_range("mes fora de 1..13");
    return m_deposito[std::size_t(mes - 1)];
}

void TSubJudice::CopiaPara(TSubJudice& destino) const {
    if (&destino == this)
        return;
    TRendimentosTributaveis::CopiaPara(destino);
    for (int mes = 0; mes < Meses; ++mes)
        destino.m_deposito[mes].SetValor(m_deposito[mes].GetValor());
}

void TSubJudice::LimpaValores() {
    TRendimentosTributaveis::LimpaValores();
    LimpaDepositoJudicial();
}

void TSubJudice::LimpaDepositoJudicial() {
    LimpaSerie(m_deposito);
}

bool TSubJudice::DepositoJudicialZerado() const {
    return m_deposito[Meses - 1].GetValor() == 0 && m_totalDeposito.GetValor() == 0;
}

bool TSubJudice::GetModificado() const {
    // m_modificado is shared with the base, so a change found in the deposits makes the base
    // answer true at once on the next call.
    if (TRendimentosTributaveis::GetModificado())
        return true;
    if (m_totalDeposito.GetModificado())
        m_modificado = true;
    for (const TMonetario& valor : m_deposito) {
        if (valor.GetModificado())
            m_modificado = true;
    }
    return m_modificado;
}

void TSubJudice::SetModificado(bool valor) {
    TRendimentosTributaveis::SetModificado(valor);
    for (TMonetario& deposito : m_deposito)
        deposito.SetModificado(valor);
    m_totalDeposito.SetModificado(valor);
}

} // namespace zorv
