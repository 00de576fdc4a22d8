/*
 * Passes each printable character through FiltraTeclaMonetaria with the current text and
 * selection, then inserts what the filter returns or drops the key. Input-method commits are
 * replayed as key presses, so both ways in obey the same filter.
 */
#include "shell/ui/TZorvInplaceEditMonetario.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

#include "shell/FiltroMonetario.h"

namespace zorv {

TZorvInplaceEditMonetario::TZorvInplaceEditMonetario(TZorvCustomGrid* grid, QWidget* parent,
                                                     int digitosInteiros)
    : TZorvCustomInplaceEdit(grid, parent), m_digitos(digitosInteiros) {}

void TZorvInplaceEditMonetario::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    // Keys without text, codes below 32 such as Backspace (8) and Ctrl shortcuts are not part of
    // an amount, so the base class handles them.
    if (t.size() != 1 || t.at(0).unicode() < 32 || (e->modifiers() & Qt::ControlModifier)) {
        TZorvCustomInplaceEdit::keyPressEvent(e);
        return;
    }
    int inicio = cursorPosition();
    int fim = inicio;
    if (hasSelectedText()) {
        inicio = selectionStart();
        fim = selectionEnd();
    }
    const auto r = FiltraTeclaMonetaria(text(), inicio, fim, t.at(0), m_digitos);
    if (!r.Aceita)
        return;
    // insert replaces the selection, the same range the filter was given.
    insert(QString(r.Caractere));
    if (r.Avanca) {
        // The Tab is posted: the digit is shown before the cursor moves on.
        QPointer<TZorvInplaceEditMonetario> eu(this);
        QMetaObject::invokeMethod(
            this,
            [eu] {
                if (!eu)
                    return;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // Going through sendEvent lets event filters see this Tab like a typed one.
                QApplication::sendEvent(eu.data(), &tab);
            },
            Qt::QueuedConnection);
    }
}

void TZorvInplaceEditMonetario::inputMethodEvent(QInputMethodEvent* e) {
    // Committed text is filtered as typed keys, one character at a time.
    const QString texto = e->commitString();
    // The base class gets an empty commit, or the text would also go in unfiltered.
    QInputMethodEvent semTexto(e->preeditString(), e->attributes());
    TZorvCustomInplaceEdit::inputMethodEvent(&semTexto);
    for (QChar c : texto) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        keyPressEvent(&k);
    }
}

} // namespace zorv
