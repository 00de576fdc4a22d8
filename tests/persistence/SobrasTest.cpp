// Leftovers of a crash under the program's temporary names, and a database
// build killed at each of its moments.

#include "persistence/ConstrutorBancos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/Sobras.h"
#include "support/FilhoIsolado.h"

using namespace zorv;

namespace {

using test::conteudo;
using test::cria;
using test::pidTerminado;

TEST(Sobras, OnlyTheProgramsOwnTemporaryFilesOfEndedRunsAreRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path();
    const QString morto = QString::number(pidTerminado());
    const QString vivo = QString::number(::getppid());
    const QStringList sobras = {
        "Zorv.FDB." + morto + ".novo",
        "ZORV2013PD.FDB." + morto + ".novo",
        "ZORV20131122233300018112012.FDB." + morto + ".copia",
        "SAIDA.DEC." + morto + ".aB3xZ9",
        "SAIDA.DEC." + morto + ".envelope",
        "ZORV20131122233300018112012.FDB." + morto + ".importacao",
    };
    const QStringList alheios = {
        "Zorv.FDB",
        "ZORV2013PD.FDB",
        "SAIDA.DEC",
        "Zorv.FDB." + vivo + ".novo",    // another run is building it
        "SAIDA.DEC." + vivo + ".aB3xZ9", // another run is writing it
        "notas.novo",                    // no process number
        "a.b.copia",
        "SAIDA.DEC.aB3xZ9",               // no process number
        "SAIDA.DEC." + morto + ".abc",    // not the writer's suffix
        "SAIDA.dec." + morto + ".aB3xZ9", // not the writer's spelling
        "Zorv.FDB." + morto + ".novo.bak",
        "Zorv.FDB." + morto + ".NOVO",
        "ZORV20131122233300018112012.FDB." + vivo + ".importacao", // another run is importing
        "ZORV20131122233300018112012.FDB.importacao",              // no process number
        "ZORV20131122233300018112012.FDB." + morto + ".importacao.FDB",
    };
    for (const QString& nome : sobras + alheios)
        cria(QDir(pasta).filePath(nome));
    // A folder and a link under a leftover's name are not files of ours.
    ASSERT_TRUE(QDir(pasta).mkdir("Y.FDB." + morto + ".novo"));
    ASSERT_TRUE(
        QFile::link(QDir(pasta).filePath("Zorv.FDB"), QDir(pasta).filePath("L.FDB." + morto + ".copia")));
    QDir(pasta).mkdir("sub");
    cria(QDir(pasta).filePath("sub/Zorv.FDB." + morto + ".novo"));

    QStringList esperado =
        alheios + QStringList{"Y.FDB." + morto + ".novo", "L.FDB." + morto + ".copia", "sub"};
    esperado.sort();
    QStringList removidos = ConstrutorBancos::removeSobras(pasta);
    removidos.sort();
    QStringList sobrasOrdenadas = sobras;
    sobrasOrdenadas.sort();
    EXPECT_EQ(removidos, sobrasOrdenadas);
    EXPECT_EQ(conteudo(pasta), esperado);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("sub/Zorv.FDB." + morto + ".novo")));

    // The start-up's builder clears them before looking for missing files.
    for (const QString& nome : sobras)
        cria(QDir(pasta).filePath(nome));
    ConstrutorBancos construtor(pasta);
    EXPECT_TRUE(construtor.constroiFaltantes().isEmpty()); // both files are there
    EXPECT_EQ(conteudo(pasta), esperado);
}

// ---- A build killed at each of its moments ---------------------------------------------------

constexpr char kVarPasta[] = "ZORV_TESTE_CONSTRUCAO_PASTA";
constexpr char kVarEtapa[] = "ZORV_TESTE_CONSTRUCAO_ETAPA";
constexpr char kPronto[] = "CONSTRUCAO-PRONTA";

[[noreturn]] void esperaSerMorto() {
    std::printf("%s\n", kPronto);
    std::fflush(stdout);
    for (;;)
        std::getchar();
}

// Run only as the child of the test below: builds both files in the folder it
// is given until the moment numbered in its environment (from 1), says so and
// waits to be killed.
TEST(SobrasFilho, DISABLED_ConstroiBancos) {
    const QString pasta = QString::fromLocal8Bit(qgetenv(kVarPasta));
    ASSERT_FALSE(pasta.isEmpty());
    const int alvo = qEnvironmentVariableIntValue(kVarEtapa);
    ASSERT_GT(alvo, 0);
    int etapas = 0;
    ConstrutorBancos::SetAoAvancar([&](ConstrutorBancos::Etapa) {
        if (++etapas == alvo)
            esperaSerMorto();
    });
    ConstrutorBancos(pasta).constroiFaltantes();
    ADD_FAILURE() << "the build ended after " << etapas << " moments, before it was killed";
}

