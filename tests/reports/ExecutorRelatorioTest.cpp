/*
 * Exercises TExecutorRelatorio with synthetic generators in place of real reports. Most cases go
 * through the fixture's executa, which calls Executa with a factory; SaidaGravada then receives
 * the generator, counts the call and runs the report through TDocumentoRelatorio to learn its page
 * count. The instance registered under kNome must exist while the output runs and be gone once
 * Executa returns or throws. The last two tests leave SaidaGravada out and look at the pages that
 * reach fake printer jobs.
 */
#include <gtest/gtest.h>

#include "support/RelatorioDeTeste.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TInstanciaRelatorio.h"
#include "reports/TServicosRelatorio.h"
#include "support/RecordingUiHooks.h"

namespace zorv::test {
namespace {

const QString kNome = QStringLiteral("FoRelatorioTeste");

// Records what reached the output; can run a nested call meanwhile.
struct SaidaGravada final : ISaidaRelatorio {
    void Visualiza(TGeradorRelatorio& g) override {
        ++visualizados;
        // Sampled here because the instance exists only during the call; by the time the test can
        // check, Executa has already released it.
        instanciaDuranteSaida = TInstanciaRelatorio::Existe(kNome);
        if (durante)
            durante();
        paginas = produz(g);
    }
    // An empty answer means the print was accepted; a path is a file that failed and makes Executa
    // build the report again. With recusados = {a, b} the three calls answer a, b and then empty,
    // so the loop ends at the third.
    QString Imprime(TGeradorRelatorio& g, const QString& oferecido) override {
        ++impressos;
        oferecidos << oferecido;
        paginas = produz(g);
        return recusados.isEmpty() ? QString() : recusados.takeFirst();
    }
    static int produz(TGeradorRelatorio& g) {
        TDocumentoRelatorio d(g);
        d.ProduzConjunto();
        return int(d.Paginas().size());
    }
    int visualizados = 0;
    int impressos = 0;
    QStringList recusados; // the files each print answers it could not write
    QStringList oferecidos;
    int paginas = 0;
    bool instanciaDuranteSaida = false;
    std::function<void()> durante;
    // Installs this object as the output for as long as it lives, so declaring a SaidaGravada is
    // enough for Executa to reach it.
    const TUsoRelatorios uso{TServicosRelatorio{.Saida = this}};
};

class ExecutorRelatorio : public ::testing::Test {
protected:
    // Each run of the factory builds a fresh generator and adds one to criados, which is how the
    // tests tell a remade report from a reused one. The copy is expected null because no
    // declaration or collection is passed.
    void executa(bool visualizar, int registros, GeradorSintetico** criado = nullptr) {
        TExecutorRelatorio::Executa(kNome, nullptr, nullptr, visualizar, [&](TCopiaDeclaracao* copia) {
            EXPECT_EQ(copia, nullptr);
            auto g = std::make_unique<GeradorSintetico>(registros, 0.3);
            g->lancaNoRegistro = lancaNoRegistro;
            if (criado)
                *criado = g.get();
            ++criados;
            return g;
        });
    }
    SaidaGravada saida;
    int criados = 0;
    int lancaNoRegistro = 0;
};

TEST_F(ExecutorRelatorio, VisualizaOuImprimeConformeOPedido) {
    executa(true, 5);
    EXPECT_EQ(saida.visualizados, 1);
    // At 0.3 of a page per record three records fit on a page, so five records take 3 + 2, two
    // pages.
    EXPECT_EQ(saida.paginas, 2);
    EXPECT_TRUE(saida.instanciaDuranteSaida);
    executa(false, 5);
    EXPECT_EQ(saida.impressos, 1);
    EXPECT_FALSE(TInstanciaRelatorio::Existe(kNome));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// A PDF that failed while being written: the report is made anew and
// printed again, offered the file that failed, until one takes it.
TEST_F(ExecutorRelatorio, PdfQueFalhaAoSerGravadoEhFeitoDeNovoParaOutroArquivo) {
    const QString cheio = QStringLiteral("/cheio/Relatorio.pdf");
    const QString outro = QStringLiteral("/outro/Relatorio.pdf");
    saida.recusados = {cheio, outro};
    executa(false, 5);
    EXPECT_EQ(criados, 3);
    EXPECT_EQ(saida.impressos, 3);
    // The first print is offered no file; each later one is offered the file refused just before
    // it.
    EXPECT_EQ(saida.oferecidos, QStringList({QString(), cheio, outro}));
    EXPECT_EQ(saida.paginas, 2) << "each time the whole report";
    EXPECT_FALSE(TInstanciaRelatorio::Existe(kNome));
}

TEST_F(ExecutorRelatorio, SemDadosAvisaENaoAbreVisualizacao) {
    executa(true, 0);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Não existem dados a serem impressos."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(hooks().messages[0].flags, int(UiHooks::IconWarning));
    EXPECT_EQ(saida.visualizados, 0);
    EXPECT_FALSE(TInstanciaRelatorio::Existe(kNome));
}

TEST_F(ExecutorRelatorio, ChamadaEnquantoOFormExisteNaoFazNada) {
    // The nested call starts from inside Visualiza, while the first instance still holds kNome. It
    // must return before running the factory or the output; otherwise durante would start yet
    // another call and the nesting would not end.
    saida.durante = [this] { executa(true, 5); };
    executa(true, 5);
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(saida.visualizados, 1);
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(ExecutorRelatorio, GeradorQueLancaLiberaOFormEAProximaChamadaFunciona) {
    // The value is copied into each generator when it is created, so setting it back to 0 below
    // affects just the next Executa.
    lancaNoRegistro = 2;
    EXPECT_THROW(executa(true, 5), std::runtime_error);
    EXPECT_FALSE(TInstanciaRelatorio::Existe(kNome));
    lancaNoRegistro = 0;
    executa(true, 5);
    EXPECT_EQ(saida.paginas, 2);
}

TEST_F(ExecutorRelatorio, ImpressaoDiretaPercorreTodosOsConjuntos) {
    ImpressorasInstaladas instaladas;
    // Copied after the fake printers are set up, with only Saida cleared, so the other services in
    // use are carried over into the replacement.
    TServicosRelatorio semSaida = TServicosRelatorio::EmUso();
    semSaida.Saida = nullptr; // the default output: straight to the current printer
    const TUsoRelatorios padrao(semSaida, TUsoRelatorios::Modo::Substitui);
    TExecutorRelatorio::Executa(kNome, nullptr, nullptr, false, [](TCopiaDeclaracao*) {
        return std::make_unique<GeradorSintetico>(1100, 0.5);
    });
    ASSERT_EQ(instaladas.falsas.trabalhos.size(), 1);
    const auto& trabalho = instaladas.falsas.trabalhos[0];
    EXPECT_EQ(trabalho.destino, QStringLiteral("Impressora Teste"));
    EXPECT_TRUE(trabalho.terminado);
    // Two records a page: the first set stops after record 999, alone on
    // page 500; the 101 records left take 51 more pages.
    ASSERT_EQ(trabalho.paginas.size(), 551);
    // Numbering runs on from 1 to 551 across both sets; it does not restart with the second one.
    for (int i = 0; i < trabalho.paginas.size(); ++i)
        ASSERT_EQ(trabalho.paginas[i], i + 1);
}

TEST_F(ExecutorRelatorio, ImpressaoDiretaInformaAFalhaECancela) {
    ImpressorasFalsas falsas;
    QString erro;
    {
        GeradorSintetico gerador(10, 0.5);
        falsas.falha = QStringLiteral("papel preso");
        auto trabalho = falsas.AbreTrabalho(QStringLiteral("Impressora Teste"), erro);
        // The callback keeps answering true, so the false result can come only from the job's
        // failure, whose text must arrive in erro.
        EXPECT_FALSE(TExecutorRelatorio::ImprimeDireto(
            gerador, *trabalho, [](int) { return true; }, erro));
        EXPECT_EQ(erro, QStringLiteral("papel preso"));
    }
    {
        GeradorSintetico gerador(10, 0.5);
        falsas.falha.clear();
        auto trabalho = falsas.AbreTrabalho(QStringLiteral("Impressora Teste"), erro);
        int chamadas = 0;
        // The callback answers true once and false on its second call, which stops the job short
        // of the five pages that ten half-page records would fill. The job must still be ended.
        EXPECT_FALSE(TExecutorRelatorio::ImprimeDireto(
            gerador, *trabalho, [&](int) { return ++chamadas < 2; }, erro));
        // erro is shared with the block above and still held its text on entry, so this also
        // checks that the old failure is not left behind.
        EXPECT_TRUE(erro.isEmpty()) << "a cancel is no failure";
        EXPECT_LT(falsas.trabalhos.last().paginas.size(), 5);
        EXPECT_TRUE(falsas.trabalhos.last().terminado);
    }
}

} // namespace
} // namespace zorv::test
