#pragma once

#include <QString>

namespace zorv::duraveis {

// File steps whose outcome survives a crash: a copy that keeps a sparse
// file's holes, fsync of a file and of its folder, one rename of a finished
// file over its target. Failures come with the system's cause in Portuguese.

/// Bytes the file really takes on disk (its allocated blocks); -1 when it cannot be read.
qint64 tamanhoAlocado(const QString& arquivo);
/// Bytes free for this user in the folder's file system; -1 when unknown.
qint64 espacoLivre(const QString& pasta);
/// "1,5 MB"-style size for messages.
QString tamanhoLegivel(qint64 bytes);

/// Portuguese cause of a system error number (full disk, read-only disk, ...).
QString causaDoErro(int erro);

/// fsync of a file or folder; the system's errno on failure, 0 when done.
int sincroniza(const QString& caminho, bool pasta);

/// Copies `de` into the new file `para` (which must not exist), skipping the
/// holes of a sparse file, and writes it to disk. On failure `para` is
/// removed and `causa` says why.
bool copia(const QString& de, const QString& para, QString& causa);

/// Puts the finished file `de` in the place of `para` with one rename, after
/// writing it to disk; the folder is written too. At every instant `para` is
/// either the old file or the new one.
bool substitui(const QString& de, const QString& para, QString& causa);

} // namespace zorv::duraveis
