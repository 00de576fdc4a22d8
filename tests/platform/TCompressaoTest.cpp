/*
 * Exercises TCompressao on real files in a temporary folder, checking both what each call returns
 * and what it leaves on disk. The fixture writes three sample files and keeps their bytes; a test
 * queues them with AdicionaArquivo, packs them with Comprimir, expands them with Descomprimir, and
 * compares names, contents and leftovers. Archives with unusual entries are built directly with
 * libzip by criaZip, and two tests then patch header bytes in place. A run that is cancelled,
 * fails or throws from its progress callback has to leave the target as it was. The last test
 * replaces the clock, so progress is counted instead of timed.
 */
#include "platform/compressao/TCompressao.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

using namespace zorv;
using namespace zorv::compressao;

namespace local_TCompressaoTest {

// One name without digits, one with 2013 plus 15 digits and one with 2013 plus 18. The order
// counts: member lists are compared with this list position by position.
const QStringList kNomes = {"Zorv.FDB", "ZORV2013123456789012345.FDB", "ZORV2013123456789012345678.FDB"};

// The fixed seed gives the same bytes on every run. Values stay within 0 to 15, so each byte
// carries four bits of information and deflate can bring the samples close to half their size,
// well under the three quarters that the round-trip test allows.
QByteArray bytesAleatorios(qsizetype n, quint32 semente) {
    QRandomGenerator g(semente);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(g.bounded(16)); // compressible, but not trivially
    return b;
}

// WriteOnly truncates, so an existing file is replaced whole. An ASSERT that fails here leaves
// only this helper; the calling test records the failure and carries on.
void grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(dados), dados.size());
}

// A missing file and an empty one both give an empty array, so tests about absence ask
// QFile::exists instead. Folders cannot be opened this way and also come back empty.
QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden and system entries are included so that a leftover dot file or a dangling link cannot go
// unnoticed. Only the folder's own level is listed.
QStringList entradas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Every file under a folder with its hash: shows anything written outside.
QMap<QString, QByteArray> retrato(const QString& raiz) {
    // Keyed by full path, so two snapshots compare equal whatever order the iterator walks in.
    // Folders are entered too, with the hash of no bytes, which makes a newly created folder show
    // up as an extra key.
    QMap<QString, QByteArray> r;
    QDirIterator it(raiz, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        r.insert(p, QCryptographicHash::hash(leArquivo(p), QCryptographicHash::Sha1));
    }
    return r;
}

// Names come in archive order. An archive that cannot be opened gives an empty list, which then
// fails the caller's comparison.
QStringList membros(const QString& arquivo) {
    QStringList nomes;
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return nomes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Frees the handle without writing; nothing was changed, so there is nothing to save.
    zip_discard(z);
    return nomes;
}

// The name goes to libzip as it stands, so a test can put folder parts, a trailing slash or a line
// break into it.
struct Entrada {
    QByteArray nome;
    QByteArray dados;
    zip_uint32_t modoUnix = 0; // 0: libzip's default
};

