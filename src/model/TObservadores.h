#pragma once

#include <QVarLengthArray>

namespace zorv {

class IObservador;
class IObservavel;

/// The observer list of one value: ordered, duplicates allowed, not owned.
class TObservadores {
public:
    TObservadores() = default;
    TObservadores(const TObservadores&) = delete;
    TObservadores& operator=(const TObservadores&) = delete;

    /// Appends; an observer added twice is told twice.
    void Adiciona(IObservador* observador);
    /// Removes the first occurrence; nothing happens when it is absent.
    void Remove(IObservador* observador);
    /// Tells every observer, first added first.
    void NotificaAlteracao(IObservavel* sender) const;
    /// Tells every observer of the destruction, then empties the list.
    void NotificaDestruicao(IObservavel* sender);

    qsizetype Quantidade() const { return m_lista.size(); }

private:
    // Most values have one or two observers: kept inline, no allocation per value.
    QVarLengthArray<IObservador*, 2> m_lista;
};

} // namespace zorv
