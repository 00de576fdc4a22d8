/*
 * Measures, copies, syncs and replaces files so that a finished step is on disk before it is
 * reported as done, and words failures in Portuguese from the system's error number. The copy
 * fills a new file and syncs it; the replacement syncs the finished file, renames it over the
 * target and then syncs the folder, and that order is what keeps the target whole. The inner
 * helpers report failure through errno, so it has to be read before another system call can change
 * it.
 */
#include "platform/files/ArquivosDuraveis.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zorv::duraveis {

namespace {

QByteArray nativo(const QString& caminho) {
    return QFile::encodeName(caminho);
}

QString falha(const QString& acao, const QString& caminho, int erro) {
    return QStringLiteral("%1 %2: %3").arg(acao, caminho, causaDoErro(erro));
}

bool escreveTudo(int fd, const char* dados, qint64 tamanho, off_t posicao) {
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (tamanho > 0) {
        const ssize_t n = ::pwrite(fd, dados, size_t(tamanho), posicao);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write of zero bytes sets no errno. A cause is given here, and leaving keeps the loop
        // from spinning.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        dados += n;
        tamanho -= n;
        posicao += n;
    }
    return true;
}

// Copies [inicio, fim) of `de` into the same place of `para`.
bool copiaTrecho(int de, int para, off_t inicio, off_t fim) {
    static constexpr qint64 kBloco = 1 << 20;
    QByteArray buffer(int(kBloco), Qt::Uninitialized);
    for (off_t pos = inicio; pos < fim;) {
        const ssize_t n = ::pread(de, buffer.data(), size_t(qMin<qint64>(kBloco, fim - pos)), pos);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true; // the file shrank meanwhile
        if (!escreveTudo(para, buffer.constData(), n, pos))
            return false;
        pos += n;
    }
    return true;
}

} // namespace

qint64 tamanhoAlocado(const QString& arquivo) {
    struct stat st {};
    if (::stat(nativo(arquivo).constData(), &st) != 0)
        return -1;
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
    // 4096 bytes. A sparse file may therefore take less than its length.
    return qint64(st.st_blocks) * 512;
}

qint64 espacoLivre(const QString& pasta) {
    struct statvfs sv {};
    if (::statvfs(nativo(pasta).constData(), &sv) != 0)
        return -1;
    // f_bavail leaves out the blocks reserved for the superuser, and f_frsize is the unit it is
    // counted in.
    return qint64(sv.f_bavail) * qint64(sv.f_frsize);
}

QString tamanhoLegivel(qint64 bytes) {
    // SI units go by thousands, so 1500000 bytes read as "1,5 MB".
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString causaDoErro(int erro) {
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre suficiente no disco; libere espaço e tente novamente");
    case EFBIG:
        return QStringLiteral("o arquivo excede o tamanho que o disco admite");
    case EIO:
        return QStringLiteral("erro de entrada e saída no disco; verifique o disco e tente novamente");
    case EROFS:
        return QStringLiteral("o disco só admite leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão de acesso ao arquivo ou à pasta");
    case ENOENT:
        return QStringLiteral("o arquivo não existe");
    case EXDEV:
        return QStringLiteral("os arquivos estão em discos diferentes");
    default:
        return QStringLiteral("erro %1 do sistema (%2)")
            .arg(erro)
            .arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

int sincroniza(const QString& caminho, bool pasta) {
    // With O_DIRECTORY the open fails when the name is not a folder.
    const int fd = ::open(nativo(caminho).constData(), O_RDONLY | O_CLOEXEC | (pasta ? O_DIRECTORY : 0));
    if (fd < 0)
        return errno;
    const int r = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

bool copia(const QString& de, const QString& para, QString& causa) {
    const int origem = ::open(nativo(de).constData(), O_RDONLY | O_CLOEXEC);
    if (origem < 0) {
        causa = falha(QStringLiteral("Não foi possível ler o arquivo"), de, errno);
        return false;
    }
    struct stat st {};
    const int destino = ::fstat(origem, &st) == 0
                            ? ::open(nativo(para).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                            : -1;
    // O_EXCL makes an existing `para` end here, before the unlink further down, so a file that was
    // already there is left untouched.
    if (destino < 0) {
        causa = falha(QStringLiteral("Não foi possível criar o arquivo"), para, errno);
        ::close(origem);
        return false;
    }
    const off_t tamanho = st.st_size;
    bool ok = ::ftruncate(destino, tamanho) == 0; // holes stay holes
    // Only the parts that hold data are read and written.
    for (off_t pos = 0; ok && pos < tamanho;) {
        // With data only in the first and last MiB of a 10 MiB file, the first pass copies 0 to 1
        // MiB, the second finds data at 9 MiB and copies up to the end, and the gap is never read.
        off_t dados = ::lseek(origem, pos, SEEK_DATA);
        if (dados < 0) {
            if (errno == ENXIO)
                break; // a hole up to the end
            if (errno != EINVAL) {
                ok = false;
                break;
            }
            dados = pos; // no hole support: everything is data
        }
        off_t buraco = ::lseek(origem, dados, SEEK_HOLE);
        if (buraco < 0)
            buraco = tamanho;
        // The hole may lie past `tamanho` if the source grew during the copy; only the length
        // measured at the start is copied.
        ok = copiaTrecho(origem, destino, dados, qMin(buraco, tamanho));
        pos = buraco;
    }
    ok = ok && ::fsync(destino) == 0;
    // Saved before the closes, which may overwrite errno.
    int erro = ok ? 0 : errno;
    ::close(origem);
    // A delayed write error may show up only at close. It counts only when nothing failed earlier,
    // so the first cause is the one reported.
    if (::close(destino) != 0 && ok) {
        ok = false;
        erro = errno;
    }
    if (!ok) {
        causa = falha(QStringLiteral("Não foi possível copiar o arquivo"),
                      de + QStringLiteral(" para ") + para, erro ? erro : EIO);
        ::unlink(nativo(para).constData());
    }
    return ok;
}

bool substitui(const QString& de, const QString& para, QString& causa) {
    // The content has to reach the disk before the rename; otherwise a crash could leave `para`
    // naming a file whose data was never written.
    int erro = sincroniza(de, false);
    // rename works only within one file system; across two it fails with EXDEV, which causaDoErro
    // words.
    if (erro == 0 && ::rename(nativo(de).constData(), nativo(para).constData()) != 0)
        erro = errno;
    if (erro != 0) {
        causa = falha(QStringLiteral("Não foi possível pôr o arquivo no lugar de"), para, erro);
        return false;
    }
    // The rename itself is on disk only once the folder is.
    erro = sincroniza(QFileInfo(para).absolutePath(), true);
    // The rename has already happened here: on this failure `para` is the new file and `de` is
    // gone, but the change of name may not survive a crash.
    if (erro != 0) {
        causa = falha(QStringLiteral("Não foi possível gravar a pasta de"), para, erro);
        return false;
    }
    return true;
}

} // namespace zorv::duraveis
