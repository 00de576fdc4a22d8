/*
 * Checks how a data folder left in the middle of a database replacement is settled at the next
 * start. The first test builds by hand the folder as it stands at each moment, with old files
 * under an ANTERIOR- subfolder, new ones in the data folder and the marks written so far, and then
 * expects Recupera to leave one whole set. The others cover the sweep of files set aside or left
 * over, and the exact match of database names. File contents are mostly short words, so reading a
 * file back tells which set it came from.
 */
#include "persistence/TSubstituicaoDados.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/BancosEmCache.h"

using namespace zorv;

namespace {

const QString kDecA = QStringLiteral("ZORV2013123456789092012.FDB");
const QString kDecB = QStringLiteral("ZORV2013987654321002012.FDB");

// A failed ASSERT_TRUE returns from this helper alone; the calling test carries on. The file is
// closed, and so flushed, when f goes out of scope.
void grava(const QString& caminho, const QByteArray& dados) {
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// The marker keeps a missing file apart from an empty one, which reads as an empty array.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

QStringList arquivos(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

// Without NoDotAndDotDot the list would hold "." and ".." and could not be compared with an empty
// one.
QStringList pastas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each state a replacement can be cut in, and what the next start makes of it.
TEST(SubstituicaoDados, AInterrompidaVoltaAConcluidaSeCompleta) {
    // The new catalogue as a restore brings it: a sound database.
    QFile modelo(test::bancosEmCache().catalogo);
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const QByteArray catalogoSadio = modelo.readAll();
    struct Caso {
        const char* nome;
        bool saida;                 // every old file had left
        bool entrada;               // the new declarations were in, the catalogue next
        bool concluida;             // the new catalogue had opened
        QStringList antigosNaPasta; // old files still in the data folder
        QStringList novosNaPasta;   // new files already moved in
        bool novos;                 // the next start keeps the new data
        // These bytes are no database, so a row that keeps this default has a catalogue that
        // cannot be opened.
        QByteArray catalogoNovo = "novo";
    };
    const QString zorv = QStringLiteral("Zorv.FDB");
    // The marks decide first, then the catalogue itself. A sound catalogue without its mark is
    // still undone; with the mark but no conclusion, sound bytes are kept and "novo" is undone;
    // once concluded, even "novo" stays.
    const Caso casos[] = {
        {"saindo", false, false, false, {kDecB}, {}, false},
        {"marcada, nada entrou", true, false, false, {}, {}, false},
        {"marcada, metade entrou", true, false, false, {}, {kDecA}, false},
        {"tudo entrou, sem a marca do catálogo", true, false, false, {}, {kDecA, zorv}, false, catalogoSadio},
        {"catálogo marcado, ainda fora", true, true, false, {}, {kDecA}, false},
        // Killed right after the last rename: finished, not undone.
        {"catálogo entrou, sem verificar", true, true, false, {}, {kDecA, zorv}, true, catalogoSadio},
        {"catálogo entrou danificado", true, true, false, {}, {kDecA, zorv}, false},
        {"concluida", true, true, true, {}, {kDecA, zorv}, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir dir;
        const QString dados = dir.filePath(QStringLiteral("DADOS"));
        const QString anterior = QDir(dados).filePath(QStringLiteral("ANTERIOR-abc123"));
        QDir().mkpath(anterior);
        grava(QDir(dados).filePath(QStringLiteral("ZORV2013PD.FDB")), "modelo");
        QString causa;
        // Each old file lies in one place only. In "saindo" just B is still in the data folder,
        // while the catalogue and A have already moved to ANTERIOR-abc123.
        for (const QString& nome : {zorv, kDecA, kDecB})
            grava(QDir(caso.antigosNaPasta.contains(nome) ? dados : anterior).filePath(nome), "velho");
        if (caso.saida) {
            ASSERT_TRUE(TSubstituicaoDados::MarcaSaida(anterior, causa)) << causa.toStdString();
        }
        if (caso.entrada) {
            ASSERT_TRUE(TSubstituicaoDados::MarcaEntradaCatalogo(anterior, causa)) << causa.toStdString();
        }
        for (const QString& nome : caso.novosNaPasta)
            grava(QDir(dados).filePath(nome), nome == zorv ? caso.catalogoNovo : QByteArray("novo"));
        if (caso.concluida) {
            ASSERT_TRUE(TSubstituicaoDados::MarcaConcluida(anterior, causa)) << causa.toStdString();
        }

        // The result is not empty even for "concluida", where the new data stays and only the old
        // folder has to go.
        EXPECT_FALSE(TSubstituicaoDados::Recupera(dados).isEmpty());
        EXPECT_EQ(pastas(dados), QStringList{});
        EXPECT_EQ(le(QDir(dados).filePath(zorv)), caso.novos ? caso.catalogoNovo : QByteArray("velho"));
        EXPECT_EQ(le(QDir(dados).filePath(kDecA)), caso.novos ? QByteArray("novo") : QByteArray("velho"));
        // Never a mix: the new data has no B; the old has it.
        EXPECT_EQ(le(QDir(dados).filePath(kDecB)),
                  caso.novos ? QByteArray("<ausente>") : QByteArray("velho"));
        // The template belongs to neither set, so it must survive both outcomes.
        EXPECT_EQ(le(QDir(dados).filePath(QStringLiteral("ZORV2013PD.FDB"))), "modelo");
        // A second start finds nothing to do.
        EXPECT_TRUE(TSubstituicaoDados::Recupera(dados).isEmpty());
    }
}

TEST(SubstituicaoDados, ArquivoPostoDeLadoEPreparadosESobrasDaCopia) {
    QTemporaryDir dir;
    const QString dados = dir.filePath(QStringLiteral("DADOS"));
    const QString temp = QDir(dados).filePath(QStringLiteral("TEMP"));
    const QString copias = dir.filePath(QStringLiteral("CopSeg"));
    // A rebuilt file in place and the original beside it; an original alone.
    grava(QDir(dados).filePath(kDecA), "reconstruido");
    // With A in place its .old copy is dropped; B has only the .old, which gets its real name
    // back. "notas.old" is no database name and stays.
    grava(QDir(dados).filePath(kDecA + QStringLiteral(".old")), "original");
    grava(QDir(dados).filePath(kDecB + QStringLiteral(".old")), "original B");
    grava(QDir(dados).filePath(QStringLiteral("notas.old")), "do usuario");
    for (const QString& nome :
         {QStringLiteral("Zorv.FDB"), QStringLiteral("ZORV2013123456789092012.4242.1.FDB"),
          QStringLiteral("ZORV2013123456789092012.4242.1.GBK"), QStringLiteral("analise.log")})
        grava(QDir(temp).filePath(nome), "x");
    // The first four names must go. "planilha.tmp.Ab12Cd" ends like a leftover but does not start
    // like one of the copies, so it stays.
    for (const QString& nome :
         {QStringLiteral("CopSeg.cmp.tmp.tmp.Ab12Cd"), QStringLiteral("copsegauto.cmp.tmp.XyZ789"),
          QStringLiteral("copsegauto.cmp.tmp"), QStringLiteral("ZORV2013123456789092012.dbk.tmp"),
          QStringLiteral("CopSeg.cmp"), QStringLiteral("planilha.tmp.Ab12Cd")})
        grava(QDir(copias).filePath(nome), "x");

    // There is no ANTERIOR- folder here, so the sweep must run even when no replacement was cut
    // short.
    TSubstituicaoDados::Recupera(dados, {copias});
    EXPECT_EQ(arquivos(dados), (QStringList{kDecA, kDecB, QStringLiteral("notas.old")}));
    EXPECT_EQ(le(QDir(dados).filePath(kDecA)), "reconstruido");
    EXPECT_EQ(le(QDir(dados).filePath(kDecB)), "original B");
    EXPECT_EQ(arquivos(temp), QStringList{QStringLiteral("analise.log")});
    EXPECT_EQ(arquivos(copias),
              (QStringList{QStringLiteral("CopSeg.cmp"), QStringLiteral("planilha.tmp.Ab12Cd")}));
}

TEST(SubstituicaoDados, NomeBancoSoNomeExato) {
    // Letter case is free, and 15 or 18 digits may follow ZORV2013.
    for (const char* bom : {"Zorv.FDB", "ZORV.FDB", "zorv.fdb", "ZORV2013123456789092012.FDB",
                            "ZORV2013123456789012345678.FDB"})
        EXPECT_TRUE(TSubstituicaoDados::NomeBanco(QString::fromUtf8(bom))) << bom;
    // The line-break rows catch a pattern whose end anchor also matches before a final newline.
    // One row has 14 digits after ZORV2013, one too few; another has the right 15, but three are
    // Arabic-Indic digits.
    for (const char* ruim :
         {"Zorv.FDB\n", "ZORV2013123456789092012.FDB\n", "ZORV2013123456789092012.FDB\r\n", "\nZorv.FDB",
          "ZORV2013PD.FDB", "ZORV2013123456789092012.FDB.old", "ZORV2013123456789092012.4242.1.FDB",
          "ZORV201312345678909201.FDB", "ZORV2013\u0661\u0662\u0663456789092012.FDB", "x/Zorv.FDB", ""})
        EXPECT_FALSE(TSubstituicaoDados::NomeBanco(QString::fromUtf8(ruim))) << ruim;
}
