#pragma once

#include <QLineEdit>

namespace zorv {

class TZorvCustomGrid;

/// The grid's in-place edit. Enter and Tab are handed to the grid (through
/// its delegate), so they navigate as on the grid itself.
class TZorvCustomInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    TZorvCustomInplaceEdit(TZorvCustomGrid* grid, QWidget* parent);
    TZorvCustomGrid* Grid() const { return m_grid; }
    /// Pastes a text as plain text, without the key filter; a text the
    /// declaration's code page cannot hold is ignored whole.
    void ColaTexto(const QString& texto);

protected:
    void inputMethodEvent(QInputMethodEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    TZorvCustomGrid* m_grid;
};

} // namespace zorv
