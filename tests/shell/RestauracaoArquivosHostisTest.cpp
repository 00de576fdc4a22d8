// Crafted archives handed to the restore: each is refused before anything
// reaches the data folder or outside the staging folder, with a cause of its own.

#include <sys/stat.h>

#include <QDirIterator>
#include <QSet>
#include <QtEndian>

#include "CopiaFixture.h"
#include "platform/compressao/Crc32.h"
#include "platform/compressao/TCompressao.h"
#include "shell/ICompactador.h"
#include "shell/TRestauracaoCopia.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace local_RestauracaoArquivosHostisTest {

// Builds ZIP archives in memory and runs each through a fresh restore over one unchanged home
// folder. zipCru turns a list of members into raw bytes, so a member can carry a name, mode or
// checksum that an ordinary archiver would not write. The test takes one snapshot with retrato,
// then for each case writes the bytes to the same input path, sets the free space the restore will
// see, calls Expande and compares the cause, the staging folder and a new snapshot. The free-space
// hook is static state shared by the cases.
struct Membro {
    QByteArray nome;
    QByteArray dados;
    // The file type bits matter as well as the permissions: zipCru stores them in the central
    // directory, where a link, pipe or folder is told apart from a regular file.
    quint32 modo = S_IFREG | 0644;
    // Sizes the headers claim, when they lie.
    qint64 tamanhoDeclarado = -1;
    // Flips one bit of the checksum while the data stays whole, so only a reader that computes the
    // CRC can notice.
    bool crcErrado = false;
};

// Callers name T explicitly because it fixes the field's width: a bare literal such as 20 would
// deduce int and write four bytes instead of two, shifting the fields after it.
template <typename T> void poe(QByteArray& b, T v) {
    char buf[sizeof(T)];
    qToLittleEndian(v, buf);
    b.append(buf, sizeof(T));
}

// A ZIP of stored members written byte by byte: any name, mode or size can be told.
QByteArray zipCru(const std::vector<Membro>& membros) {
    QByteArray corpo, central;
    for (const Membro& m : membros) {
        // The seed supplies the initial inversion of the ZIP checksum and the ~ the final one.
        quint32 crc = ~compressao::CalculaCRC32(m.dados, 0xFFFFFFFFu);
        if (m.crcErrado)
            crc ^= 1;
        const quint32 tamanho =
            m.tamanhoDeclarado >= 0 ? quint32(m.tamanhoDeclarado) : quint32(m.dados.size());
        // Taken before the local header is appended, so it points at that header. With a first
        // member named ZORV.FDB holding n bytes, the second starts at 30 + 8 + n.
        const quint32 deslocamento = quint32(corpo.size());
        // These 26 bytes have the same layout in the local and the central header, so both copies
        // always agree, even on a wrong checksum. Stored data has equal compressed and
        // uncompressed sizes.
        auto comum = [&](QByteArray& b) {
            poe<quint16>(b, 20);     // version needed
            poe<quint16>(b, 0x0800); // UTF-8 names
            poe<quint16>(b, 0);      // stored
            poe<quint16>(b, 0);      // time
            poe<quint16>(b, 0x21);   // date
            poe<quint32>(b, crc);
            poe<quint32>(b, m.tamanhoDeclarado >= 0 ? tamanho : quint32(m.dados.size()));
            poe<quint32>(b, tamanho);
            poe<quint16>(b, quint16(m.nome.size()));
            poe<quint16>(b, 0); // extra
        };
        poe<quint32>(corpo, 0x04034b50);
        comum(corpo);
        corpo += m.nome;
        corpo += m.dados;

        poe<quint32>(central, 0x02014b50);
        // Host 3 in the high byte makes the upper half of the external attributes a Unix mode;
        // with another host the mode written below could be ignored.
        poe<quint16>(central, (3 << 8) | 20); // made on Unix
        comum(central);
        poe<quint16>(central, 0); // comment
        poe<quint16>(central, 0); // disk
        poe<quint16>(central, 0); // internal attributes
        // S_IFLNK | 0777 is 0xA1FF and becomes 0xA1FF0000 here.
        poe<quint32>(central, m.modo << 16);
        poe<quint32>(central, deslocamento);
        central += m.nome;
    }
    QByteArray r = corpo + central;
    // The end record closes the archive and locates the central directory, which begins where the
    // bodies end. With no members it is the whole archive, 22 bytes. The two counts are 16 bits
    // wide, enough for the 10,001 members used below.
    poe<quint32>(r, 0x06054b50);
    poe<quint16>(r, 0);
    poe<quint16>(r, 0);
    poe<quint16>(r, quint16(membros.size()));
    poe<quint16>(r, quint16(membros.size()));
    poe<quint32>(r, quint32(central.size()));
    poe<quint32>(r, quint32(corpo.size()));
    poe<quint16>(r, 0);
    return r;
}

