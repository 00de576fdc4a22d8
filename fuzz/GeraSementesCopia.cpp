// Writes the seeds of the archive expansion's fuzz target into the folder
// given: backups written by the program's own archive code (small members,
// one large and repetitive enough to be expanded in several blocks), and a few
// hostile ones written byte by byte. Usage: fuzz_gera_sementes_copia <folder>

#include <cstdio>
#include <cstring>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ZipCru.h"
#include "platform/compressao/TCompressao.h"

namespace {

// True only when the file opens and the write takes every byte, so a short write counts as a
// failure. Whatever the file held before is truncated away.
bool grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

// A few pages of something that looks like a database file.
QByteArray banco(int paginas, char marca) {
    QByteArray r;
    for (int p = 0; p < paginas; ++p) {
        QByteArray pagina(4096, '\0');
        // The first byte cycles through 1 to 7 and is never zero: page 6 gets 7, page 7 gets 1
        // again.
        pagina[0] = char(p % 7 + 1);
        pagina[1] = marca;
        // Padding to three digits gives a 12-byte label, such as "ZORV2013 035" for page 35, held
        // in bytes 16 to 27. The rest of the page stays zero, which deflates well, while the
        // number keeps the pages distinct.
        const QByteArray rotulo = "ZORV2013 " + QByteArray::number(p).rightJustified(3, '0');
        std::memcpy(pagina.data() + 16, rotulo.constData(), std::size_t(rotulo.size()));
        r += pagina;
    }
    return r;
}

} // namespace

// Returns 2 for a wrong argument count, 1 at the first seed or folder that fails, 0 when all are
// written. Seeds already written stay in place after a failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <pasta>\n", argv[0]);
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir trabalho;
    // mkpath also succeeds on a folder that already exists, so a second run writes over the seeds
    // of the same names.
    if (!QDir().mkpath(destino.path()) || !trabalho.isValid())
        return 1;

    struct Copia {
        const char* nome;
        QList<QPair<QString, QByteArray>> arquivos;
    };
    const QString catalogo = QStringLiteral("ZORV.FDB");
    // 15 digits follow ZORV2013 here and 18 in the CNPJ name below, the two lengths a
    // declaration's name may have.
    const QString cpf = QStringLiteral("ZORV2013123456789012345.FDB");
    const QString cnpj = QStringLiteral("ZORV2013123456780001234567.FDB");
    const QList<Copia> copias = {
        {"catalogo", {{catalogo, banco(1, 'C')}}},
        {"catalogo-e-declaracao", {{catalogo, banco(1, 'C')}, {cpf, banco(2, 'D')}}},
        {"duas-declaracoes", {{catalogo, banco(2, 'C')}, {cnpj, banco(3, 'J')}, {cpf, QByteArray("x")}}},
        // Expanded in several blocks, so that a cancel lands between them.
        {"declaracao-grande", {{catalogo, banco(1, 'C')}, {cpf, banco(36, 'G')}}},
        {"vazio-e-minusculas", {{QStringLiteral("zorv.fdb"), QByteArray()}}},
    };
    for (const Copia& c : copias) {
        zorv::compressao::TCompressao compressao;
        for (const auto& [nome, dados] : c.arquivos) {
            // The source takes the very name its member should carry, inside a scratch folder that
            // is deleted on every return from main.
            const QString caminho = QDir(trabalho.path()).filePath(nome);
            if (!grava(caminho, dados) || !compressao.AdicionaArquivo(caminho))
                return 1;
        }
        const QString saida = destino.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".cmp"));
        if (compressao.Comprimir(saida) != zorv::compressao::Concluido) {
            std::fprintf(stderr, "%s\n", qPrintable(compressao.Causa()));
            return 1;
        }
        // The sources stay on disk until Comprimir has returned, and go before the next copy
        // reuses names such as ZORV.FDB.
        for (const auto& arquivo : c.arquivos)
            QFile::remove(QDir(trabalho.path()).filePath(arquivo.first));
    }

    using zorv::fuzz::MembroCru;
    // An acceptable first member for every hostile archive, so the cause for refusal lies in the
    // second: in "repetido" its name differs from this one only in case, in "tamanho-mentido" it
    // declares 3 bytes but holds 6.
    const MembroCru cat{"ZORV.FDB", banco(1, 'C').left(512)};
    const QList<QPair<const char*, QList<MembroCru>>> hostis = {
        {"fora-da-pasta", {cat, {"../ZORV2013123456789012345.FDB", "x"}}},
        {"absoluto", {cat, {"/tmp/ZORV2013123456789012345.FDB", "x"}}},
        {"atalho", {cat, {"ZORV2013123456789012345.FDB", "/etc/passwd", 3, S_IFLNK | 0777}}},
        {"pasta", {cat, {"ZORV2013123456789012345.FDB/", {}, 3, S_IFDIR | 0755}}},
        {"repetido", {cat, {"zorv.fdb", "x"}}},
        {"crc", {cat, {"ZORV2013123456789012345.FDB", "abc", 3, S_IFREG | 0644, true, true, -1, true}}},
        {"tamanho-mentido", {cat, {"ZORV2013123456789012345.FDB", "abcdef", 0, 0, false, false, 3}}},
    };
    for (const auto& [nome, membros] : hostis)
        if (!grava(destino.filePath(QString::fromLatin1(nome) + QStringLiteral(".cmp")),
                   zorv::fuzz::zipCru(membros)))
            return 1;
    return 0;
}