// Writes an archive with exactly these entries, replacing an earlier file of that name. Nothing
// reaches the disk before zip_close, so its result has to be checked as well.
void criaZip(const QString& caminho, const std::vector<Entrada>& itens) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const Entrada& e : itens) {
        // The last argument, 0, means libzip neither copies nor frees the buffer. It reads the
        // bytes during zip_close, so itens has to stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, e.dados.constData(), zip_uint64_t(e.dados.size()), 0);
        const zip_int64_t i = zip_file_add(z, e.nome.constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.nome.constData() << ": " << zip_strerror(z);
        // Unix systems keep the file mode in the upper 16 bits of the external attributes. S_IFLNK
        // | 0777 is 0xA1FF, stored as 0xA1FF0000, which marks the entry as a symbolic link.
        if (e.modoUnix)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, e.modoUnix << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Each test gets a fresh object and so its own folder tree. The root starts with just two entries,
// origem and dados, and tests that count or list the root depend on that.
class Compressao : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_raiz.isValid());
        QDir(m_raiz.path()).mkpath("origem");
        QDir(m_raiz.path()).mkpath("dados/TEMP/staging");
        for (int i = 0; i < kNomes.size(); ++i) {
            // Sizes run 200000, 201000, 202000 with seeds 1, 2, 3. No two samples are alike, so
            // members swapped or mixed up would be noticed.
            m_conteudos << bytesAleatorios(200000 + i * 1000, quint32(i + 1));
            grava(origem(kNomes[i]), m_conteudos.last());
        }
    }
    // Without a name this is the folder itself, which one test uses to try adding a folder.
    QString origem(const QString& nome = {}) const { return m_raiz.path() + "/origem/" + nome; }
    QString staging() const { return m_raiz.path() + "/dados/TEMP/staging"; }
    QString alvo() const { return m_raiz.path() + "/CopSeg.cmp"; }
    // Needs a queue that holds none of these names, because a bare name already queued is refused.
    void adicionaTodos(TCompressao& c) {
        for (const QString& n : kNomes)
            ASSERT_TRUE(c.AdicionaArquivo(origem(n))) << c.Causa().toStdString();
    }

    // Deletes the whole tree when the fixture is destroyed.
    QTemporaryDir m_raiz;
    // Same index as kNomes: m_conteudos[i] holds the bytes first written to origem(kNomes[i]).
    QList<QByteArray> m_conteudos;
};

} // namespace local_TCompressaoTest
using namespace local_TCompressaoTest;

TEST_F(Compressao, IdaEVoltaGuardaNomesOrdemEBytes) {
    TCompressao c;
    c.CancelarCompressao(); // nothing runs: no effect on the next call
    adicionaTodos(c);
    QList<int> relatorios;
    ASSERT_EQ(c.Comprimir(alvo(), [&](int p) { relatorios << p; }), Concluido) << c.Causa().toStdString();
    // A successful run empties the queue, so the same object can be used for the next archive.
    EXPECT_TRUE(c.Arquivos().isEmpty());
    EXPECT_FALSE(QFile::exists(alvo() + ".tmp"));
    EXPECT_EQ(membros(alvo()), kNomes);
    ASSERT_FALSE(relatorios.isEmpty());
    EXPECT_EQ(relatorios.first(), 0);
    EXPECT_EQ(relatorios.last(), 100);
    // Repeated values are allowed, a step back is not: 0, 12, 12, 100 passes and 0, 12, 11, 100
    // fails.
    EXPECT_TRUE(std::is_sorted(relatorios.begin(), relatorios.end()));
    // Deflated, not stored: the samples compress well.
    EXPECT_LT(QFileInfo(alvo()).size(), (m_conteudos[0] + m_conteudos[1] + m_conteudos[2]).size() * 3 / 4);

    relatorios.clear();
    ASSERT_EQ(c.Descomprimir(alvo(), staging(), [&](int p) { relatorios << p; }), Concluido)
        << c.Causa().toStdString();
    // Both lists are sorted because a folder listing follows its own order, not that of the
    // archive.
    QStringList expandidos = entradas(staging()), esperados = kNomes;
    expandidos.sort();
    esperados.sort();
    EXPECT_EQ(expandidos, esperados);
    for (int i = 0; i < kNomes.size(); ++i)
        EXPECT_EQ(leArquivo(staging() + "/" + kNomes[i]), m_conteudos[i]) << kNomes[i].toStdString();
    EXPECT_EQ(relatorios.last(), 100);

    // A second archive replaces the first under the same name.
    ASSERT_TRUE(c.AdicionaArquivo(origem(kNomes[0])));
    // The member list must hold this single name; adding to the earlier archive would leave the
    // other two in it.
    ASSERT_EQ(c.Comprimir(alvo()), Concluido);
    EXPECT_EQ(membros(alvo()), QStringList{kNomes[0]});
}

