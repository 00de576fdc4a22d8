#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbMaster.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstdlib>

namespace zorv::fb {

void prepareEnvironment() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    // One folder per user: the engine's default lock folder may belong to someone else.
    const QString lock = QDir(QDir::tempPath()).filePath(QStringLiteral("zorv2013-firebird-%1").arg(getuid()));
    QDir().mkpath(lock);
    QFile::setPermissions(lock, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
