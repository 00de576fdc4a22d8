/*
 * Answers the program's requests for messages, questions, cursor and title through Qt and the
 * program's own message window. Both questions go through `showMessage`, and any answer but
 * `ResultYes` counts as no.
 */
#include "shell/QtUiHooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include "shell/TFormMessageZorv.h"

namespace zorv {

int QtUiHooks::showMessage(const QString& text, const QString& caption, int flags) {
    return TFormMessageZorv::ExibeMensagem(text, caption, flags);
}

bool QtUiHooks::confirm(const QString& text, const QString& caption) {
    return showMessage(text, caption, IconQuestion | ButtonsYesNo) == ResultYes;
}

bool QtUiHooks::askRetry(const QString& text, const QString& caption) {
    return showMessage(text, caption, IconQuestion | ButtonsYesNo) == ResultYes;
}

void QtUiHooks::pumpEvents() {
    QCoreApplication::processEvents();
}

void QtUiHooks::setBusy(bool busy) {
    // Qt stacks override cursors, so each true needs its own false; the test lets a false with
    // nothing stacked pass without effect.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void QtUiHooks::setTitle(const QString& title) {
    QGuiApplication::setApplicationDisplayName(title);
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
}

} // namespace zorv
