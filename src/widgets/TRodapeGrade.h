#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

class QTableView;

namespace zorv {

/// The totals row under a grid: each of its cells (a label, a read-only
/// edit) stands under its column(s), whatever their widths and order, and
/// follows the grid as it scrolls across; a cell shows only where the grid
/// shows its rows. It asks no width of its own, so it never widens a page.
class TRodapeGrade : public QWidget {
    Q_OBJECT
public:
    explicit TRodapeGrade(QWidget* pai = nullptr);
    ~TRodapeGrade() override;

    /// The grid whose columns the cells follow.
    void Liga(QTableView* grade);
    /// Puts `celula` (shown, and taken in as a child) under the columns
    /// `primeira` to `ultima` (`primeira` alone when omitted); a label's text
    /// keeps the margin the grid's cells keep.
    void Coloca(QWidget* celula, int primeira, int ultima = -1);
    /// The width the cells under `coluna` alone need to show their text
    /// whole (0 without one): the grid's column is never to be narrower.
    int LarguraPedida(int coluna) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    struct Celula {
        QPointer<QWidget> widget;
        int primeira;
        int ultima;
    };
    void reposiciona();

    QPointer<QTableView> m_grade;
    QWidget* m_janela; // the grid's rows' span across: the cells are clipped to it
    std::vector<Celula> m_celulas;
};

} // namespace zorv
