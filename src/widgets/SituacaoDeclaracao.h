#pragma once

class QPainter;
class QRect;

namespace zorv {

// Helper of the declaration lists' grids (the declaration list window and the
// report wizard's grid page).

/// Draws a declaration's status picture centred in `r`: 2 transmitted (a
/// green tick), 1 written for delivery (a blue square); nothing for 0.
void DesenhaSituacaoDeclaracao(QPainter* p, const QRect& r, int situacao);

} // namespace zorv
