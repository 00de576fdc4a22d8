#include "model/TObservadores.h"

#include <utility>

#include "model/IObservador.h"

namespace zorv {

void TObservadores::Adiciona(IObservador* observador) {
    if (observador)
        m_lista.append(observador);
}

void TObservadores::Remove(IObservador* observador) {
    m_lista.removeOne(observador);
}

void TObservadores::NotificaAlteracao(IObservavel* sender) const {
    // A copy, so an observer that edits the list cannot invalidate the walk.
    const QVarLengthArray<IObservador*, 2> lista = m_lista;
    for (IObservador* observador : lista)
        observador->ObservavelAlterado(sender);
}

void TObservadores::NotificaDestruicao(IObservavel* sender) {
    const QVarLengthArray<IObservador*, 2> lista = std::exchange(m_lista, {});
    for (IObservador* observador : lista)
        observador->ObservavelDestruido(sender);
}

} // namespace zorv
