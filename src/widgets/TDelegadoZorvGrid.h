#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace zorv {

class TZorvCustomGrid;

/// Paints the grid's cells through its DesenhaCelula and opens its in-place
/// editors; Enter and Tab in an editor close it (storing the text) and are
/// then handled by the grid.
class TDelegadoZorvGrid : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TDelegadoZorvGrid(TZorvCustomGrid* grid);

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const override;

    QLineEdit* Editor() const { return m_editor.data(); }
    /// Stores the open editor's text and closes it.
    void FechaEditor();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TZorvCustomGrid* m_grid;
    mutable QPointer<QLineEdit> m_editor;
};

} // namespace zorv
