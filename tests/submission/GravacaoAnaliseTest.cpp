#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ConsultasSemente.h"
#include "DeclaracaoGravacaoTeste.h"
#include "import/AnaliseHarness.h"
#include "import/TArquivoDados.h"
#include "platform/text/Cp1252.h"
#include "submission/TfoGravacao.h"
#include "support/RecordingUiHooks.h"

namespace zorv {
namespace {

struct CasoGravado {
    const char* nome;
    QStringList (*semente)();
    const char* tipo;
    const char* recibo;
};

class GravacaoAnaliseTest : public ::testing::TestWithParam<CasoGravado> {};

// What the writer writes, its own import takes whole: the analysis of the
// file ends with no error, no warning and every record importable, with the
// tables answering as the seeded database holds them.
TEST_P(GravacaoAnaliseTest, TheWrittenFileIsAnalysedWithoutAFailure) {
    const CasoGravado& caso = GetParam();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString banco = pasta.filePath(QStringLiteral("DECL.FDB"));
    test::copiaModeloGravacao(banco);
    test::executaSql(banco, caso.semente());
    test::hooks().reset();

    TfoGravacao gravacao;
    gravacao.SetAnoCalendario(2012);
    gravacao.SetTipo(QString::fromLatin1(caso.tipo));
    gravacao.SetNumeroRecibo(QString::fromLatin1(caso.recibo));
    gravacao.SetArquivoBanco(banco);
    gravacao.SetUf(QStringLiteral("DF"));
    QString arquivo = pasta.filePath(QStringLiteral("saida.dec"));
    ASSERT_EQ(gravacao.GravaDeclaracao(arquivo, false), 0);
    ASSERT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
    const QStringList linhas = test::linhasDeclaracao(arquivo);
    ASSERT_EQ(linhas.value(linhas.size() - 1), QStringLiteral("FIMZORV|"));

    test::ConsultasSemente consultas(banco);
    TArquivoDados estado;
    estado.SetConsultas(&consultas);
    ASSERT_TRUE(estado.AbreLog(pasta.filePath(QStringLiteral("dec.log"))));
    ASSERT_TRUE(test::AnalisaArquivoCompleto(arquivo, estado));
    estado.FechaLog();
    QFile log(pasta.filePath(QStringLiteral("dec.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::string textoLog = cp1252::decode(log.readAll()).toStdString();

    EXPECT_EQ(estado.Versao, 3);
    EXPECT_EQ(estado.QtdErros, 0) << textoLog;
    EXPECT_EQ(estado.QtdAvisos, 0) << textoLog;
    EXPECT_TRUE(estado.Concluido);
    EXPECT_FALSE(estado.Parado);
    EXPECT_FALSE(estado.Cancelado);
    EXPECT_EQ(estado.SituacaoFinal(), 0);
    EXPECT_EQ(estado.RegistrosRejeitados, 0);
    EXPECT_EQ(estado.BeneficiariosRejeitados, 0);
    EXPECT_EQ(estado.TitularesRejeitados, 0);
    EXPECT_EQ(estado.DependentesRejeitados, 0);
    // Every record up to the trailer is taken by the import.
    for (qsizetype n = 1; n < linhas.size(); ++n)
        EXPECT_TRUE(estado.LinhaImportavel(n)) << "line " << n << ": " << linhas[n - 1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sementes, GravacaoAnaliseTest,
                         ::testing::Values(CasoGravado{"Company", &test::sementeEmpresa, "O", ""},
                                           CasoGravado{"Person", &test::sementePessoa, "R", "1234567890"}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zorv
