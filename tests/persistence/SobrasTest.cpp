// Leftovers of a crash under the program's temporary names, and a database
// build killed at random moments.

#include "persistence/ConstrutorBancos.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

// ---- A build killed at random moments ---------------------------------------------------------

constexpr char kVarPasta[] = "ZORV_TESTE_CONSTRUCAO_PASTA";
constexpr char kComecou[] = "CONSTRUCAO-COMECOU";

// Run only as the child of the test below: builds both files in the folder it
// is given, saying when it starts.
TEST(SobrasFilho, DISABLED_ConstroiBancos) {
    const QString pasta = QString::fromLocal8Bit(qgetenv(kVarPasta));
    ASSERT_FALSE(pasta.isEmpty());
    std::printf("%s\n", kComecou);
    std::fflush(stdout);
    ConstrutorBancos(pasta).constroiFaltantes();
}

// The version row of a built file; -1 when it cannot be read.
qint64 versaoDe(const QString& caminho) {
    try {
        fb::Connection banco;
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
    // Starts the child on `pasta`; kills it `ms` after it said it started (no
    // kill when negative). True when it was killed before it ended.
    bool rodaFilho(const QString& pasta, int ms, qint64* duracao = nullptr) {
        QProcess filho;
        const test::FilhoIsolado isolado;
        EXPECT_TRUE(isolado.Inicia(filho, "SobrasFilho.DISABLED_ConstroiBancos", {{kVarPasta, pasta}}));
        QByteArray saida = test::FilhoIsolado::LeAte(filho, kComecou);
        QElapsedTimer relogio;
        relogio.start();
        bool morto = false;
        if (ms >= 0 && !filho.waitForFinished(ms) && filho.state() == QProcess::Running) {
            ::kill(pid_t(filho.processId()), SIGKILL);
            morto = true;
        }
        // A whole build under the sanitizers on a loaded machine takes minutes.
        filho.waitForFinished(600000);
        if (duracao)
            *duracao = relogio.elapsed();
        if (!morto) {
            saida += filho.readAllStandardOutput();
            EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
            EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        }
        return morto;
    }
};

TEST_F(ConstrucaoMortaSlow, NoFileUnderARealNameUnlessCompleteAndTheNextStartLeavesNoLeftovers) {
    const QStringList reais = {ConstrutorBancos::NomeCatalogo, ConstrutorBancos::NomeModelo};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A whole build first, to know how long one takes.
    const QString inteira = QDir(dir.path()).filePath("inteira");
    qint64 duracao = 0;
    ASSERT_FALSE(rodaFilho(inteira, -1, &duracao));
    for (const QString& nome : reais)
        ASSERT_EQ(versaoDe(QDir(inteira).filePath(nome)), 2013120) << nome.toStdString();
    EXPECT_EQ(conteudo(inteira), (QStringList{"ZORV2013PD.FDB", "Zorv.FDB"}));

    std::mt19937 aleatorio(std::random_device{}());
    // A build under load may end sooner than the measured one: each build that
    // ended first narrows the window of the next moments.
    int limite = int(qMax<qint64>(duracao, 1));
    int mortos = 0;
    for (int i = 0; i < 10; ++i) {
        const int ms = std::uniform_int_distribution<int>(0, limite)(aleatorio);
        SCOPED_TRACE(::testing::Message() << "killed after " << ms << " ms of " << duracao);
        const QString pasta = QDir(dir.path()).filePath(QString::number(i));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const bool morto = rodaFilho(pasta, ms);
        mortos += morto ? 1 : 0;
        if (!morto)
            limite = qMax(1, ms * 3 / 4);
        const QStringList antes = conteudo(pasta);
        std::printf("build %s after %d of %lld ms: %s\n", morto ? "killed" : "ended", ms, duracao,
                    qPrintable(antes.join(u' ')));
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
    // The random moments fall inside the build: most runs were cut short.
    EXPECT_GE(mortos, 5);

    // A start after a killed build builds what is missing and leaves only the real files.
    const QString ultima = QDir(dir.path()).filePath("9");
    ConstrutorBancos(ultima).constroiFaltantes();
    EXPECT_EQ(conteudo(ultima), (QStringList{"ZORV2013PD.FDB", "Zorv.FDB"}));
    for (const QString& nome : reais)
        EXPECT_EQ(versaoDe(QDir(ultima).filePath(nome)), 2013120) << nome.toStdString();
}

} // namespace
