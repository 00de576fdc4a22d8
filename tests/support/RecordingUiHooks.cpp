/*
 * Stands in for the user: each question is logged first, then answered from the front of a queue.
 * Message boxes draw on `answers`, confirmations and retries share `boolAnswers`, and the three
 * choosers share `chosenPaths`, so a test must queue its answers in the order the calls will come.
 */
#include "support/RecordingUiHooks.h"

namespace zorv::test {

int RecordingUiHooks::showMessage(const QString& text, const QString& caption, int flags) {
    messages.append({text, caption, flags});
    if (!answers.isEmpty())
        return answers.takeFirst();
    // With nothing queued, a box offering Yes and No gets No.
    return (flags & ButtonsYesNo) ? ResultNo : ResultOk;
}

bool RecordingUiHooks::confirm(const QString& text, const QString&) {
    confirmations.append(text);
    return boolAnswers.isEmpty() ? false : boolAnswers.takeFirst();
}

bool RecordingUiHooks::askRetry(const QString& text, const QString& caption) {
    retries.append(text);
    retryCaptions.append(caption);
    return boolAnswers.isEmpty() ? false : boolAnswers.takeFirst();
}

bool RecordingUiHooks::openUrl(const QUrl& url) {
    openedUrls.append(url);
    return openUrlAnswer;
}

QString RecordingUiHooks::chooseOpenFile(const QString& caption, const QString&, const QString&) {
    chooserCaptions.append(caption);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
}

QString RecordingUiHooks::chooseSaveFile(const QString& caption, const QString& dir, const QString&) {
    chooserCaptions.append(caption);
    saveProposals.append(dir);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
}

QString RecordingUiHooks::chooseFolder(const QString& caption, const QString&) {
    chooserCaptions.append(caption);
    return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
}

// Also restores openUrlAnswer and drops unused answers, so a test queues its own after this.
void RecordingUiHooks::reset() {
    *this = RecordingUiHooks();
}

} // namespace zorv::test
