#pragma once

#include <functional>

#include <QPoint>
#include <QRect>

namespace zorv {

/// Directions of MoveCursor.
enum DirecaoCursor : int { DirecaoDireita = 1, DirecaoEsquerda = 2, DirecaoAbaixo = 3, DirecaoAcima = 4 };

/// The cell the grid cursor goes to from `atual` (x column, y row) in one
/// direction inside `area` (left/top/right/bottom inclusive), wrapping at the
/// edges, skipping cells `editavel` refuses. Stays where it is when the walk
/// comes back to its start without finding one.
QPoint MoveCursor(QPoint atual, int direcao, const QRect& area,
                  const std::function<bool(int coluna, int linha)>& editavel);

/// Whether `atual` is the last cell a walk to the right (or, `avante` false,
/// to the left) visits before it wraps round: no editable cell lies beyond it
/// in reading order.
bool FimDaVolta(QPoint atual, bool avante, const QRect& area,
                const std::function<bool(int coluna, int linha)>& editavel);

} // namespace zorv
