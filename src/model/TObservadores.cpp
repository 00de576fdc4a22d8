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
    // Most values have no observer or one (a total, a field): no copy of the
    // list then. The single pointer is read before the call, as the copy would be.
    if (m_lista.isEmpty())
        return;
    if (m_lista.size() == 1) {
        IObservador* const unico = m_lista.front();
        unico->ObservavelAlterado(sender);
        return;
    }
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
