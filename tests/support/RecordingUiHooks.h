#pragma once

#include "platform/hooks/UiHooks.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace zorv::test {

/// Records every call; answers from a queue (then from the defaults).
class RecordingUiHooks final : public UiHooks {
public:
    struct Message {
        QString text;
        QString caption;
        int flags = 0;
    };

    int showMessage(const QString& text, const QString& caption, int flags) override;
    bool confirm(const QString& text, const QString& caption) override;
    bool askRetry(const QString& text, const QString& caption) override;
    void pumpEvents() override { ++pumps; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void setTitle(const QString& title) override { titles.append(title); }
    bool openUrl(const QUrl& url) override;
    QString chooseOpenFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& dir) override;

    void reset();

    QList<Message> messages;
    QList<QString> confirmations;
    QList<QString> retries;
    QList<QString> retryCaptions;
    QList<QString> titles;
    QList<int> answers;      // next answers of showMessage (1, 6 or 7)
    QList<bool> boolAnswers; // next answers of confirm and askRetry
    QList<QUrl> openedUrls;
    bool openUrlAnswer = true; // what openUrl answers
    QList<QString> chooserCaptions;
    QList<QString> saveProposals; // what each save chooser was opened on (folder or file)
    QList<QString> chosenPaths;   // next answers of the choosers (empty = cancelled)
    int pumps = 0;
    int busyDepth = 0;
};

/// The hooks installed by the test main.
RecordingUiHooks& hooks();

/// Passes every call on to the recording hooks; a test's own hooks override
/// only what they do differently.
class HooksRepassados : public UiHooks {
public:
    int showMessage(const QString& t, const QString& c, int f) override {
        return hooks().showMessage(t, c, f);
    }
    bool confirm(const QString& t, const QString& c) override { return hooks().confirm(t, c); }
    bool askRetry(const QString& t, const QString& c) override { return hooks().askRetry(t, c); }
    void pumpEvents() override { hooks().pumpEvents(); }
    void setBusy(bool b) override { hooks().setBusy(b); }
    void setTitle(const QString& t) override { hooks().setTitle(t); }
    bool openUrl(const QUrl& u) override { return hooks().openUrl(u); }
    QString chooseOpenFile(const QString& c, const QString& d, const QString& f) override {
        return hooks().chooseOpenFile(c, d, f);
    }
    QString chooseSaveFile(const QString& c, const QString& d, const QString& f) override {
        return hooks().chooseSaveFile(c, d, f);
    }
    QString chooseFolder(const QString& c, const QString& d) override { return hooks().chooseFolder(c, d); }
};

/// The recording hooks with the events let through: each pump also runs the
/// pending events, so a window shown during the work paints and answers.
class HooksComEventos : public HooksRepassados {
public:
    void pumpEvents() override {
        hooks().pumpEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace zorv::test
