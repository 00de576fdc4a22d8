#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbMaster.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace zorv::fb {

void prepareEnvironment() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString lock = QDir(base).filePath(QStringLiteral("zorv2013-firebird-lock"));
    QDir().mkpath(lock);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}

void shutdown() {
    try {
        detail::Status status;
        detail::provider()->shutdown(&status, 0, fb_shutrsn_app_stopped);
    } catch (...) {
        // Ending the process anyway; nothing useful to do with a failure here.
    }
}

} // namespace zorv::fb
