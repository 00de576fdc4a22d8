#pragma once

#include <QVarLengthArray>

namespace zorv {

class IObservador;
class IObservavel;
class TMonetario;

/// The members of a live total: the first ones added, the rest subtracted.
/// The total observes them (not owned); a member destroyed first is matched
/// by the face kept when it was added, never by converting a pointer to a
/// half-destroyed object.
class TParcelas {
public:
    /// Adds a member after the last added one (before the subtracted ones).
    bool Adiciona(TMonetario* parcela, IObservador* total);
    /// Appends a member that is subtracted.
    bool Subtrai(TMonetario* parcela, IObservador* total);
    void Reserva(qsizetype quantidade) { m_lista.reserve(quantidade); }
    /// Stops observing every member and forgets them.
    void Solta(IObservador* total);
    /// Forgets a member being destroyed; true when it was one.
    bool Remove(IObservavel* face);
    /// The sum now, exact whatever the order; beyond the 64-bit range it saturates.
    qint64 Soma() const;

    qsizetype Quantidade() const { return m_lista.size(); }
    qsizetype QuantidadeSomadas() const { return m_somadas; }

private:
    struct Parcela {
        TMonetario* valor;
        IObservavel* face;
    };
    // Most totals have a few members: kept inline, no allocation per total.
    QVarLengthArray<Parcela, 4> m_lista;
    qsizetype m_somadas = 0;
};

} // namespace zorv
