/*
 * Edits one amount cell, passing typed and input-method characters through the same numeric
 * filter. A character that completes the amount also sends a Tab, to move to the next cell.
 * Amounts can be dragged out with Shift and the left button and dropped in, carried as raw text
 * under the grid's own MIME type.
 */
#include "widgets/TZorvInplaceEditMonetario.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include "model/TDragMonetario.h"
#include "model/TErro.h"
#include "widgets/TFiltroEdicao.h"
#include "widgets/TZorvCustomGrid.h"

namespace zorv {

TZorvInplaceEditMonetario::TZorvInplaceEditMonetario(TZorvCustomGrid* grid, QWidget* parent,
                                                     int digitosInteiros)
    : TZorvCustomInplaceEdit(grid, parent), m_digitos(digitosInteiros) {}

void TZorvInplaceEditMonetario::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Ctrl makes a shortcut and Alt a command's key (the base ignores it); what
    // AltGr types is filtered as any digit.
    const bool atalho = (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier);
    // Keys without exactly one printable character, such as arrows, Backspace (code 8) or Tab (9),
    // are left to the base, as are shortcuts.
    if (t.size() != 1 || t.at(0).unicode() < 32 || atalho ||
        TFiltroEdicao::TeclaDeComando(e->modifiers(), t)) {
        TZorvCustomInplaceEdit::keyPressEvent(e);
        return;
    }
    // With no selection both ends are the cursor, so the filter judges a pure insertion; otherwise
    // it judges the text with the selection replaced.
    int inicio = cursorPosition();
    int fim = inicio;
    if (hasSelectedText()) {
        inicio = selectionStart();
        fim = selectionEnd();
    }
    const auto r = TFiltroEdicao::FiltraNumerico(text(), inicio, fim, t.at(0), m_digitos);
    if (!r.aceito())
        return;
    // Inserts the filter's character, not necessarily the typed one. The call also replaces the
    // selection, matching the range given to the filter.
    insert(QString(r.caractere));
    if (r.acao == TFiltroEdicao::Acao::AceitaEAvanca) {
        // The Tab is posted: the digit is shown before the cursor moves on.
        QPointer<TZorvInplaceEditMonetario> eu(this);
        QMetaObject::invokeMethod(
            this,
            [eu] {
                if (!eu)
                    return;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(eu.data(), &tab);
            },
            Qt::QueuedConnection);
    }
}

void TZorvInplaceEditMonetario::inputMethodEvent(QInputMethodEvent* e) {
    // Committed text is filtered as typed keys, one character at a time.
    const QString texto = e->commitString();
    // The base gets the composition text without the committed part; otherwise the characters
    // would enter once unfiltered and again through the loop below.
    QInputMethodEvent semTexto(e->preeditString(), e->attributes());
    TZorvCustomInplaceEdit::inputMethodEvent(&semTexto);
    for (QChar c : texto) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        keyPressEvent(&k);
    }
}

void TZorvInplaceEditMonetario::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier)) {
        try {
            // Throws when the text is no amount, before the drag objects are created. Once set,
            // the MIME data belongs to the drag.
            const TDragMonetario valor(text());
            auto* dados = new QMimeData;
            const QString bruto = valor.Monetario().GetTexto();
            dados->setData(TZorvCustomGrid::MimeMonetario(), bruto.toUtf8());
            // Plain text as well, for targets that do not know the grid's type.
            dados->setText(bruto);
            auto* drag = new QDrag(this);
            drag->setMimeData(dados);
            drag->exec(Qt::CopyAction);
        } catch (const TErro&) {
            // No amount in the editor: nothing to drag.
        }
        // The press is consumed even when nothing was dragged, so Shift with a click does not
        // extend the selection here.
        return;
    }
    TZorvCustomInplaceEdit::mousePressEvent(e);
}

bool TZorvInplaceEditMonetario::SoltaMonetario(const QMimeData* dados) {
    if (!dados || !dados->hasFormat(TZorvCustomGrid::MimeMonetario()))
        return false;
    try {
        // Parsed before the text is touched: a failed drop leaves the editor as it was.
        const TDragMonetario valor(QString::fromUtf8(dados->data(TZorvCustomGrid::MimeMonetario())));
        setText(valor.Monetario().GetTexto());
        // setText clears the edit's modified flag, so it is raised again for the drop to count as
        // a change.
        setModified(true);
        return true;
    } catch (const TErro&) {
        return false;
    }
}

void TZorvInplaceEditMonetario::dragEnterEvent(QDragEnterEvent* e) {
    // Only the format is tested while dragging; the content is parsed on the drop, which can still
    // refuse it.
    if (e->mimeData() && e->mimeData()->hasFormat(TZorvCustomGrid::MimeMonetario()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TZorvInplaceEditMonetario::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData() && e->mimeData()->hasFormat(TZorvCustomGrid::MimeMonetario()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TZorvInplaceEditMonetario::dropEvent(QDropEvent* e) {
    if (SoltaMonetario(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

} // namespace zorv
