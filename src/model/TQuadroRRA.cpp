/*
 * Caps the months on reading: the stored amount stays as set, and above 9999000 a fixed second
 * amount is returned instead.
 */
#include "model/TQuadroRRA.h"

namespace zorv {

TQuadroRRA::TQuadroRRA() {
    Meses.UmaDecimal = true;
    m_mesesMaximo.UmaDecimal = true;
    m_mesesMaximo.SetValor(MesesMaximo);
}

const TMonetario& TQuadroRRA::GetMeses() const {
    return Meses.GetValor() > MesesMaximo ? m_mesesMaximo : Meses;
}

} // namespace zorv
