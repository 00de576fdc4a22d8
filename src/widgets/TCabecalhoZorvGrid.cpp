/*
 * A header without drawing of its own: it hands each section it paints to the grid as an unfocused
 * cell of row 0.
 */
#include "widgets/TCabecalhoZorvGrid.h"

#include <QPainter>

#include "widgets/TZorvCustomGrid.h"

namespace zorv {

TCabecalhoZorvGrid::TCabecalhoZorvGrid(TZorvCustomGrid* grid)
    : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    // Lets a column shrink to nothing; the style's minimum would otherwise apply.
    setMinimumSectionSize(0);
}

void TCabecalhoZorvGrid::paintSection(QPainter* p, const QRect& r, int coluna) const {
    p->save();
    m_grid->DesenhaCelula(p, coluna, 0, false, r);
    p->restore();
}

} // namespace zorv