// The version row of a built file; -1 when it cannot be read.
qint64 versaoDe(const QString& caminho) {
    try {
        fb::Connection banco = ::zorv::test::ConexoesDeTeste::Propria();
        banco.setDatabaseName(caminho);
        banco.connect();
        fb::Transaction t(&banco);
        fb::Query q(&t);
        q.setSql("SELECT ANO * 1000 + VERSAO FROM VERSAO");
        q.open();
        const qint64 v = q.eof() ? -1 : q.field(0).asInt();
        q.close();
        t.commit();
        banco.disconnect();
        return v;
    } catch (...) {
        return -1;
    }
}

class ConstrucaoMortaSlow : public ::testing::Test {
protected:
    // Runs the child on `pasta` until it waits at moment `etapa`, then kills it.
    void mataNaEtapa(const QString& pasta, int etapa) {
        QProcess filho;
        const test::FilhoIsolado isolado;
        ASSERT_TRUE(isolado.Inicia(filho, "SobrasFilho.DISABLED_ConstroiBancos",
                                   {{kVarPasta, pasta}, {kVarEtapa, QString::number(etapa)}}));
        QByteArray saida = test::FilhoIsolado::LeAte(filho, kPronto);
        const bool pronto = saida.contains(kPronto);
        if (filho.state() == QProcess::Running)
            ::kill(pid_t(filho.processId()), SIGKILL);
        filho.waitForFinished();
        saida += filho.readAllStandardOutput();
        ASSERT_TRUE(pronto) << saida.toStdString();
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    }
};

TEST_F(ConstrucaoMortaSlow, NoFileUnderARealNameUnlessCompleteAndTheNextStartLeavesNoLeftovers) {
    const QStringList reais = {ConstrutorBancos::NomeCatalogo, ConstrutorBancos::NomeModelo};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A whole build first, listing its moments.
    const QString inteira = QDir(dir.path()).filePath("inteira");
    using Etapa = ConstrutorBancos::Etapa;
    QList<Etapa> etapas;
    ConstrutorBancos::SetAoAvancar([&etapas](Etapa e) { etapas << e; });
    ConstrutorBancos(inteira).constroiFaltantes();
    ConstrutorBancos::SetAoAvancar({});
    for (const QString& nome : reais)
        ASSERT_EQ(versaoDe(QDir(inteira).filePath(nome)), 2013120) << nome.toStdString();
    EXPECT_EQ(conteudo(inteira), (QStringList{"ZORV2013PD.FDB", "Zorv.FDB"}));
    // Made, each script, the version, the write mode and the rename, for each file.
    ASSERT_GE(etapas.size(), 2 * 5);

    for (int etapa = 1; etapa <= etapas.size(); ++etapa) {
        // After a file's first script the next ones leave it as it was: half-built.
        if (etapas[etapa - 1] == Etapa::ScriptExecutado && etapas[etapa - 2] == Etapa::ScriptExecutado)
            continue;
        SCOPED_TRACE(::testing::Message() << "killed at moment " << etapa << " of " << etapas.size());
        const QString pasta = QDir(dir.path()).filePath(QString::number(etapa));
        ASSERT_TRUE(QDir().mkpath(pasta));
        mataNaEtapa(pasta, etapa);
        if (HasFatalFailure())
            return;
        const QStringList antes = conteudo(pasta);
        for (const QString& nome : reais) {
            if (antes.contains(nome)) {
                EXPECT_EQ(versaoDe(QDir(pasta).filePath(nome)), 2013120) << nome.toStdString();
            }
        }
        // The next start: nothing but the real names is left.
        ConstrutorBancos::removeSobras(pasta);
        for (const QString& nome : conteudo(pasta))
            EXPECT_TRUE(reais.contains(nome))
                << nome.toStdString() << " left in " << antes.join(' ').toStdString();
    }

    // A start after a build killed once the catalogue was in place builds the template and leaves
    // only the real files.
    const QString meio = QDir(dir.path()).filePath(QString::number(etapas.indexOf(Etapa::Criado, 1) + 1));
    ConstrutorBancos(meio).constroiFaltantes();
    EXPECT_EQ(conteudo(meio), (QStringList{"ZORV2013PD.FDB", "Zorv.FDB"}));
    for (const QString& nome : reais)
        EXPECT_EQ(versaoDe(QDir(meio).filePath(nome)), 2013120) << nome.toStdString();
}

} // namespace
