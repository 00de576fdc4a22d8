/*
 * Checks typed keys, input method commits, the paste shortcut and middle-button paste against what
 * cp1252 can encode before they change the text. Both kinds of paste meet in ColaTexto, while
 * typing and composition go on to QLineEdit once they pass.
 */
#include "widgets/TZorvCustomInplaceEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/text/Cp1252.h"
#include "widgets/TFiltroEdicao.h"
#include "widgets/TZorvCustomGrid.h"

namespace zorv {

TZorvCustomInplaceEdit::TZorvCustomInplaceEdit(TZorvCustomGrid* grid, QWidget* parent)
    : QLineEdit(parent), m_grid(grid) {
    setFrame(false);
    if (grid->EditLimit > 0)
        setMaxLength(grid->EditLimit);
    // Every paste goes through ColaTexto.
    setContextMenuPolicy(Qt::NoContextMenu);
    if (grid->EdicaoMonetaria())
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TZorvCustomInplaceEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Text the declaration's code page cannot hold never enters.
    if (!cp1252::canEncode(e->commitString())) {
        // The copy keeps the preedit text and attributes but carries no commit string, so the
        // composition display stays in step while the refused text is dropped.
        QInputMethodEvent vazio(e->preeditString(), e->attributes());
        QLineEdit::inputMethodEvent(&vazio);
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void TZorvCustomInplaceEdit::keyPressEvent(QKeyEvent* e) {
    if (TFiltroEdicao::TeclaDeComando(e->modifiers(), e->text())) {
        // An ignored key event is offered by Qt to the parent widget.
        e->ignore();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        ColaTexto(QGuiApplication::clipboard()->text());
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && !cp1252::canEncode(t))
        return;
    QLineEdit::keyPressEvent(e);
}

void TZorvCustomInplaceEdit::mouseReleaseEvent(QMouseEvent* e) {
    // Taken before QLineEdit sees it, since its own selection paste would bypass ColaTexto.
    if (e->button() == Qt::MiddleButton) {
        const QClipboard* c = QGuiApplication::clipboard();
        if (c->supportsSelection() && !isReadOnly())
            ColaTexto(c->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TZorvCustomInplaceEdit::ColaTexto(const QString& texto) {
    if (isReadOnly() || !cp1252::canEncode(texto))
        return;
    QString t = texto;
    // Line breaks go without leaving a space: "12", a break and "34" are inserted as "1234".
    t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    insert(t);
    setModified(true);
}

} // namespace zorv
