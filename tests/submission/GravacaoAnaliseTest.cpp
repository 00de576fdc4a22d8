/*
 * Writes declarations from seeded databases with TfoGravacao and checks them from two sides: the
 * bytes and envelope of the file, and what the project's own import makes of it. For the
 * parameterised tests the fixture prepares a fresh database and file before each body runs. The
 * last test does the same steps by itself, because its cases alter the seed and first ask the
 * writer for its refusals. The order is the same in both: copy the model database, run the SQL,
 * write, then analyse the file against that same database through ConsultasSemente.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/ConsultasSemente.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/AnaliseHarness.h"
#include "import/TArquivoDados.h"
#include "platform/envelope/Envelope.h"
#include "platform/text/Cp1252.h"
#include "submission/TfoGravacao.h"
#include "support/RecordingUiHooks.h"

namespace zorv {
namespace {

// One parameter of the suite: SetUp feeds the seed, type and receipt number to the writer, while
// the first test compares the file with the expected records and the type.
struct CasoGravado {
    const char* nome;
    QStringList (*semente)();
    const char* tipo;
    // Empty for the original declaration, 1234567890 for the one of type R.
    const char* recibo;
    const char* esperado; // the expected file of its records
};

// The seed written by the writer into a temporary folder.
class GravacaoAnaliseTest : public ::testing::TestWithParam<CasoGravado> {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the bodies can take
    // m_arquivo as a file the writer finished without an error.
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        m_banco = m_pasta.filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(m_banco);
        test::executaSql(m_banco, GetParam().semente());
        test::hooks().reset();
        TfoGravacao gravacao;
        gravacao.SetAnoCalendario(2012);
        gravacao.SetTipo(QString::fromLatin1(GetParam().tipo));
        gravacao.SetNumeroRecibo(QString::fromLatin1(GetParam().recibo));
        gravacao.SetArquivoBanco(m_banco);
        gravacao.SetUf(QStringLiteral("DF"));
        m_arquivo = m_pasta.filePath(QStringLiteral("saida.dec"));
        ASSERT_EQ(gravacao.GravaDeclaracao(m_arquivo, false), 0);
        // A return of 0 is not taken as enough: the error flag is read as well, and its text goes
        // into the failure message.
        ASSERT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
    }

    // The folder is deleted with the fixture object, so the database and the written file last for
    // one test.
    QTemporaryDir m_pasta;
    QString m_banco;
    QString m_arquivo;
};

// The bytes before the envelope are the expected records with CR LF; the
// envelope's hash and control value describe exactly those bytes.
TEST_P(GravacaoAnaliseTest, TheEnvelopeFollowsTheExpectedRecordsAndDescribesThem) {
    // The envelope is opened just to learn its length and closed again before the file is read as
    // plain bytes.
    const int h = envelope::Abrir(envelope::ModoArquivo, m_arquivo);
    ASSERT_GT(h, 0);
    const qint64 tamanhoEnvelope = envelope::GetTamanhoEnvelope(h);
    envelope::Fechar(h);
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tudo = f.readAll();
    ASSERT_GT(tamanhoEnvelope, 0);
    // The envelope sits at the end, so its length must be above zero and below the file's size;
    // otherwise the cut below would leave the envelope in the records or leave no records at all.
    ASSERT_LT(tamanhoEnvelope, tudo.size());
    const QByteArray registros = tudo.left(tudo.size() - tamanhoEnvelope);
    const QStringList esperado = test::linhasEsperadas(QString::fromLatin1(GetParam().esperado));
    ASSERT_FALSE(esperado.isEmpty());
    // The join puts CR LF between the lines only, so the last record needs its own.
    const QString texto = esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    EXPECT_EQ(registros, cp1252::encode(texto));

    QStringList envelopeLido;
    test::linhasDeclaracao(m_arquivo, &envelopeLido);
    // Finds the line that starts with the tag and returns what stands between its first two
    // quotes: <id valor="abc"/> gives abc for "id". The space after the key stops a match on a
    // longer tag name, and a missing tag gives an empty string.
    const auto valor = [&envelopeLido](const char* chave) {
        for (const QString& l : std::as_const(envelopeLido))
            if (l.startsWith(u'<' + QLatin1StringView(chave) + u' '))
                return l.section(u'"', 1, 1);
        return QString();
    };
    EXPECT_EQ(valor("hash_arquivo"),
              QString::fromLatin1(QCryptographicHash::hash(registros, QCryptographicHash::Md5).toBase64()));
    // CalculaControle takes a path, so the records go into a file of their own, closed first so
    // that all bytes are on disk when it is read.
    const QString soRegistros = m_pasta.filePath(QStringLiteral("registros.bin"));
    QFile parte(soRegistros);
    ASSERT_TRUE(parte.open(QIODevice::WriteOnly));
    parte.write(registros);
    parte.close();
    EXPECT_EQ(valor("controle_qxa"), TfoGravacao::CalculaControle(soRegistros));
    // The seeds cover both outcomes: type R must give 1 and type O must give 0.
    EXPECT_EQ(valor("retificadora"), QString::fromLatin1(GetParam().tipo) == u"R" ? u"1" : u"0");
}

// What the writer writes, its own import takes whole: the analysis of the
// file ends with no error, no warning and every record importable, with the
// tables answering as the seeded database holds them.
TEST_P(GravacaoAnaliseTest, TheWrittenFileIsAnalysedWithoutAFailure) {
    // The trailer is read with value(), which returns an empty string for an empty list, so a file
    // without lines fails the assertion instead of indexing out of range.
    const QStringList linhas = test::linhasDeclaracao(m_arquivo);
    ASSERT_EQ(linhas.value(linhas.size() - 1), QStringLiteral("FIMZORV|"));

    // Declared before the state that receives its address, so it is destroyed after it.
    test::ConsultasSemente consultas(m_banco);
    TArquivoDados estado;
    estado.SetConsultas(&consultas);
    ASSERT_TRUE(estado.AbreLog(m_pasta.filePath(QStringLiteral("dec.log"))));
    ASSERT_TRUE(test::AnalisaArquivoCompleto(m_arquivo, estado));
    // The log is closed before it is read back, so that the text in the failure messages is
    // complete.
    estado.FechaLog();
    QFile log(m_pasta.filePath(QStringLiteral("dec.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::string textoLog = cp1252::decode(log.readAll()).toStdString();

    EXPECT_EQ(estado.Versao, 3);
    EXPECT_EQ(estado.QtdErros, 0) << textoLog;
    EXPECT_EQ(estado.QtdAvisos, 0) << textoLog;
    EXPECT_TRUE(estado.Concluido);
    EXPECT_FALSE(estado.Parado);
    EXPECT_FALSE(estado.Cancelado);
    EXPECT_EQ(estado.SituacaoFinal(), TSituacaoImportacao::Concluida);
    EXPECT_EQ(estado.RegistrosRejeitados, 0);
    EXPECT_EQ(estado.BeneficiariosRejeitados, 0);
    EXPECT_EQ(estado.TitularesRejeitados, 0);
    EXPECT_EQ(estado.DependentesRejeitados, 0);
    // Every record up to the trailer is taken by the import.
    for (qsizetype n = 1; n < linhas.size(); ++n)
        EXPECT_TRUE(estado.LinhaImportavel(n)) << "line " << n << ": " << linhas[n - 1].toStdString();
}

// The name becomes part of the test's name, so it must hold only letters, digits or underscores.
// The second case is the correcting declaration, with the receipt number that goes with it.
INSTANTIATE_TEST_SUITE_P(
    Sementes, GravacaoAnaliseTest,
    ::testing::Values(CasoGravado{"Company", &test::sementeEmpresa, "O", "", "empresa.dec.esperado"},
                      CasoGravado{"Person", &test::sementePessoa, "R", "1234567890", "pessoa.dec.esperado"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A special situation's event date is written as stored, the zero date or
// none included: its own import takes the line, so the writer refuses nothing.
TEST(GravacaoSemRecusa, ValuesTheAnalysisAcceptsAreWritten) {
    struct Caso {
        const char* nome;
        QStringList (*semente)();
        // Run after the seed, on the rows the seed has put in.
        const char* sql;
        // The calendar year given to the writer; it matches the AN_RETENCA that the UPDATE stores.
        int ano;
    };
    const Caso casos[] = {
        {"special situation without date", &test::sementePessoa,
         "UPDATE ZORVS SET IN_ENCERRA = '1', TIPO_EVENTO = 1, DATA_EVENTO = NULL, AN_RETENCA = '2013'", 2013},
        {"special situation on the zero date", &test::sementePessoa,
         "UPDATE ZORVS SET IN_ENCERRA = '1', TIPO_EVENTO = 1, DATA_EVENTO = '1899-12-30', AN_RETENCA = "
         "'2013'",
         2013},
    };
    for (const Caso& c : casos) {
        // Names the case in each failure below, since the loop runs them all inside one test.
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString banco = pasta.filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(banco);
        QStringList semente = c.semente();
        semente.append(QString::fromLatin1(c.sql));
        test::executaSql(banco, semente);
        test::hooks().reset();
        TfoGravacao gravacao;
        gravacao.SetAnoCalendario(c.ano);
        gravacao.SetTipo(QStringLiteral("O"));
        gravacao.SetArquivoBanco(banco);
        gravacao.SetUf(QStringLiteral("DF"));
        // The refusals are asked for before writing: an empty list here and a clean write
        // afterwards show that neither step objects to the date.
        EXPECT_EQ(gravacao.VerificaGravacao(), QStringList());
        QString arquivo = pasta.filePath(QStringLiteral("saida.dec"));
        ASSERT_EQ(gravacao.GravaDeclaracao(arquivo, false), 0);
        ASSERT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();

        test::ConsultasSemente consultas(banco);
        TArquivoDados estado;
        estado.SetConsultas(&consultas);
        ASSERT_TRUE(estado.AbreLog(pasta.filePath(QStringLiteral("dec.log"))));
        ASSERT_TRUE(test::AnalisaArquivoCompleto(arquivo, estado));
        estado.FechaLog();
        QFile log(pasta.filePath(QStringLiteral("dec.log")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // The log is read inside the message, which is evaluated only when the expectation fails.
        EXPECT_EQ(estado.QtdErros, 0) << cp1252::decode(log.readAll()).toStdString();
        EXPECT_EQ(estado.RegistrosRejeitados, 0);
        EXPECT_TRUE(estado.Concluido);
    }
}

} // namespace
} // namespace zorv
