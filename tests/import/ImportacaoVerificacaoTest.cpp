/*
 * Takes the import fixtures one by one through import, verification and writing, to show that what
 * verification accepts the writer accepts too. A file leaves the sweep early if it names no
 * declarant, does not import to the end or has verification errors. The rest are counted and must
 * be written without an error.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>

#include "support/ConsultasDoPrograma.h"
#include "ImportacaoHarness.h"
#include "support/VerificacaoDeTeste.h"
#include "submission/TfoGravacao.h"
#include "persistence/TServicoBancos.h"

namespace zorv {
namespace {

// The declarant's number of an import file (its DECPF or DECPJ line).
QString declarante(const QString& arquivo) {
    // Gives the second field of the first matching line: "DECPJ|11222333000181|..." yields
    // "11222333000181". An unreadable file or one without such a line yields an empty string,
    // which the caller takes as a reason to skip it.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("DECPF|") || linha.startsWith("DECPJ|"))
            return QString::fromLatin1(linha.split('|').value(1));
    return {};
}

class ImportacaoVerificacaoTest : public test::ImportacaoFixture {
protected:
    void SetUp() override {
        ImportacaoFixture::SetUp();
        m_consultasPrograma.emplace();
    }
    void TearDown() override {
        m_consultasPrograma.reset();
        ImportacaoFixture::TearDown();
    }

    // Optional so that it can be made after the base SetUp and destroyed before the base TearDown,
    // again for every file of the sweep.
    std::optional<test::ConsultasDoPrograma> m_consultasPrograma;
};

// A clean verification means the writer refuses nothing: every import
// fixture that imports and verifies clean is written without an error.
TEST_F(ImportacaoVerificacaoTest, EveryFixtureThatVerifiesCleanIsWritten) {
    const QDir pasta(QStringLiteral(ZORV_FIXTURES_DIR "/import"));
    int limpas = 0;
    for (const QString& nome : pasta.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(nome.toStdString());
        const QString arquivo = pasta.filePath(nome);
        const QString ni = declarante(arquivo);
        if (ni.isEmpty())
            continue;
        // Gives every file a fresh environment, so no declaration of an earlier file is met. The
        // calls stay paired: this TearDown answers the framework's SetUp or that of the previous
        // pass, and the framework's own TearDown answers the last SetUp.
        TearDown();
        SetUp();
        const QString banco = arquivoDeclaracao(ni);
        TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
        ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
        if (!importaNova(arquivo, estado) || estado.SituacaoFinal() != TSituacaoImportacao::Concluida)
            continue;
        TServicoBancos::EmUso().FechaBancos();

        TErros errosDeclaracao(true);
        TZorv zorv;
        zorv.SetErros(&errosDeclaracao);
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.GetContribuinte().AtribuiNi(ni);
        TColecaoZorv catalogo;
        ASSERT_TRUE(catalogo.Localiza(zorv));
        // Verification gets an error list of its own, apart from the one attached to the
        // declaration.
        TErros erros(true);
        test::VerificacaoDeTeste frame(erros);
        int contador = 0;
        const bool limpa = zorv.Verifica(erros, frame, contador);
        zorv.LiberaColecoes();
        TServicoBancos::EmUso().FechaBancos();
        if (!limpa)
            continue;
        ++limpas;
        // Checks the returned verdict against the errors the frame received.
        EXPECT_EQ(frame.quantidadeErros, 0);
        TfoGravacao gravacao;
        gravacao.SetAnoCalendario(2012);
        gravacao.SetTipo(zorv.GetTipo());
        // Only the first ten characters are passed on: "123456789012" would give "1234567890". A
        // shorter text passes whole.
        gravacao.SetNumeroRecibo(zorv.GetNrRecibo().GetTexto().left(10));
        gravacao.SetArquivoBanco(banco);
        gravacao.SetUf(QStringLiteral("DF"));
        QString saida = caminho(QStringLiteral("saida.dec"));
        // Clears the path first, so a file found there afterwards can only come from this writing.
        // A missing file is no problem, as the result is ignored.
        QFile::remove(saida);
        EXPECT_EQ(gravacao.GravaDeclaracao(saida, false), TfoGravacao::ResultadoGravado);
        EXPECT_FALSE(gravacao.ErroGravacao()) << gravacao.TextoErro().toStdString();
    }
    // The sweep proves something only when some fixture is clean.
    EXPECT_GT(limpas, 0);
}

} // namespace
} // namespace zorv