class RestauracaoHostil : public CopiaFixture {
protected:
    // Every file and folder under the home folder but the staging folder, with its hash.
    QStringList retrato() const {
        const QString temporaria = QDir(folders::tempFolder()).absolutePath();
        QStringList r;
        QDirIterator it(m_home->path(),
                        QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            const QString caminho = f.absoluteFilePath();
            // The input folder is skipped too, since the test rewrites copia.cmp there between
            // snapshots.
            if (caminho.startsWith(m_entrada) || caminho.startsWith(temporaria))
                continue;
            // A folder adds only its path, so even an empty new one shows; a file also adds its
            // SHA-1, so changed contents show under an unchanged name.
            r << caminho + u' ' +
                     (f.isDir() ? QString()
                                : QString::fromLatin1(
                                      QCryptographicHash::hash(bytesDe(caminho), QCryptographicHash::Sha1)
                                          .toHex()));
        }
        // The iterator promises no order, and the snapshots are compared as lists.
        r.sort();
        return r;
    }
    // Must be set before retrato is called: every path starts with an empty string, so the
    // snapshot would be empty and the comparison would prove nothing.
    QString m_entrada;
};

} // namespace local_RestauracaoArquivosHostisTest
using namespace local_RestauracaoArquivosHostisTest;

TEST_F(RestauracaoHostil, CadaArquivoForjadoRecusadoComSuaCausa) {
    TZorv& z = incluiComLinhas(kCpfTitulo);
    // Closed before their bytes are read, so the archives carry files with no open connection.
    TServicoBancos::EmUso().FechaBancos();
    const QByteArray bytesCatalogo = bytesDe(catalogo());
    const QByteArray declaracao = bytesDe(arquivoDe(z));
    const QByteArray nomeDeclaracao = QFileInfo(arquivoDe(z)).fileName().toLatin1();
    const QByteArray outra = "ZORV2013123456789012345.FDB";
    const Membro cat{"ZORV.FDB", bytesCatalogo};

    std::vector<Membro> muitos;
    // The numbers differ and keep 15 digits, so neither a repeated nor a malformed name gives a
    // reason for refusal before the count does.
    for (int i = 0; i < 10001; ++i)
        muitos.push_back({"ZORV2013" + QByteArray::number(100000000000000LL + i) + ".FDB", {}});
    const QByteArray valido = zipCru({cat, {nomeDeclaracao, declaracao}});

    m_entrada = QDir(m_home->path()).filePath(QStringLiteral("entrada"));
    QDir().mkpath(m_entrada);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QByteArray causa;    // a part of the expected cause
        bool propria = true; // false: shares the cause of the case before
    };
    // A case that shares its cause must follow the one it shares with, because the earlier one
    // checks that its cause is new. The name with non-ASCII digits is split in two literals, as a
    // hex escape would otherwise swallow the digits after it.
    const std::vector<Caso> casos = {
        {"zip-slip", zipCru({cat, {"../" + outra, "x"}}), "nome não aceito: ../ZORV2013"},
        {"zip-slip deep", zipCru({cat, {"a/../../../" + outra, "x"}}), "nome não aceito: a/../../../"},
        {"zip-slip backslash", zipCru({cat, {"..\\" + outra, "x"}}), "nome não aceito: ..\\"},
        {"absolute", zipCru({cat, {"/tmp/" + outra, "x"}}), "nome não aceito: /tmp/"},
        {"drive letter", zipCru({cat, {"C:\\" + outra, "x"}}), "nome não aceito: C:\\"},
        {"symlink", zipCru({cat, {outra, "/etc/passwd", S_IFLNK | 0777}}), "que não é um arquivo comum"},
        {"fifo", zipCru({cat, {nomeDeclaracao, {}, S_IFIFO | 0644}}), "não é um arquivo comum"},
        {"folder entry", zipCru({cat, {outra + "/", {}, S_IFDIR | 0755}}), "nome não aceito: ZORV2013"},
        {"foreign name", zipCru({cat, {"leiame.txt", "x"}}), "nome não aceito: leiame.txt"},
        {"non-ASCII digits",
         zipCru({cat,
                 {"ZORV2013\xd9\xa1\xd9\xa2"
                  "3456789012345.FDB",
                  "x"}}),
         "nome não aceito: ZORV2013\xd9\xa1"},
        {"case twin", zipCru({cat, {"zorv.fdb", "x"}}), "nome zorv.fdb repetido"},
        {"same name twice", zipCru({cat, {nomeDeclaracao, declaracao}, {nomeDeclaracao, declaracao}}),
         "dois arquivos de mesmo nome"},
        {"beyond free space", valido, "Não há espaço livre suficiente"},
        {"truncated", valido.left(valido.size() / 2), "está incompleto ou danificado"},
        {"not an archive", QByteArray("RELATORIO DE TESTE\r\n").repeated(50),
         "não é uma cópia de segurança gravada"},
        {"empty file", QByteArray(), "vazio"},
        {"archive of nothing", zipCru({}), "vazio", false},
        {"10,001 members", zipCru(muitos), "arquivos demais"},
        {"damaged member", zipCru({cat, {nomeDeclaracao, declaracao, S_IFREG | 0644, -1, true}}),
         "conteúdo de " + nomeDeclaracao + " na cópia está danificado"},
        {"not a database", zipCru({{"ZORV.FDB", QByteArray("SELECT 1;\n").repeated(2000)}}),
         "ZORV.FDB da cópia está danificado ou não é um banco de dados"},
        {"declaration without catalogue", zipCru({{nomeDeclaracao, declaracao}}),
         "não é uma cópia de segurança do banco de dados"},
        {"catalogue without its declaration", zipCru({cat}), "não contém o arquivo"},
    };

    // Clears the hook even when an ASSERT leaves the test early; the hook refers to local
    // variables and must not outlive them.
    struct DevolveDisco {
        ~DevolveDisco() { compressao::TCompressao::SetaEspacoLivre({}); }
    } devolve;
    const auto antes = retrato();
    QSet<QString> causas;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = QDir(m_entrada).filePath(QStringLiteral("copia.cmp"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.bytes);
        f.close();

        // The disk is as small as the staging folder's check needs for the case.
        const bool discoPequeno = QByteArray(caso.nome) == "beyond free space";
        // One byte short of the two files together: sizes of 1,000 and 500 would leave 1,499. The
        // other cases see 1 TiB, so lack of space cannot hide their own cause.
        compressao::TCompressao::SetaEspacoLivre([&](const QString&) -> qint64 {
            return discoPequeno ? bytesCatalogo.size() + declaracao.size() - 1 : qint64(1) << 40;
        });
        TRestauracaoCopia restauracao(CompactadorPadrao());
        restauracao.Origem = arquivo;
        EXPECT_FALSE(restauracao.Expande({}));
        EXPECT_TRUE(restauracao.Causa.contains(QString::fromUtf8(caso.causa)))
            << restauracao.Causa.toStdString();
        EXPECT_FALSE(restauracao.TextoErro().isEmpty());
        if (caso.propria) {
            EXPECT_FALSE(causas.contains(restauracao.Causa)) << restauracao.Causa.toStdString();
        }
        // Inserted for shared causes as well, so later cases are compared with them too.
        causas.insert(restauracao.Causa);
        EXPECT_EQ(QDir(folders::tempFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{});
        EXPECT_EQ(retrato(), antes);
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    }
    // Nothing reached the data folder's parents either.
    EXPECT_FALSE(QFileInfo::exists(QDir(folders::dataFolder()).filePath("../" + QString::fromLatin1(outra))));
    // The absolute name would land here, beyond the home folder that retrato walks.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/") + QString::fromLatin1(outra)));
}
