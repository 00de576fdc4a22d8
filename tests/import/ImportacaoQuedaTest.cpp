#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "ImportacaoHarness.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Services.h"

namespace zorv {
namespace {

// The child reads these: the data folder of the parent and the file to import.
constexpr char kVarPasta[] = "ZORV_TESTE_QUEDA_PASTA";
constexpr char kVarArquivo[] = "ZORV_TESTE_QUEDA_ARQUIVO";
constexpr int kSalvamentosAntesDaQueda = 3;
constexpr char kPronto[] = "QUEDA-PRONTO";

class ImportacaoQuedaFilho : public test::ImportacaoFixture {
protected:
    // The parent's program folder, not the one of this process's test main.
    ImportacaoQuedaFilho() : test::ImportacaoFixture(false) { qputenv("ZORV2013_HOME", qgetenv(kVarPasta)); }
};

// Run only as the child of the test below: imports until the third
// periodic commit has passed and more units are stored uncommitted, says so,
// and waits to be killed.
TEST_F(ImportacaoQuedaFilho, DISABLED_ImportaAteSerMorto) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kVarPasta));
    TArquivoDados& estado = TArquivoDados::Instancia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    int salvamentos = 0;
    const auto aoSalvar = [&](int n) { salvamentos = n; };
    qint64 linhaDoSalvamento = 0;
    test::ProgressoGravado progresso;
    progresso.aoSituar = [&](const QString& texto) {
        const qint64 linha = texto.toLongLong();
        if (salvamentos < kSalvamentosAntesDaQueda)
            return;
        if (linhaDoSalvamento == 0) {
            linhaDoSalvamento = linha;
            return;
        }
        std::printf("%s %d\n", kPronto, salvamentos);
        std::fflush(stdout);
        for (;;)
            std::getchar();
    };
    importa(QString::fromLocal8Bit(qgetenv(kVarArquivo)), estado, aoSalvar, &progresso);
    ADD_FAILURE() << "the import ended before it was killed";
}

class ImportacaoQuedaSlow : public test::ImportacaoFixture {};

// An import killed between two periodic commits leaves a database that
// opens and validates clean and holds exactly the committed units.
TEST_F(ImportacaoQuedaSlow, AKilledImportLeavesExactlyTheCommittedUnitsInAValidDatabase) {
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    const QString arquivo = caminho(QStringLiteral("queda.txt"));
    test::GeraArquivoBeneficiarios(arquivo, kSalvamentosAntesDaQueda * kUnidadesPorSalvamento + 2000);
    // The child holds the files alone while it runs.
    TColecao::FechaBancos();

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(kVarPasta), m_home->path());
    ambiente.insert(QString::fromLatin1(kVarArquivo), arquivo);
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ImportacaoQuedaFilho.DISABLED_ImportaAteSerMorto"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(filho.waitForStarted());
    QByteArray saida;
    while (!saida.contains(kPronto) && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(1000);
        saida += filho.readAllStandardOutput();
    }
    const bool pronto = saida.contains(kPronto);
    if (filho.state() == QProcess::Running)
        ::kill(pid_t(filho.processId()), SIGKILL);
    filho.waitForFinished();
    saida += filho.readAllStandardOutput();
    ASSERT_TRUE(pronto) << saida.toStdString();
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);

    QStringList relatorio;
    const fb::Credentials& c = fb::databaseCredentials();
    ASSERT_NO_THROW(fb::Services(c.userName, c.password).validate(banco, [&](const QString& l) {
        relatorio.append(l);
        return true;
    }));
    const QString texto = relatorio.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Validation finished"), Qt::CaseInsensitive))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("error"), Qt::CaseInsensitive)) << texto.toStdString();

    // The header and the revenue code's group are the first two units; every
    // beneficiary after them is one, and the units of each commit are whole.
    const qint64 guardados = kSalvamentosAntesDaQueda * kUnidadesPorSalvamento - 2;
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from ZORV_ITENS")).toLongLong(), guardados);
    EXPECT_EQ(valor(banco, QStringLiteral("select max(E_NR_PF_PJ) from ZORV_ITENS")).toString(),
              QString::number(100000000 + guardados - 1));
    EXPECT_EQ(valor(banco, QStringLiteral("select count(*) from BENEFICIARIOS")).toLongLong(), guardados);
}

} // namespace
} // namespace zorv
