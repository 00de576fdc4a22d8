#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace zorv::test {

/// True when no new file can be made in `pasta` by this process.
inline bool RecusaArquivosNovos(const QString& pasta) {
    QByteArray modelo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral("x-XXXXXX")));
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(modelo.constData());
    return false;
}

/// A folder where this process can make no file: a new folder under `raiz`
/// without the write right, or, for the superuser whom rights do not stop,
/// a folder of the system's own that takes no new file from anyone. Empty
/// when there is none.
inline QString PastaSemGravacao(const QString& raiz) {
    const QString pasta = QDir(raiz).filePath(QStringLiteral("somente-leitura"));
    if (::mkdir(QFile::encodeName(pasta).constData(), 0555) == 0 && RecusaArquivosNovos(pasta))
        return pasta;
    const QString sistema = QStringLiteral("/sys");
    return QFileInfo(sistema).isDir() && RecusaArquivosNovos(sistema) ? sistema : QString();
}

} // namespace zorv::test