// Runs three ways of breaking off at the first progress report. Where no archive existed none may
// appear, and where one existed its bytes must stay the same.
TEST_F(Compressao, CancelarOuFalharNaoDeixaTmpNemTocaArquivoAnterior) {
    struct Caso {
        const char* nome;
        bool anterior;
        bool lanca;
    };
    for (const Caso& caso :
         {Caso{"cancel, no earlier archive", false, false},
          Caso{"cancel over an earlier archive", true, false}, Caso{"callback throws", true, true}}) {
        SCOPED_TRACE(caso.nome);
        // The passes share one root folder, so an archive left by the pass before would upset the
        // next one's starting state.
        QFile::remove(alvo());
        const QByteArray antigo = "archive written earlier";
        if (caso.anterior)
            grava(alvo(), antigo);
        TCompressao c;
        adicionaTodos(c);
        int chamadas = 0;
        // Acts on the very first report. After a cancel, chamadas must still be 1, which shows
        // that no further report follows the request.
        auto progresso = [&](int) {
            ++chamadas;
            if (caso.lanca)
                throw std::runtime_error("aborted");
            c.CancelarCompressao();
        };
        if (caso.lanca) {
            // The exception has to travel through Comprimir to the caller, and the checks below
            // still expect the temporary file to be gone.
            EXPECT_THROW(c.Comprimir(alvo(), progresso), std::runtime_error);
        } else {
            EXPECT_EQ(c.Comprimir(alvo(), progresso), Cancelado);
            EXPECT_EQ(chamadas, 1);
        }
        EXPECT_FALSE(QFile::exists(alvo() + ".tmp"));
        EXPECT_EQ(QFile::exists(alvo()), caso.anterior);
        if (caso.anterior) {
            EXPECT_EQ(leArquivo(alvo()), antigo);
        }
        // Nothing of libzip's own temporary files stays either.
        EXPECT_EQ(entradas(m_raiz.path()).size(), caso.anterior ? 3 : 2)
            << entradas(m_raiz.path()).join(' ').toStdString();
    }
}

// The archive is read back before it takes the place of the earlier one:
// one that does not hold what the files hold (here a file that grew after
// it was copied) never replaces it.
TEST_F(Compressao, CopiaQueNaoConfereNaoSubstituiAAnterior) {
    const QByteArray antigo = "archive written earlier";
    grava(alvo(), antigo);
    TCompressao c;
    adicionaTodos(c);
    bool mudou = false;
    const Resultado r = c.Comprimir(alvo(), [&](int p) {
        // Lets the append happen once, at the first report of 60 or more. Below 60 the exchange is
        // not evaluated and mudou stays false; at 60 it returns the old false and sets true; every
        // later report gets true and leaves.
        if (p < 60 || std::exchange(mudou, true))
            return;
        QFile f(origem(kNomes[0]));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    });
    // Without this check, a run that never reached 60 would be judged although no file had
    // changed.
    ASSERT_TRUE(mudou);
    EXPECT_EQ(r, Falhou);
    EXPECT_TRUE(c.Causa().contains(QStringLiteral("não confere com os arquivos copiados")))
        << c.Causa().toStdString();
    EXPECT_TRUE(c.Causa().contains(kNomes[0])) << c.Causa().toStdString();
    EXPECT_EQ(leArquivo(alvo()), antigo);
    // Comparing the full listing rules out a leftover temporary file under whatever name.
    EXPECT_EQ(entradas(m_raiz.path()), (QStringList{"CopSeg.cmp", "dados", "origem"}));

    // Read back whole, the same files make the archive.
    adicionaTodos(c);
    // The second adicionaTodos can succeed only if the failed run emptied the queue too. The first
    // file still has its extra byte, but it no longer changes during the run, so reading back
    // agrees.
    ASSERT_EQ(c.Comprimir(alvo()), Concluido) << c.Causa().toStdString();
    EXPECT_EQ(membros(alvo()), kNomes);
}

