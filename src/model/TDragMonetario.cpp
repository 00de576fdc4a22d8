/*
 * Fills the carried amount once, at construction, through TMonetario's own text setter.
 */
#include "model/TDragMonetario.h"

namespace zorv {

TDragMonetario::TDragMonetario(const QString& texto) {
    m_monetario.SetTexto(texto);
}

} // namespace zorv
