#pragma once

#include "platform/hooks/UiHooks.h"

class QWidget;

namespace zorv {

/// The hooks the GUI installs: message boxes, event pumping, wait cursor, title.
class QtUiHooks final : public UiHooks {
public:
    int showMessage(const QString& text, const QString& caption, int flags) override;
    bool confirm(const QString& text, const QString& caption) override;
    bool askRetry(const QString& text, const QString& caption) override;
    void pumpEvents() override;
    void setBusy(bool busy) override;
    void setTitle(const QString& title) override;
    bool openUrl(const QUrl& url) override;
    QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;

    /// The window whose caption follows setTitle (not owned).
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

private:
    QWidget* m_mainWindow = nullptr;
};

} // namespace zorv
