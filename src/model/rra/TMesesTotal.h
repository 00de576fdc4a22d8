#pragma once

#include "model/rra/TMeses.h"
#include "model/IObservador.h"
#include "model/TParcelas.h"

namespace zorv {

/// A live sum of month counts (not owned), recomputed when read after a
/// member changed. Members destroyed first are dropped; a total destroyed
/// first stops observing them.
class TMesesTotal : public TMeses, public IObservador {
public:
    TMesesTotal() = default;
    ~TMesesTotal() override;

    void AdicionaParcela(TMeses* parcela);

    /// A total cannot be set or typed into.
    void SetValor(qint64 valor) override;
    void SetTexto(const QString& texto) override;
    qint64 GetValorBruto() const override;
    /// Drops every member, then the value 0 and notifies.
    void Limpa() override;
    void Recalcula() const;

    void ObservavelAlterado(IObservavel* sender) override;
    void ObservavelDestruido(IObservavel* sender) override;

    qsizetype QuantidadeParcelas() const { return m_parcelas.Quantidade(); }

private:
    TParcelas m_parcelas;
    mutable bool m_somaValida = false;
    mutable qint64 m_soma = 0;
};

} // namespace zorv
