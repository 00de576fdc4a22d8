#include "platform/files/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorv::folders {

namespace {

QString ensure(const QString& path) {
    QDir().mkpath(path);
    return path;
}

QString sub(const QString& parent, const QString& name) {
    // Reuse a folder already spelt another way (files copied from elsewhere).
    const QString existing = findCaseInsensitive(parent, name);
    return ensure(existing.isEmpty() ? QDir(parent).filePath(name) : existing);
}

} // namespace

QString programFolder() {
    const QString home = qEnvironmentVariable("ZORV2013_HOME");
    if (!home.isEmpty())
        return ensure(QDir::cleanPath(QDir(home).absolutePath()));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString dataFolder() {
    return sub(programFolder(), QStringLiteral("DADOS"));
}
QString tempFolder() {
    return sub(dataFolder(), QStringLiteral("TEMP"));
}
QString errorFolder() {
    return sub(dataFolder(), QStringLiteral("ErroImp"));
}
QString backupFolder() {
    return sub(programFolder(), QStringLiteral("CopSeg"));
}

QString savedDeclarationsFolder() {
    return savedDeclarationsFolder(programFolder());
}
QString savedDeclarationsFolder(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Declaracoes Gravadas QXA/Zorv2013/"));
}

QString settingsFilePath() {
    return resolve(programFolder(), QStringLiteral("Zorv2013.ini"));
}

QString withoutTrailingSeparator(QString folder) {
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

QString findCaseInsensitive(const QString& dir, const QString& name) {
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QDir d(dir);
    if (QFileInfo::exists(d.filePath(name)))
        return d.filePath(name);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return it.filePath();
    }
    return {};
}

QString resolve(const QString& dir, const QString& name) {
    const QString found = findCaseInsensitive(dir, name);
    return found.isEmpty() ? QDir(dir).filePath(name) : found;
}

} // namespace zorv::folders
