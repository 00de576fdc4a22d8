/*
 * Keeps a live total over an accumulator; clearing the total drops its members, so Limpa has to
 * link the accumulator again as the constructor did.
 */
#include "model/TQuadroTribExclusiva.h"

namespace zorv {

TQuadroTribExclusiva::TQuadroTribExclusiva() {
    Linha02.AdicionaParcela(&AcumuladoLinha02);
}

void TQuadroTribExclusiva::Limpa() {
    Linha01.Limpa();
    AcumuladoLinha02.Limpa();
    Linha02.Limpa();
    Linha02.AdicionaParcela(&AcumuladoLinha02);
}

void TQuadroTribExclusiva::SetModificado(bool valor) {
    Linha01.SetModificado(valor);
    AcumuladoLinha02.SetModificado(valor);
    Linha02.SetModificado(valor);
    Modificado = valor;
}

} // namespace zorv
