/*
 * Tests the copy and the replacement of files in duraveis on real files in a temporary folder.
 * criaEsparso builds the inputs and le reads a whole file back for comparison. The first test runs
 * copia over a table of layouts and compares content and allocated size; the second drives copia
 * and substitui into failures and reads the reason left in causa.
 */
#include "platform/files/ArquivosDuraveis.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zorv;

namespace {

// A file that cannot be opened reads as empty, so equal results mean equal files only once both
// are known to exist.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file of `tamanho` bytes holding `dados` at each offset, holes elsewhere.
void criaEsparso(const QString& caminho, qint64 tamanho, const QList<qint64>& posicoes,
                 const QByteArray& dados) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate sets the length without writing, which is what leaves the holes; a later pwrite
    // past that length makes the file longer.
    ASSERT_EQ(::ftruncate(fd, tamanho), 0);
    for (qint64 p : posicoes)
        ASSERT_EQ(::pwrite(fd, dados.constData(), size_t(dados.size()), p), dados.size());
    ::close(fd);
}

} // namespace

// The copy keeps every byte and leaves the holes out, wherever data and holes fall.
TEST(ArquivosDuraveis, CopiaTodoByteSemEncherOsBuracos) {
    QTemporaryDir dir;
    const QByteArray bloco(4096 * 3 + 17, 'z');
    struct Caso {
        const char* nome;
        qint64 tamanho;
        QList<qint64> posicoes;
    };
    const qint64 mb = 1 << 20;
    // The offset 17 * mb lies past the 16 MiB length, so that file really ends at 17 MiB plus the
    // 12305 bytes of bloco.
    const Caso casos[] = {
        {"cheio", 3 * mb, {}},
        {"buracos no meio", 16 * mb, {0, 5 * mb + 123, 17 * mb, 12 * mb - 4096}},
        {"buraco no fim", 16 * mb, {0, 2 * mb}},
        {"buraco no inicio", 16 * mb, {16 * mb - qint64(bloco.size())}},
        {"vazio", 0, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString de = dir.filePath(QStringLiteral("de"));
        const QString para = dir.filePath(QStringLiteral("para"));
        // copia refuses an existing destination, so the previous case's copy has to go first.
        QFile::remove(para);
        if (caso.posicoes.isEmpty() && caso.tamanho > 0) {
            QFile f(de);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray cheio(int(caso.tamanho), '\0');
            // i * 7 alone would repeat in every page, since 4096 * 7 is a multiple of 256; i /
            // 4096 tells pages apart, so bytes 0 and 4096 hold 0 and 1.
            for (int i = 0; i < cheio.size(); ++i)
                cheio[i] = char(i * 7 + i / 4096);
            f.write(cheio);
        } else {
            criaEsparso(de, caso.tamanho, caso.posicoes, bloco);
        }
        QString causa;
        ASSERT_TRUE(duraveis::copia(de, para, causa)) << causa.toStdString();
        EXPECT_EQ(le(para), le(de));
        // The 64 KiB of slack allows for different block allocation, yet is far below the
        // megabytes that filled holes would add.
        EXPECT_LE(duraveis::tamanhoAlocado(para), duraveis::tamanhoAlocado(de) + 64 * 1024);
    }
}

TEST(ArquivosDuraveis, FalhasDizemArquivoECausa) {
    QTemporaryDir dir;
    const QString de = dir.filePath(QStringLiteral("de"));
    QString causa;
    EXPECT_FALSE(duraveis::copia(dir.filePath(QStringLiteral("nao-existe")),
                                 dir.filePath(QStringLiteral("x")), causa));
    EXPECT_TRUE(causa.contains(QStringLiteral("o arquivo não existe")) &&
                causa.contains(QStringLiteral("nao-existe")))
        << causa.toStdString();
    criaEsparso(de, 10, {}, {});
    const QString existente = dir.filePath(QStringLiteral("existente"));
    criaEsparso(existente, 10, {}, {});
    EXPECT_FALSE(duraveis::copia(de, existente, causa)); // never over an existing file
    EXPECT_FALSE(duraveis::substitui(dir.filePath(QStringLiteral("nao-existe")), existente, causa));
    EXPECT_TRUE(causa.contains(QStringLiteral("existente"))) << causa.toStdString();
    EXPECT_TRUE(QFile::exists(existente));
    // The same call that failed for a missing source now takes the place of existente, and the
    // source name disappears with it.
    ASSERT_TRUE(duraveis::substitui(de, existente, causa)) << causa.toStdString();
    EXPECT_FALSE(QFile::exists(de));
    EXPECT_EQ(duraveis::causaDoErro(ENOSPC),
              QStringLiteral("não há espaço livre suficiente no disco; libere espaço e tente novamente"));
}
