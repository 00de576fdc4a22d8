/*
 * Moves a cursor over a rectangle of cells, with columns as x and rows as y. Passo makes one
 * wrapping step, MoveCursor repeats it until the predicate accepts a cell or the walk runs out,
 * and FimDaVolta makes the same walk to learn whether the next move would wrap round.
 */
#include "widgets/NavegacaoGrid.h"

namespace zorv {

namespace {

// Leaving a row sideways continues in the next or previous row, and leaving a column up or down
// continues in the neighbouring column. With columns 1 to 3 and rows 1 to 5, right from (3,2)
// gives (1,3) and down from (2,5) gives (3,1).
QPoint Passo(QPoint c, int direcao, const QRect& a) {
    int col = c.x();
    int lin = c.y();
    switch (direcao) {
    case DirecaoDireita:
        if (++col > a.right()) {
            col = a.left();
            if (++lin > a.bottom())
                lin = a.top();
        }
        break;
    case DirecaoEsquerda:
        if (--col < a.left()) {
            col = a.right();
            if (--lin < a.top())
                lin = a.bottom();
        }
        break;
    case DirecaoAbaixo:
        if (++lin > a.bottom()) {
            lin = a.top();
            if (++col > a.right())
                col = a.left();
        }
        break;
    case DirecaoAcima:
        if (--lin < a.top()) {
            lin = a.bottom();
            if (--col < a.left())
                col = a.right();
        }
        break;
    default:
        break;
    }
    return {col, lin};
}

} // namespace

QPoint MoveCursor(QPoint atual, int direcao, const QRect& area,
                  const std::function<bool(int, int)>& editavel) {
    if (!area.isValid() || direcao < DirecaoDireita || direcao > DirecaoAcima)
        return atual;
    // A start outside the area never comes round again: bound the walk.
    const long long limite = (long long)area.width() * area.height() + 1;
    QPoint c = atual;
    for (long long i = 0; i < limite; ++i) {
        c = Passo(c, direcao, area);
        // Tested before the predicate, so the starting cell itself is never offered to it.
        if (c == atual)
            return atual;
        if (editavel(c.x(), c.y()))
            return c;
    }
    return atual;
}

bool FimDaVolta(QPoint atual, bool avante, const QRect& area,
                const std::function<bool(int coluna, int linha)>& editavel) {
    const QPoint novo = MoveCursor(atual, avante ? DirecaoDireita : DirecaoEsquerda, area, editavel);
    // Reading order: row first, then column.
    const auto antes = [](QPoint a, QPoint b) { return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()); };
    // A walk that found no other cell returns the start, which also counts as the end.
    return avante ? !antes(atual, novo) : !antes(novo, atual);
}

} // namespace zorv
