#include "submission/Md5Arquivo.h"

#include <QFile>
#include <QFileInfo>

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

QByteArray DigestParaTexto(const md5::Digest& digest) {
    return QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size()));
}

} // namespace zorv::md5dll
