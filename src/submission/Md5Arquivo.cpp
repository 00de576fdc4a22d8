#include "submission/Md5Arquivo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/compressao/Crc32.h"

namespace zorv::md5dll {

qint64 TamanhoArquivo(const QString& nome) {
    const QFileInfo info(nome);
    return info.isFile() ? info.size() : -1;
}

bool CalculaMD5Arquivo(const QString& nome, qint64 bytesExcluidos, md5::Digest& digest) {
    const qint64 tamanho = TamanhoArquivo(nome);
    if (tamanho < 0)
        return false;
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    qint64 resto = bytesExcluidos < tamanho ? tamanho - qMax<qint64>(bytesExcluidos, 0) : 0;
    md5::MD5_Init();
    // Blocks of 512 bytes, as the library was always fed; the last one is cut
    // where the excluded tail begins.
    char bloco[512];
    while (resto > 0) {
        const qint64 lido = f.read(bloco, qMin<qint64>(resto, sizeof bloco));
        if (lido <= 0)
            return false;
        md5::MD5_Update(bloco, lido);
        resto -= lido;
    }
    md5::MD5_Finalize(digest);
    return true;
}

bool CalculaMD5(const QString& nome, md5::Digest& digest) {
    return CalculaMD5Arquivo(nome, 0, digest);
}

bool CalculaMD5ECrc32(const QString& nome, md5::Digest& digest, quint32& crc32) {
    const int fd = ::open(QFile::encodeName(nome).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Read 64 KiB at a time; each 16 KiB part goes through the MD5 and then
    // the CRC while it is still in the nearest cache (measured: larger reads
    // or parts gain nothing, smaller parts cost more calls).
    constexpr qsizetype kBloco = qsizetype(1) << 16;
    constexpr qsizetype kParte = qsizetype(1) << 14;
    const std::unique_ptr<char[]> bloco(new char[std::size_t(kBloco)]);
    md5::MD5_Init();
    quint32 registro = 0xFFFFFFFFu;
    for (;;) {
        const ssize_t lido = ::read(fd, bloco.get(), std::size_t(kBloco));
        if (lido < 0 && errno == EINTR)
            continue;
        if (lido < 0) {
            ::close(fd);
            return false;
        }
        if (lido == 0)
            break;
        for (qsizetype feito = 0; feito < lido; feito += kParte) {
            const qsizetype n = qMin<qsizetype>(kParte, lido - feito);
            md5::MD5_Update(bloco.get() + feito, n);
            registro = compressao::CalculaCRC32(QByteArrayView(bloco.get() + feito, n), registro);
        }
    }
    ::close(fd);
    md5::MD5_Finalize(digest);
    crc32 = ~registro;
    return true;
}

QByteArray DigestParaTexto(const md5::Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
}

} // namespace zorv::md5dll