// One object goes through a chain of failures, so each of them must also leave it usable for the
// next call.
TEST_F(Compressao, FalhasTrazemSuaCausa) {
    TCompressao c;
    EXPECT_FALSE(c.AdicionaArquivo(origem("ZORV2013000000000000000.FDB")));
    EXPECT_TRUE(c.Causa().contains("ZORV2013000000000000000.FDB"));
    EXPECT_FALSE(c.AdicionaArquivo(origem())); // a folder
    ASSERT_TRUE(c.AdicionaArquivo(origem(kNomes[0])));
    EXPECT_FALSE(c.AdicionaArquivo(origem(kNomes[0]))); // the same bare name twice
    // The refused attempts must leave no trace in the queue: one accepted file, one entry.
    EXPECT_EQ(c.Arquivos().size(), 1);

    // Neither nao nor nao/existe is there. The call must fail and name the path in its cause, and
    // must not create the missing folders.
    const QString semPasta = m_raiz.path() + "/nao/existe/CopSeg.cmp";
    EXPECT_EQ(c.Comprimir(semPasta), Falhou);
    EXPECT_TRUE(c.Causa().contains("nao/existe")) << c.Causa().toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_raiz.path() + "/nao"));

    // A file that vanished after it was added.
    ASSERT_TRUE(c.AdicionaArquivo(origem(kNomes[1])));
    // Adding a file checks that it exists, so it is removed only afterwards; that way the failure
    // arises inside Comprimir.
    QFile::remove(origem(kNomes[1]));
    EXPECT_EQ(c.Comprimir(alvo()), Falhou);
    EXPECT_FALSE(c.Causa().isEmpty());
    EXPECT_FALSE(QFile::exists(alvo()));
    EXPECT_FALSE(QFile::exists(alvo() + ".tmp"));

    EXPECT_EQ(c.Descomprimir(m_raiz.path() + "/nada.cmp", staging()), Falhou);
    EXPECT_FALSE(c.Causa().isEmpty());
}

// Accepted names are the plain one and the one with 2013 plus 15 or 18 digits, in upper or lower
// case. Whatever passes here has no folder part, so it can only name a file directly inside the
// target folder.
TEST(CompressaoNomes, SoNomesDeBancoSemCaminho) {
    for (const char* bom : {"ZORV.FDB", "zorv.fdb", "Zorv.FDB", "ZORV2013123456789012345.FDB",
                            "zorv2013123456789012345678.fdb"})
        EXPECT_TRUE(TCompressao::NomeMembroAceito(bom)) << bom;
    // Several of these miss by one detail: 14 or 16 digits instead of 15, or 2012 for 2013. The
    // name with Arabic-Indic digits has the right length, so only a rule limited to ASCII digits
    // refuses it. The trailing line breaks matter because a regular expression's $ also matches
    // just before a final one.
    for (const char* ruim :
         {"../ZORV.FDB", "/tmp/ZORV.FDB", "a/ZORV.FDB", "a\\ZORV.FDB", "ZORV.FDB/", "ZORV.FDB.exe", "x.FDB",
          "ZORV2012123456789012345.FDB", "ZORV201312345678901234.FDB", "ZORV20131234567890123456.FDB",
          "ZORV2013\u0661\u0662\u0663456789012345.FDB", "", "..", "ZORV.FDB\n",
          "ZORV2013123456789012345.FDB\n"})
        EXPECT_FALSE(TCompressao::NomeMembroAceito(QString::fromUtf8(ruim))) << ruim;
}

