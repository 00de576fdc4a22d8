#pragma once

#include <QString>
#include <QUrl>

namespace zorv {

/// What the logic needs from the user interface. The GUI installs its own
/// implementation at start-up; tests install a recording fake. Until one is
/// installed, a silent default answers every question with "no".
class UiHooks {
public:
    /// Message-box flags in the design's numbering (Windows message box).
    enum Flags : int {
        IconError = 16,
        IconQuestion = 32,
        IconWarning = 48,
        IconInformation = 64,
        ButtonsYesNo = 4,
    };
    /// Results of a message box.
    enum Result : int { ResultOk = 1, ResultYes = 6, ResultNo = 7 };

    virtual ~UiHooks() = default;

    /// Shows a modal message box; returns ResultOk, ResultYes or ResultNo.
    virtual int showMessage(const QString& text, const QString& caption, int flags) = 0;
    /// Asks a yes/no question; true for "Sim".
    virtual bool confirm(const QString& text, const QString& caption) = 0;
    /// Asks whether a failed operation should be tried again.
    virtual bool askRetry(const QString& text, const QString& caption) = 0;
    /// Lets the event loop run between steps of long work.
    virtual void pumpEvents() = 0;
    /// Shows or hides the wait cursor; calls nest.
    virtual void setBusy(bool busy) = 0;
    /// Sets the main window's caption and the application's title.
    virtual void setTitle(const QString& title) = 0;
    /// Opens a document, folder or web address with the desktop's program for
    /// it; false when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;
    /// Asks for an existing file to open; empty when the user cancelled.
    virtual QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    /// Asks for the name of a file to write; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    /// Asks for an existing folder; empty when the user cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& dir) = 0;
};

/// The installed hooks (never null).
UiHooks& uiHooks();
/// Installs hooks (not owned; nullptr restores the silent default).
void installUiHooks(UiHooks* hooks);

/// Shows the wait cursor for the lifetime of the guard.
class BusyGuard {
public:
    BusyGuard() { uiHooks().setBusy(true); }
    ~BusyGuard() { uiHooks().setBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

} // namespace zorv
