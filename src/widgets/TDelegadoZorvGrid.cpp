/*
 * Links Qt's item editing to the grid: painting is passed on to it, the open editor is tracked in
 * m_editor, and typed text reaches the model through setModelData. FechaEditor commits before it
 * closes, so the view can store the text while the editor is still there. The event filter calls
 * it on Enter or Tab and when the focus leaves the grid.
 */
#include "widgets/TDelegadoZorvGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvInplaceEditMonetario.h"

namespace zorv {

TDelegadoZorvGrid::TDelegadoZorvGrid(TZorvCustomGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {
    // A closed editor lives on until deleted later: forget it at once.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* e) {
        if (e == m_editor.data())
            m_editor.clear();
    });
}

void TDelegadoZorvGrid::paint(QPainter* p, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const {
    p->save();
    m_grid->DesenhaCelula(p, indice.column(), indice.row(),
                          m_grid->CelulaFocada(indice.column(), indice.row()), opcao.rect);
    p->restore();
}

QWidget* TDelegadoZorvGrid::createEditor(QWidget* pai, const QStyleOptionViewItem&,
                                         const QModelIndex& indice) const {
    QLineEdit* editor;
    if (m_grid->EdicaoMonetaria())
        editor = new TZorvInplaceEditMonetario(m_grid, pai, m_grid->DigitosInteiros());
    else
        editor = new TZorvCustomInplaceEdit(m_grid, pai);
    Q_UNUSED(indice);
    // Recorded from a const override, which is why the member is mutable.
    m_editor = editor;
    return editor;
}

void TDelegadoZorvGrid::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* e = static_cast<QLineEdit*>(editor);
    // Only when opening: a repaint of the cell must not reset what is typed.
    if (e->property("zorvIniciado").toBool())
        return;
    e->setProperty("zorvIniciado", true);
    // setText leaves the editor unmodified, so one opened and closed without typing is skipped by
    // setModelData.
    e->setText(indice.data(Qt::EditRole).toString());
    e->selectAll();
}

void TDelegadoZorvGrid::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                     const QModelIndex& indice) const {
    auto* e = static_cast<QLineEdit*>(editor);
    // An untouched editor stores nothing (the value would only be rewritten).
    if (!e->isModified())
        return;
    // Cleared before storing, so a further commit of the same editor has nothing to write.
    e->setModified(false);
    modelo->setData(indice, e->text(), Qt::EditRole);
}

void TDelegadoZorvGrid::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao,
                                             const QModelIndex&) const {
    editor->setGeometry(opcao.rect);
}

void TDelegadoZorvGrid::FechaEditor() {
    QLineEdit* e = m_editor.data();
    if (!e)
        return;
    // Forgotten before the signals: if storing the value moves the focus and leads back here, the
    // nested call returns at the null test instead of committing again.
    m_editor.clear();
    Q_EMIT commitData(e);
    Q_EMIT closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool TDelegadoZorvGrid::eventFilter(QObject* objeto, QEvent* evento) {
    auto* editor = qobject_cast<QLineEdit*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The grid gets a copy of the key once the editor is closed, so the text is already
            // stored when the grid acts on it. Returning true keeps the original key from the
            // editor and the base class.
            QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
            if (editor == m_editor)
                FechaEditor();
            m_grid->setFocus(Qt::OtherFocusReason);
            m_grid->TrataTecla(&copia);
            return true;
        }
        case Qt::Key_Escape:
            // Esc drops the typed text.
            editor->setModified(false);
            // The base filter goes on to close the editor; being unmodified, it would store
            // nothing even if committed.
            break;
        default:
            break;
        }
    }
    if (editor && evento->type() == QEvent::FocusOut) {
        QWidget* novo = QApplication::focusWidget();
        // A null focus widget, as when the application stops being active, counts as having left
        // the grid.
        const bool saiu = !novo || (novo != m_grid && !m_grid->isAncestorOf(novo));
        // Focus inside the grid: the grid decides (a click elsewhere closes it).
        if (saiu) {
            if (editor == m_editor)
                FechaEditor();
            m_grid->SaiuDoGrid();
        }
        // Skips the base filter, which would commit and close the editor even with the focus still
        // inside the grid. False lets the editor receive the event itself.
        return false;
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace zorv
