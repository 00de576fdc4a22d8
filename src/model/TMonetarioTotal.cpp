#include "model/TMonetarioTotal.h"

#include <limits>
#include <utility>

namespace zorv {

TMonetarioTotal::~TMonetarioTotal() {
    NotificaDestruicao();
    DeixaDeObservar();
}

void TMonetarioTotal::DeixaDeObservar() {
    for (const Parcela& parcela : std::as_const(Parcelas))
        parcela.valor->RemoveObservador(this);
    Parcelas.clear();
    m_quantidadeSomadas = 0;
}

void TMonetarioTotal::AdicionaParcela(TMonetario* parcela) {
    if (!parcela)
        return;
    Parcelas.insert(m_quantidadeSomadas, Parcela{parcela, parcela});
    parcela->AdicionaObservador(this);
    ++m_quantidadeSomadas;
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::SubtraiParcela(TMonetario* parcela) {
    if (!parcela)
        return;
    Parcelas.append(Parcela{parcela, parcela});
    parcela->AdicionaObservador(this);
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::Recalcula() const {
    // 128 bits hold the sum of any number of 64-bit members a list can have.
    __extension__ using Largo = __int128;
    Largo soma = 0;
    for (qsizetype i = 0; i < Parcelas.size(); ++i) {
        const qint64 valor = Parcelas[i].valor->GetValor();
        soma += i < m_quantidadeSomadas ? Largo(valor) : -Largo(valor);
    }
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    m_soma = soma > Largo(maximo) ? maximo : soma < Largo(minimo) ? minimo : qint64(soma);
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
    DeixaDeObservar();
    m_somaValida = false;
    TMonetario::Limpa();
}

void TMonetarioTotal::ObservavelAlterado(IObservavel* /*sender*/) {
    m_somaValida = false;
    NotificaAlteracao();
}

void TMonetarioTotal::ObservavelDestruido(IObservavel* sender) {
    bool removeu = false;
    for (qsizetype i = Parcelas.size() - 1; i >= 0; --i) {
        if (Parcelas[i].face != sender)
            continue;
        Parcelas.removeAt(i);
        // Keep the added members counted, so no subtracted one changes sign.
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
