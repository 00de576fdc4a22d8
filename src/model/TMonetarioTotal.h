#pragma once

#include "model/IObservador.h"
#include "model/TMonetario.h"
#include "model/TParcelas.h"

namespace zorv {

/// A live sum of amounts: the first members are added, the rest subtracted.
/// It observes its members (not owned) and recomputes only when read after a
/// change. A member destroyed first is dropped and the sum stays correct; a
/// total destroyed first stops observing its members.
class TMonetarioTotal : public TMonetario, public IObservador {
public:
    TMonetarioTotal() = default;
    ~TMonetarioTotal() override;

    /// Adds a member after the last added one (before the subtracted ones).
    void AdicionaParcela(TMonetario* parcela);
    /// Appends a member that is subtracted.
    void SubtraiParcela(TMonetario* parcela);
    /// Room for `quantidade` members in one allocation (a month series).
    void ReservaParcelas(qsizetype quantidade) { m_parcelas.Reserva(quantidade); }

    /// The current sum, recomputed when a member changed; may be negative.
    qint64 GetValorBruto() const override;
    /// A total cannot be set; typing into it has no effect (an empty text
    /// would otherwise clear it and drop its members).
    void SetTexto(const QString& texto) override;
    void SetValor(qint64 valor) override;
    /// Drops every member, then clears the value.
    void Limpa() override;

    void ObservavelAlterado(IObservavel* sender) override;
    void ObservavelDestruido(IObservavel* sender) override;

    /// Recomputes the sum now. Exact whatever the order of the members; a sum
    /// beyond the 64-bit range saturates.
    void Recalcula() const;

    qsizetype QuantidadeParcelas() const { return m_parcelas.Quantidade(); }
    qsizetype QuantidadeSomadas() const { return m_parcelas.QuantidadeSomadas(); }
    bool SomaValida() const { return m_somaValida; }

private:
    TParcelas m_parcelas;
    mutable bool m_somaValida = false;
    mutable qint64 m_soma = 0;
};

} // namespace zorv
