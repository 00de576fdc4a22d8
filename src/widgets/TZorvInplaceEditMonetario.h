#pragma once

#include "widgets/TZorvCustomInplaceEdit.h"

class QMimeData;

namespace zorv {

/// The in-place edit of amount cells: typed keys go through the amount key
/// filter with the grid's integer digits; the second decimal (or the first
/// one with 3 integer digits) moves on to the next cell.
class TZorvInplaceEditMonetario : public TZorvCustomInplaceEdit {
    Q_OBJECT
public:
    /// digitosInteiros: the grid's DigitosInteiros for the cell being edited.
    TZorvInplaceEditMonetario(TZorvCustomGrid* grid, QWidget* parent, int digitosInteiros);

    /// A dropped amount replaces the text with its raw text; false when the
    /// data carries no amount.
    bool SoltaMonetario(const QMimeData* dados);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    int m_digitos;
};

} // namespace zorv
