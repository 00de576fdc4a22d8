/*
 * Owns the boxes and hands out references to them; Adiciona drops a null, so GetItem can
 * dereference its entry unchecked.
 */
#include "model/TQuadroListaRRA.h"

namespace zorv {

void TQuadroListaRRA::Adiciona(std::unique_ptr<TQuadroRRA> quadro) {
    if (quadro)
        m_quadros.push_back(std::move(quadro));
}

TQuadroRRA& TQuadroListaRRA::GetItem(int indice) const {
    return *m_quadros.at(std::size_t(indice));
}

void TQuadroListaRRA::Limpa() {
    m_quadros.clear();
}

} // namespace zorv
