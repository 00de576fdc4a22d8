/*
 * Caches the sum of its members, marks it stale when the membership or a member changes, and
 * recomputes it at the next read. The inherited texts and GetValor read through GetValorBruto, so
 * they show this sum and not the inherited Valor.
 */
#include "model/TMonetarioTotal.h"

namespace zorv {

TMonetarioTotal::~TMonetarioTotal() {
    NotificaDestruicao();
    m_parcelas.Solta(this);
}

void TMonetarioTotal::AdicionaParcela(TMonetario* parcela) {
    // When the member is not taken, the cached sum still holds and observers are not told.
    if (!m_parcelas.Adiciona(parcela, this))
        return;
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::SubtraiParcela(TMonetario* parcela) {
    if (!m_parcelas.Subtrai(parcela, this))
        return;
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::Recalcula() const {
    m_soma = m_parcelas.Soma();
    m_somaValida = true;
}

qint64 TMonetarioTotal::GetValorBruto() const {
    if (!m_somaValida)
        Recalcula();
    return m_soma;
}

void TMonetarioTotal::SetTexto(const QString& /*texto*/) {}

void TMonetarioTotal::SetValor(qint64 /*valor*/) {}

void TMonetarioTotal::Limpa() {
    m_parcelas.Solta(this);
    m_somaValida = false;
    TMonetario::Limpa();
}

void TMonetarioTotal::ObservavelAlterado(IObservavel* /*sender*/) {
    // The sum is marked stale before notifying, so an observer that reads the total during the
    // notification gets the new sum.
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::ObservavelDestruido(IObservavel* sender) {
    if (m_parcelas.Remove(sender)) {
        m_somaValida = false;
        NotificaAlteracao();
    }
}

} // namespace zorv
