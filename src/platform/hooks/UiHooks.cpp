#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

class SilentHooks final : public UiHooks {
public:
    int showMessage(const QString&, const QString&, int flags) override {
        return (flags & ButtonsYesNo) ? ResultNo : ResultOk;
    }
    bool confirm(const QString&, const QString&) override { return false; }
    bool askRetry(const QString&, const QString&) override { return false; }
    void pumpEvents() override {}
    void setBusy(bool) override {}
    void setTitle(const QString&) override {}
    bool openUrl(const QUrl&) override { return false; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

// Process-wide: the process has one screen, and logic everywhere reaches it
// with no owner at hand; the silent hooks hold nothing.
SilentHooks g_silent;
UiHooks* g_hooks = &g_silent;

} // namespace

UiHooks& uiHooks() {
    return *g_hooks;
}

void installUiHooks(UiHooks* hooks) {
    g_hooks = hooks ? hooks : &g_silent;
}

} // namespace zorv
