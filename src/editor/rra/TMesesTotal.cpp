/*
 * Keeps a total of month counts by observing its parts. A change in a part marks the cached sum as
 * stale and passes the notice on; the next read adds it up again. One list holds the parts, the
 * first m_quantidadeSomadas being added and the rest subtracted.
 */
#include "editor/rra/TMesesTotal.h"

#include <limits>
#include <utility>

namespace zorv {

TMesesTotal::~TMesesTotal() {
    NotificaDestruicao();
    DeixaDeObservar();
}

void TMesesTotal::DeixaDeObservar() {
    for (const Parcela& parcela : std::as_const(m_parcelas))
        parcela.valor->RemoveObservador(this);
    m_parcelas.clear();
    m_quantidadeSomadas = 0;
}

void TMesesTotal::AdicionaParcela(TMeses* parcela) {
    if (!parcela)
        return;
    // Inserting at the border keeps the added parts ahead of the subtracted ones, as Recalcula
    // expects.
    m_parcelas.insert(m_quantidadeSomadas, Parcela{parcela, parcela});
    parcela->AdicionaObservador(this);
    ++m_quantidadeSomadas;
    m_somaValida = false;
    NotificaAlteracao();
}

// Both setters do nothing, because the total comes from its parts.
void TMesesTotal::SetValor(qint64 /*valor*/) {}

void TMesesTotal::SetTexto(const QString& /*texto*/) {}

void TMesesTotal::Recalcula() const {
    qint64 soma = 0;
    for (qsizetype i = 0; i < m_parcelas.size(); ++i) {
        const qint64 valor = m_parcelas[i].valor->GetValor();
        // Counts are at most 999.9 each: no list a program holds can overflow.
        soma += i < m_quantidadeSomadas ? valor : -valor;
    }
    m_soma = soma;
    m_somaValida = true;
}

qint64 TMesesTotal::GetValorBruto() const {
    if (!m_somaValida)
        Recalcula();
    return m_soma;
}

void TMesesTotal::Limpa() {
    DeixaDeObservar();
    m_soma = 0;
    m_somaValida = true;
    TMeses::Limpa();
}

void TMesesTotal::ObservavelAlterado(IObservavel* /*sender*/) {
    m_somaValida = false;
    NotificaAlteracao();
}

void TMesesTotal::ObservavelDestruido(IObservavel* sender) {
    bool removeu = false;
    // Going backwards keeps the unvisited indexes right after a removal, and a part added twice
    // loses both entries.
    for (qsizetype i = m_parcelas.size() - 1; i >= 0; --i) {
        if (m_parcelas[i].face != sender)
            continue;
        m_parcelas.removeAt(i);
        if (i < m_quantidadeSomadas)
            --m_quantidadeSomadas;
        removeu = true;
    }
    if (removeu) {
        m_somaValida = false;
        NotificaAlteracao();
    }
}

} // namespace zorv
