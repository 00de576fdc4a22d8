#pragma once

#include <QString>

namespace zorv::folders {

// The design's program folder is the user's data root: $ZORV2013_HOME when
// set, else the application data location. Folders are created on demand and
// named in one canonical spelling.

QString programFolder();
/// Program folder + "DADOS": databases, Verifica.xml, the saved-declarations list.
QString dataFolder();
/// Data folder + "TEMP": the analyser's log and staging of restores.
QString tempFolder();
/// Data folder + "ErroImp": the import error files.
QString errorFolder();
/// Program folder + "CopSeg": backup archives.
QString backupFolder();
/// Where declarations are saved for delivery, "Declaracoes Gravadas QXA/Zorv2013/"
/// under the program folder (the design's folder on drive C:), with a final
/// separator; not created here.
QString savedDeclarationsFolder();
/// The same folder under another root (a drive or folder the user chose).
QString savedDeclarationsFolder(const QString& root);
/// The settings file "Zorv2013.ini" in the program folder (found case-insensitively).
QString settingsFilePath();

/// Makes `folder` with its missing parents. False when it is not a folder
/// afterwards, with why in `cause`, in Portuguese: the part of the path that
/// is a file, or the system's refusal and where.
bool makeFolder(const QString& folder, QString* cause = nullptr);

/// The folder without its final separators ("/" and "\\"); a lone "/" stays.
QString withoutTrailingSeparator(QString folder);

/// The path of an existing entry of `dir` whose name equals `name` without
/// regard to case (the exact spelling first); empty when there is none.
QString findCaseInsensitive(const QString& dir, const QString& name);
/// The existing file's path when found case-insensitively, else dir + name.
QString resolve(const QString& dir, const QString& name);

} // namespace zorv::folders
