#include "submission/Md5Arquivo.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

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
    QFile f(nome);
    if (TamanhoArquivo(nome) < 0 || !f.open(QIODevice::ReadOnly))
        return false;
    md5::MD5_Init();
    quint32 registro = 0xFFFFFFFFu;
    std::vector<char> bloco(std::size_t(1) << 16);
    for (;;) {
        const qint64 lido = f.read(bloco.data(), qint64(bloco.size()));
        if (lido < 0)
            return false;
        if (lido == 0)
            break;
        md5::MD5_Update(bloco.data(), lido);
        registro = compressao::CalculaCRC32(QByteArrayView(bloco.data(), lido), registro);
    }
    md5::MD5_Finalize(digest);
    crc32 = ~registro;
    return true;
}

QByteArray DigestParaTexto(const md5::Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
}

} // namespace zorv::md5dll