TEST_F(Compressao, ArquivoHostilRecusadoPorInteiroSemEscreverNada) {
    // Stands first in all the cases but the last, so an expansion that wrote members while still
    // checking them would leave this one behind.
    const Entrada valido{"ZORV.FDB", "good catalogue"};
    std::vector<Entrada> muitos;
    // The <= gives one entry more than MaximoMembros. Numbers from 100000000000000 upwards have 15
    // digits, so each name is well formed and the count alone is wrong.
    for (int i = 0; i <= TCompressao::MaximoMembros; ++i)
        muitos.push_back({QByteArray("ZORV2013") + QByteArray::number(100000000000000LL + i) + ".FDB", {}});
    struct Caso {
        const char* nome;
        std::vector<Entrada> itens;
    };
    // Each archive breaks one rule. ZORV.FDB and zorv.fdb would be the same file on a file system
    // that ignores case. The 5000 equal bytes deflate to very few, so only their expanded size
    // shows that they pass the limit of 4096 set below.
    const std::vector<Caso> casos = {
        {"parent folder", {valido, {"../ZORV2013123456789012345.FDB", "x"}}},
        {"absolute path", {valido, {"/tmp/ZORV2013123456789012345.FDB", "x"}}},
        {"subfolder", {valido, {"a/ZORV2013123456789012345.FDB", "x"}}},
        {"other name", {valido, {"zorv-intruso.txt", "x"}}},
        {"link", {valido, {"ZORV2013123456789012345.FDB", "/etc/passwd", S_IFLNK | 0777}}},
        {"folder entry", {valido, {"ZORV2013123456789012345.FDB/", {}}}},
        {"names differing in case", {valido, {"zorv.fdb", "other"}}},
        {"name ending in a line break", {valido, {"ZORV2013123456789012345.FDB\n", "x"}}},
        {"above the size cap", {valido, {"ZORV2013123456789012345.FDB", QByteArray(5000, 'z')}}},
        {"too many members", muitos},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = m_raiz.path() + "/hostil.cmp";
        criaZip(arquivo, caso.itens);
        // Taken after the archive is written, so the archive belongs to both snapshots and only
        // what Descomprimir does can make them differ.
        const auto antes = retrato(m_raiz.path());
        TCompressao c;
        c.SetaTamanhoMaximo(4096);
        EXPECT_EQ(c.Descomprimir(arquivo, staging()), Falhou);
        EXPECT_FALSE(c.Causa().isEmpty());
        EXPECT_TRUE(entradas(staging()).isEmpty()) << entradas(staging()).join(' ').toStdString();
        // Covers the whole root and not just the staging folder: a member with ../ in its name
        // would land one level up, in dados/TEMP.
        EXPECT_EQ(retrato(m_raiz.path()), antes);
        // The system's temporary folder is shared: look only for the names tried.
        for (const Entrada& e : caso.itens) {
            // Reduces the entry to its bare name. An entry ending in a slash has none, and the
            // empty result is skipped, since it would otherwise point at the temporary folder
            // itself, which exists.
            const QString nome = QFileInfo(e.nome).fileName();
            EXPECT_TRUE(nome.isEmpty() || !QFileInfo::exists(QDir::temp().filePath(nome)))
                << e.nome.constData();
        }
        QFile::remove(arquivo);
    }
}

TEST_F(Compressao, ExpansaoInterrompidaDeixaStagingVazio) {
    TCompressao c;
    adicionaTodos(c);
    // This one archive serves all the expansions below; none of them may alter it.
    ASSERT_EQ(c.Comprimir(alvo()), Concluido);

    // A folder with something in it is not a staging folder.
    grava(staging() + "/resto", "x");
    EXPECT_EQ(c.Descomprimir(alvo(), staging()), Falhou);
    // The refusal must also leave the file that was already there alone.
    EXPECT_EQ(entradas(staging()), QStringList{"resto"});
    QFile::remove(staging() + "/resto");

    int chamadas = 0;
    EXPECT_EQ(c.Descomprimir(alvo(), staging(),
                             [&](int p) {
                                 // Reports of 0 are not counted, because the && stops before the
                                 // increment. The cancel therefore comes at the second report
                                 // above 0, when the expansion is under way.
                                 if (p > 0 && ++chamadas == 2)
                                     c.CancelarCompressao();
                             }),
              Cancelado);
    EXPECT_TRUE(entradas(staging()).isEmpty());

    // An exception must undo the expansion as a cancel does, and still reach the caller.
    EXPECT_THROW(c.Descomprimir(alvo(), staging(),
                                [&](int p) {
                                    if (p > 50)
                                        throw std::runtime_error("aborted");
                                }),
                 std::runtime_error);
    EXPECT_TRUE(entradas(staging()).isEmpty());
}

