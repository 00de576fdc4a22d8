/*
 * Builds the catalogue and template databases from their SQL scripts and checks the files that
 * result. The tests cover a build of both missing files, files already present under another
 * spelling, a build that fails and the order of the script lists. Folder listings are compared
 * whole, so a leftover file fails a test as surely as a missing one.
 */
#include "persistence/ConstrutorBancos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"

using namespace zorv;

namespace {

struct Versao {
    int linhas = 0;
    qint64 ano = 0;
    qint64 versao = 0;
};

// Reads the version row over an attachment of its own. An empty table gives linhas 0 and leaves
// the other fields at zero, and the row count lets the caller notice a duplicated row.
Versao leVersao(const QString& caminho) {
    fb::Connection banco = ::zorv::test::ConexoesDeTeste::Propria();
    banco.setDatabaseName(caminho);
    banco.connect();
    fb::Transaction t(&banco);
    fb::Query q(&t);
    q.setSql("SELECT * FROM VERSAO");
    q.open();
    Versao v;
    v.linhas = q.recordCount();
    if (v.linhas > 0) {
        v.ano = q.field("ANO").asInt();
        v.versao = q.field("VERSAO").asInt();
    }
    return v;
}

// Sorting by name is case-sensitive, with capitals first: "ZORV2013PD.FDB" comes before "Zorv.FDB"
// because 'O' sorts before 'o'.
QStringList arquivosDa(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(ConstrutorBancos, RebuildsBothMissingFilesInTheDataFolderWithVersion2013_120) {
    const QString pasta = folders::dataFolder();
    // The data folder may already hold either file, in any spelling; one left there would count as
    // present and drop out of the list expected below.
    for (const QString& nome : {ConstrutorBancos::NomeCatalogo, ConstrutorBancos::NomeModelo}) {
        const QString existente = folders::findCaseInsensitive(pasta, nome);
        if (!existente.isEmpty()) {
            ASSERT_TRUE(QFile::remove(existente));
        }
    }
    ConstrutorBancos construtor;
    // The names come back in the order of building, which differs from the sorted listing on the
    // next line.
    EXPECT_EQ(construtor.constroiFaltantes(), QStringList({"Zorv.FDB", "ZORV2013PD.FDB"}));
    EXPECT_EQ(arquivosDa(pasta), QStringList({"ZORV2013PD.FDB", "Zorv.FDB"})); // no temporary file left
    for (const QString& nome : {ConstrutorBancos::NomeCatalogo, ConstrutorBancos::NomeModelo}) {
        const Versao v = leVersao(QDir(pasta).filePath(nome));
        EXPECT_EQ(v.linhas, 1) << nome.toStdString();
        EXPECT_EQ(v.ano, 2013) << nome.toStdString();
        EXPECT_EQ(v.versao, 120) << nome.toStdString();
    }
    // Present files are left alone.
    EXPECT_TRUE(construtor.constroiFaltantes().isEmpty());
}

TEST(ConstrutorBancos, FilesSpelledInOtherCaseCountAsPresent) {
    QTemporaryDir pasta;
    // Opening for writing creates empty files, so presence is judged by name and not by content.
    for (const char* nome : {"zorv.fdb", "Zorv2013pd.Fdb"}) {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ConstrutorBancos construtor(pasta.path());
    EXPECT_TRUE(construtor.constroiFaltantes().isEmpty());
    EXPECT_EQ(arquivosDa(pasta.path()), QStringList({"Zorv2013pd.Fdb", "zorv.fdb"}));
}

TEST(ConstrutorBancos, AFailingStatementRaisesAndLeavesNoFile) {
    QTemporaryDir pasta;
    const QString ruim = QDir(pasta.path()).filePath("ruim.sql");
    QFile f(ruim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first statement succeeds and the second names a table that does not exist, so the
    // failure comes after work has begun.
    f.write("CREATE TABLE VERSAO (ANO INTEGER, VERSAO INTEGER);\nINSERT INTO NAO_EXISTE VALUES (1);\n");
    f.close();
    const QString destino = QDir(pasta.path()).filePath("X.FDB");
    struct Caso {
        const char* nome;
        QStringList scripts;
    } casos[] = {
        {"failing statement", {ruim}},
        {"missing script", {":/schema/catalogue.sql", ":/schema/nao_existe.sql"}},
    };
    for (const auto& c : casos) {
        try {
            ConstrutorBancos::constroi(destino, c.scripts);
            ADD_FAILURE() << c.nome << ": no error raised";
        } catch (const fb::FbError& e) {
            // The message has to name the database being built, whichever script failed.
            EXPECT_TRUE(e.message().contains("X.FDB")) << e.message().toStdString();
        }
        // The target shares its folder with the bad script, which must be the one file remaining.
        EXPECT_EQ(arquivosDa(pasta.path()), QStringList({"ruim.sql"})) << c.nome;
    }
}

TEST(ConstrutorBancos, ScriptsRunInTheAgreedOrderAndEveryListedFileExists) {
    const QStringList cat = ConstrutorBancos::scriptsCatalogo();
    // At least one data script must follow the schema, otherwise the prefix loop below would check
    // nothing; first() also needs a list that is not empty.
    ASSERT_GE(cat.size(), 2);
    EXPECT_EQ(cat.first(), ":/schema/catalogue.sql");
    const QStringList mod = ConstrutorBancos::scriptsModelo();
    ASSERT_GE(mod.size(), 4);
    // The three schema scripts lead, since the data scripts after them need the tables in place.
    EXPECT_EQ(mod.mid(0, 3), QStringList({":/schema/template.sql", ":/schema/template_anexos.sql",
                                          ":/schema/template_vinculos.sql"}));
    for (const QString& s : cat.mid(1))
        EXPECT_TRUE(s.startsWith(":/schema/data/catalogo_")) << s.toStdString();
    for (const QString& s : mod.mid(3))
        EXPECT_TRUE(s.startsWith(":/schema/data/modelo_")) << s.toStdString();
    // Paths starting with ":/" are Qt resources, so this fails when a listed script was not built
    // into the program.
    for (const QString& s : cat + mod)
        EXPECT_TRUE(QFile::exists(s)) << s.toStdString();
}
