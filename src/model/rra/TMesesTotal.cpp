/*
 * Keeps a sum of month counts that follows its members. A change in a member only marks the sum
 * stale and passes the notice on; the adding is done at the next GetValorBruto.
 */
#include "model/rra/TMesesTotal.h"

namespace zorv {

TMesesTotal::~TMesesTotal() {
    NotificaDestruicao();
    m_parcelas.Solta(this);
}

void TMesesTotal::AdicionaParcela(TMeses* parcela) {
    if (!m_parcelas.Adiciona(parcela, this))
        return;
    // Marked stale before notifying, because an observer may read the total during the notice.
    m_somaValida = false;
    NotificaAlteracao();
}

void TMesesTotal::SetValor(qint64 /*valor*/) {}

void TMesesTotal::SetTexto(const QString& /*texto*/) {}

void TMesesTotal::Recalcula() const {
    m_soma = m_parcelas.Soma();
    m_somaValida = true;
}

qint64 TMesesTotal::GetValorBruto() const {
    if (!m_somaValida)
        Recalcula();
    return m_soma;
}

void TMesesTotal::Limpa() {
    m_parcelas.Solta(this);
    // The sum is already a valid 0 when TMeses::Limpa notifies, so observers do not read the old
    // one.
    m_soma = 0;
    m_somaValida = true;
    TMeses::Limpa();
}

void TMesesTotal::ObservavelAlterado(IObservavel* /*sender*/) {
    m_somaValida = false;
    NotificaAlteracao();
}

void TMesesTotal::ObservavelDestruido(IObservavel* sender) {
    if (m_parcelas.Remove(sender)) {
        m_somaValida = false;
        NotificaAlteracao();
    }
}

} // namespace zorv