// The recorded archive has a single member, whose name does not matter: qualquer.txt comes out as
// declar.txt, replacing the older text.
TEST_F(Compressao, DeclaracaoGravadaViraDeclarTxt) {
    const QString pasta = m_raiz.path() + "/dados";
    const QByteArray texto = bytesAleatorios(300000, 9);
    const QString gravada = m_raiz.path() + "/antiga.zrv";

    criaZip(gravada, {{"qualquer.txt", texto}});
    TCompressao c;
    grava(pasta + "/declar.txt", "older text");
    ASSERT_EQ(c.DescomprimirZorv(gravada, pasta), Concluido) << c.Causa().toStdString();
    EXPECT_EQ(leArquivo(pasta + "/declar.txt"), texto);

    EXPECT_EQ(c.DescomprimirZorv(gravada, pasta, [&](int) { c.CancelarCompressao(); }), Cancelado);
    EXPECT_EQ(leArquivo(pasta + "/declar.txt"), texto);
    // A cancelled run must leave declar.txt whole, with no partial copy beside it.
    EXPECT_FALSE(QFile::exists(pasta + "/declar.txt.tmp"));

    // With two members there is no telling which is the declaration, and a link holds a path
    // instead of text. Neither content equals texto, so a write to declar.txt would show in the
    // comparison below.
    for (const auto& itens : {std::vector<Entrada>{{"a.txt", "a"}, {"b.txt", "b"}},
                              std::vector<Entrada>{{"a.txt", "/etc/passwd", S_IFLNK | 0777}}}) {
        criaZip(gravada, itens);
        EXPECT_NE(c.DescomprimirZorv(gravada, pasta), Concluido);
        EXPECT_EQ(leArquivo(pasta + "/declar.txt"), texto);
    }
    EXPECT_NE(c.DescomprimirZorv(origem(kNomes[0]), pasta), Concluido); // not an archive
}

// The checksum of an empty member is the one libzip does not check: a member
// that says it holds no bytes but carries another's checksum was damaged
// (its bytes cut off), and the whole archive is refused with that cause.
TEST_F(Compressao, MembroVazioComOutraSomaRecusado) {
    const QString arquivo = m_raiz.path() + "/vazio.cmp";
    const QString pasta = m_raiz.path() + "/dados";
    // Both ways of expanding must notice the damage. The backup case puts an intact member first,
    // which must not stay in the staging folder either.
    for (const bool declaracao : {false, true}) {
        SCOPED_TRACE(declaracao ? "recorded declaration" : "backup");
        const QByteArray nome = declaracao ? "declar.txt" : "ZORV2013123456789012345.FDB";
        if (declaracao)
            criaZip(arquivo, {{nome, {}}});
        else
            criaZip(arquivo, {{"ZORV.FDB", "catalogue"}, {nome, {}}});
        QByteArray bytes = leArquivo(arquivo);
        // The member's checksum in its local and central headers.
        int trocados = 0;
        for (const QByteArray& assinatura : {QByteArray("PK\x03\x04"), QByteArray("PK\x01\x02")}) {
            // Offsets fixed by the ZIP format: in a local header the checksum is at byte 14 and
            // the name at 30, in a central one at 16 and 46.
            const qsizetype crc = assinatura == "PK\x03\x04" ? 14 : 16;
            const qsizetype nomeEm = assinatura == "PK\x03\x04" ? 30 : 46;
            for (qsizetype i = bytes.indexOf(assinatura); i >= 0; i = bytes.indexOf(assinatura, i + 1)) {
                // Skips headers of the other member, and a signature that happens to occur
                // elsewhere in the file.
                if (bytes.mid(i + nomeEm, nome.size()) != nome)
                    continue;
                // The CRC-32 of no bytes is zero, so this also confirms that the offset points at
                // the checksum before it is overwritten.
                ASSERT_EQ(bytes.mid(i + crc, 4), QByteArray(4, '\0'));
                // Any value but zero contradicts an empty member. The length stays at four bytes,
                // so no other offset in the archive moves.
                bytes.replace(i + crc, 4, QByteArray("\x1b\xdf\x05\xa5", 4));
                ++trocados;
            }
        }
        // One local and one central header. Changing both keeps them in agreement, which leaves
        // the clash with the empty content as the only thing wrong.
        ASSERT_EQ(trocados, 2);
        grava(arquivo, bytes);
        TCompressao c;
        if (declaracao) {
            EXPECT_EQ(c.DescomprimirZorv(arquivo, pasta), Falhou);
            EXPECT_FALSE(QFile::exists(pasta + "/declar.txt"));
        } else {
            EXPECT_EQ(c.Descomprimir(arquivo, staging()), Falhou);
            EXPECT_TRUE(entradas(staging()).isEmpty());
        }
        EXPECT_TRUE(
            c.Causa().contains("O conteúdo de " + QString::fromLatin1(nome) + " na cópia está danificado"))
            << c.Causa().toStdString();
    }
}

