#pragma once

#include <QHeaderView>

namespace zorv {

class TZorvCustomGrid;

/// Keeps a grid's title row in view while its lines scroll: the header
/// paints row 0 of the grid through the grid's own cell painting.
class TCabecalhoZorvGrid : public QHeaderView {
    Q_OBJECT
public:
    explicit TCabecalhoZorvGrid(TZorvCustomGrid* grid);

protected:
    void paintSection(QPainter* p, const QRect& r, int coluna) const override;

private:
    TZorvCustomGrid* m_grid;
};

} // namespace zorv
