/*
 * Answers the program's user-interface hooks with Qt: message boxes, file dialogs, wait cursor,
 * title and links. Both yes/no questions pass through showMessage, so they are logged like plain
 * messages. The calls need a QApplication and belong on the main thread.
 */
#include "shell/ui/QtUiHooks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>

#include "shell/ui/TFormMessageZorv.h"

// Scripted runs follow the messages shown (QT_LOGGING_RULES="zorv.mensagens.info=true").
Q_LOGGING_CATEGORY(lcMensagens, "zorv.mensagens", QtWarningMsg)

namespace zorv {

int QtUiHooks::showMessage(const QString& text, const QString& caption, int flags) {
    qCInfo(lcMensagens).noquote() << caption << "|" << text;
    return TFormMessageZorv::ExibeMensagem(text, caption, flags);
}

bool QtUiHooks::confirm(const QString& text, const QString& caption) {
    // Any result other than ResultYes counts as no.
    return showMessage(text, caption, IconQuestion | ButtonsYesNo) == ResultYes;
}

bool QtUiHooks::askRetry(const QString& text, const QString& caption) {
    return showMessage(text, caption, IconQuestion | ButtonsYesNo) == ResultYes;
}

void QtUiHooks::pumpEvents() {
    // Event handlers run inside this call, so the code that pumps can be re-entered, for example
    // by a button click.
    QCoreApplication::processEvents();
}

void QtUiHooks::setBusy(bool busy) {
    // Override cursors stack: two calls with true need two with false. The check makes a surplus
    // false do nothing.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void QtUiHooks::setTitle(const QString& title) {
    // The application's display name changes even while no main window is set.
    QGuiApplication::setApplicationDisplayName(title);
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(title);
}

bool QtUiHooks::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString QtUiHooks::chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) {
    // Cancelling gives an empty string, here and in the two dialogs below.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString QtUiHooks::chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString QtUiHooks::chooseFolder(const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

} // namespace zorv