// Nor does libzip hold an inflated member to its declared size: a member
// whose bytes end before the size its headers give is refused as damaged.
TEST_F(Compressao, MembroMaisCurtoQueODeclaradoRecusado) {
    const QString arquivo = m_raiz.path() + "/curto.cmp";
    const QString pasta = m_raiz.path() + "/dados";
    // Nine bytes repeated 40 times make 360, which deflate shortens considerably.
    const QByteArray dados = QByteArray("abcabcabc").repeated(40);
    for (const bool declaracao : {false, true}) {
        SCOPED_TRACE(declaracao ? "recorded declaration" : "backup");
        const QByteArray nome = declaracao ? "declar.txt" : "ZORV2013123456789012345.FDB";
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(z, nullptr);
        zip_source_t* s = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        // Deflate data marks its own end, so inflating stops after 360 bytes whatever size the
        // headers declare.
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
        ASSERT_EQ(zip_close(z), 0);
        // The uncompressed size in the local and central headers, a few bytes more.
        QByteArray bytes = leArquivo(arquivo);
        int trocados = 0;
        // The uncompressed size is at byte 22 of a local header and 24 of a central one. There is
        // a single member, so the first match of each signature is enough.
        for (const auto& [assinatura, campo] :
             {std::pair{QByteArray("PK\x03\x04"), 22}, {QByteArray("PK\x01\x02"), 24}}) {
            const qsizetype at = bytes.indexOf(assinatura);
            ASSERT_GE(at, 0);
            ASSERT_EQ(qFromLittleEndian<quint32>(bytes.constData() + at + campo), quint32(dados.size()));
            char tamanho[4];
            // ZIP numbers are little-endian on every machine. Here 360 becomes 365, five more
            // bytes than the data can give.
            qToLittleEndian<quint32>(quint32(dados.size() + 5), tamanho);
            bytes.replace(at + campo, 4, QByteArray(tamanho, 4));
            ++trocados;
        }
        ASSERT_EQ(trocados, 2);
        grava(arquivo, bytes);
        TCompressao c;
        if (declaracao) {
            EXPECT_EQ(c.DescomprimirZorv(arquivo, pasta), Falhou);
            EXPECT_FALSE(QFile::exists(pasta + "/declar.txt"));
            EXPECT_FALSE(QFile::exists(pasta + "/declar.txt.tmp"));
        } else {
            EXPECT_EQ(c.Descomprimir(arquivo, staging()), Falhou);
            EXPECT_TRUE(entradas(staging()).isEmpty());
        }
        EXPECT_TRUE(
            c.Causa().contains("O conteúdo de " + QString::fromLatin1(nome) + " na cópia está danificado"))
            << c.Causa().toStdString();
    }
}

// The registered function is shared state outside the test. It refers to the local visto, so it
// has to be cleared before the test returns or it would outlive that variable.
TEST(CompressaoGauge, RegistraOGaugeDaTransmissao) {
    int visto = -1;
    SetaGaugeTransmissao([&](int p) { visto = p; });
    ASSERT_TRUE(GaugeTransmissao());
    GaugeTransmissao()(42);
    EXPECT_EQ(visto, 42);
    SetaGaugeTransmissao({});
    EXPECT_FALSE(GaugeTransmissao());
}

// Progress keeps a window alive, counted in blocks instead of time: every
// block written asks for a cancel and reads the clock once, and every report
// reads it once, so blocks = reads - reports.
struct Contagem {
    int relatos = 0;
    int leituras = 0;
    int blocos() const { return leituras - relatos; }
};

