#include "shell/QtUiHooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace zorv {

namespace {

QString displayText(QString text) {
    // A label does not break on a bare CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

int QtUiHooks::showMessage(const QString& text, const QString& caption, int flags) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(displayText(text));
    switch (flags & 0x70) {
    case IconError: box.setIcon(QMessageBox::Critical); break;
    case IconQuestion: box.setIcon(QMessageBox::Question); break;
    case IconWarning: box.setIcon(QMessageBox::Warning); break;
    case IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if (flags & ButtonsYesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? ResultYes : ResultNo;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return ResultOk;
}

bool QtUiHooks::confirm(const QString& text, const QString& caption) {
    return showMessage(text, caption, IconQuestion | ButtonsYesNo) == ResultYes;
}

bool QtUiHooks::askRetry(const QString& text, const QString& caption) {
    return showMessage(text, caption, IconWarning | ButtonsYesNo) == ResultYes;
}

void QtUiHooks::pumpEvents() { QCoreApplication::processEvents(); }

void QtUiHooks::setBusy(bool busy) {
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
