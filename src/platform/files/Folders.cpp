/*
 * Works out where the program keeps its data, backups, saved declarations and settings, and finds
 * or makes folders. The data, temporary, error and backup folders are built from the program
 * folder down, each step reusing an entry spelt in another letter case and creating what is
 * missing, so merely asking for one of these paths can write to disk. Creation there reports
 * nothing, while makeFolder names the part that stood in the way.
 */
#include "platform/files/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace zorv::folders {

namespace {

QString ensure(const QString& path) {
    // The result is not checked: the path is returned whether or not the folder could be made.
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
    // The environment variable takes precedence over the platform's location; a relative value is
    // resolved against the current directory.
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
    // Only composes the path: nothing is created under `root`, and the name is not matched against
    // other spellings. The result keeps its trailing slash.
    return QDir(root).filePath(QStringLiteral("Declaracoes Gravadas QXA/Zorv2013/"));
}

QString settingsFilePath() {
    // An existing file such as "ZORV2013.INI" is found and used in place of a second one.
    return resolve(programFolder(), QStringLiteral("Zorv2013.ini"));
}

namespace {

QString notAFolder(const QString& path) {
    return QStringLiteral("%1 é um arquivo, não uma pasta").arg(QDir::toNativeSeparators(path));
}

QString systemRefusal(int error, const QString& where) {
    const QString native = QDir::toNativeSeparators(where);
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para criar pastas em %1").arg(native);
    case EROFS:
        return QStringLiteral("o disco de %1 só admite leitura").arg(native);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco de %1").arg(native);
    case ENAMETOOLONG:
        return QStringLiteral("o nome %1 é longo demais").arg(native);
    default:
        return QStringLiteral("%1: %2 (erro %3)")
            .arg(native, QString::fromLocal8Bit(std::strerror(error)))
            .arg(error);
    }
}

} // namespace

// Parts made before a refusal stay on disk. `cause` may be null and is written only on failure.
bool makeFolder(const QString& folder, QString* cause) {
    const auto fails = [cause](const QString& why) {
        if (cause)
            *cause = why;
        return false;
    };
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    const QStringList parts = target.split(u'/', Qt::SkipEmptyParts);
    QString path;
    // Part by part, so that the one in the way is named.
    for (const QString& part : parts) {
        const QString parent = path.isEmpty() ? QStringLiteral("/") : path;
        path += u'/' + part;
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder.
        if (::stat(name.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return fails(notAFolder(path));
            continue;
        }
        if (errno == ENOTDIR)
            return fails(notAFolder(parent));
        if (errno != ENOENT)
            return fails(systemRefusal(errno, path));
        // Another program may have made it meanwhile: that counts as made.
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return fails(systemRefusal(errno, parent));
        // EEXIST may also mean that a file took the name, so the entry is looked at again.
        if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return fails(notAFolder(path));
    }
    return true;
}

QString withoutTrailingSeparator(QString folder) {
    // The size test keeps the root: "///" ends as "/".
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

QString findCaseInsensitive(const QString& dir, const QString& name) {
    if (name.isEmpty() || name.contains(u'/'))
        return {};
    const QDir d(dir);
    // The exact spelling wins, which settles the choice when "DADOS" and "dados" both exist and
    // spares reading the folder.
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
    // With no match the path keeps the given spelling, ready for creating the file.
    return found.isEmpty() ? QDir(dir).filePath(name) : found;
}

} // namespace zorv::folders
