#pragma once

class QPainter;
class QPixmap;
class QRect;

namespace zorv {

// Helper of the declaration lists' grids (the declaration list windows and the
// report wizard's grid page) and of their legend.

/// Draws a declaration's status picture centred in `r`: 1 written for
/// delivery (a sheet with a folded corner), 2 transmitted (a white tick on a
/// green disc); nothing for 0. Both have a white face and a dark outline, so
/// they read on the light rows and on the selected row alike.
void DesenhaSituacaoDeclaracao(QPainter* p, const QRect& r, int situacao);

/// The same picture on a transparent square of `lado` pixels, for the legend.
QPixmap FiguraSituacaoDeclaracao(int situacao, int lado);

} // namespace zorv