// Packs the files under a clock that moves only when read, by passoDoRelogio each time. The clock
// and the callback refer to local variables, so the TCompressao that holds them stays inside this
// function.
Contagem comprime(const QStringList& nomes, const QString& destino, qint64 passoDoRelogio) {
    TCompressao c;
    Contagem k;
    qint64 agora = 0;
    c.SetaRelogio([&] {
        ++k.leituras;
        // Returns the time after the step. With a step of one interval, each reading is a full
        // interval later than the one before; with 0, time never passes.
        return agora += passoDoRelogio;
    });
    for (const QString& n : nomes)
        EXPECT_TRUE(c.AdicionaArquivo(n));
    EXPECT_EQ(c.Comprimir(destino, [&](int) { ++k.relatos; }), Concluido);
    return k;
}

TEST(CompressaoProgresso, BlocoAtrasadoRelataECancelamentoParaNoBlocoSeguinte) {
    QTemporaryDir raiz;
    // Four files of 2 MiB make 8 MiB, so blocks of at most 64 KiB mean at least 128 of them.
    const qsizetype tamanho = 2 * 1024 * 1024;
    const QByteArray bloco = bytesAleatorios(tamanho, 7);
    QStringList nomes;
    for (int i = 0; i < 4; ++i) {
        // Thirteen digits after 2013 plus a two-digit number from 10 to 13 make the 15 digits a
        // name needs.
        nomes << raiz.path() + "/ZORV20131234567890123" + QString::number(10 + i) + ".FDB";
        grava(nomes.last(), bloco);
    }

    // A clock that stands still: reports come from the fraction done only.
    const Contagem parado = comprime(nomes, raiz.path() + "/parado.cmp", 0);
    // Work comes in small blocks, each a chance to report and to stop.
    EXPECT_GE(parado.blocos(), 4 * tamanho / (64 * 1024));
    // A clock by which every block ends late: each block reports as well.
    const Contagem lento = comprime(nomes, raiz.path() + "/lento.cmp", TCompressao::IntervaloRepeticaoMs);
    EXPECT_EQ(lento.blocos(), parado.blocos());
    // If the still clock gave 20 reports over 130 blocks, the slow one must give 150: the same 20
    // plus one for each block.
    EXPECT_EQ(lento.relatos, parado.relatos + parado.blocos());
    EXPECT_EQ(leArquivo(raiz.path() + "/lento.cmp").size(), leArquivo(raiz.path() + "/parado.cmp").size());

    // A cancel at the fifth report stops the run at the next block.
    TCompressao c;
    int leituras = 0;
    // Time moves by one per reading, so leituras is both the clock and the count of readings.
    c.SetaRelogio([&] { return qint64(++leituras); });
    for (const QString& n : nomes)
        ASSERT_TRUE(c.AdicionaArquivo(n));
    int relatos = 0;
    int leiturasNoCancelamento = -1;
    int relatosDepois = 0;
    EXPECT_EQ(c.Comprimir(raiz.path() + "/cancelado.cmp",
                          [&](int) {
                              // After the cancel, reports are only counted, and that count has to
                              // stay at zero.
                              if (leiturasNoCancelamento >= 0) {
                                  ++relatosDepois;
                                  return;
                              }
                              if (++relatos == 5) {
                                  c.CancelarCompressao();
                                  leiturasNoCancelamento = leituras;
                              }
                          }),
              Cancelado);
    // Still -1 if the run ended before a fifth report, in which case the difference below would
    // mean nothing.
    ASSERT_GE(leiturasNoCancelamento, 0);
    // One more reading is allowed for the block at which the cancel is noticed; a second would
    // mean that work went on.
    EXPECT_LE(leituras - leiturasNoCancelamento, 1) << "blocks written after the cancel";
    EXPECT_EQ(relatosDepois, 0);
    EXPECT_FALSE(QFile::exists(raiz.path() + "/cancelado.cmp.tmp"));
    EXPECT_FALSE(QFile::exists(raiz.path() + "/cancelado.cmp"));
}
