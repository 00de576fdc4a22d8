/*
 * Checks the pending-issues report from the text of single rows up to the calls that preview or
 * print it. The first tests give rows and totals straight to the generator and read its pages, one
 * of them through a real PDF. The last ones call the outer functions with a counting output and a
 * fake list of printers. Those functions rely on shared state, namely the UI hooks, the report
 * services and the flag in TErros, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "support/RelatorioDeTeste.h"
#include "model/TErros.h"
#include "model/TVerificacaoPendencias.h"
#include "reports/ISaidaRelatorio.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorRelPendencias.h"
#include "reports/TSaidaPaginada.h"
#include "reports/TServicosRelatorio.h"
#include "support/RecordingUiHooks.h"
#include "support/TempHome.h"
#include "support/PdfLido.h"

namespace zorv::test {
namespace {

// A heading row has 255 in both number fields and prints without a prefix. The first two
// characters of any description are a code that is not printed.
TLinhaVerificacao cabecalho(const QString& descricao) {
    return {descricao, {}, {}, 255, 255};
}
// Gravity 1 prints as "ERRO : " and 0 as "AVISO: ".
TLinhaVerificacao achado(const QString& descricao, int gravidade) {
    return {descricao, QStringLiteral("1"), QStringLiteral("email"), gravidade, 3};
}

// After the code 08 is dropped, this starts with 11.222.333/0001-81, the number the footer also
// shows as the declarant.
const QString kDeclaracao =
    QStringLiteral("0811.222.333/0001-81     EMPRESA TESTE LTDA     Ano-calendário: 2012");

// Lays out the whole report and returns its pages; they stay valid after the local document is
// gone.
std::vector<PaginaPtr> produz(TGeradorRelPendencias& gerador) {
    TDocumentoRelatorio documento(gerador);
    EXPECT_EQ(documento.ProduzConjunto(), TDocumentoRelatorio::Estado::Fim);
    return documento.Paginas();
}

QStringList textos(const std::vector<PaginaPtr>& paginas) {
    QStringList out;
    for (const PaginaPtr& p : paginas)
        out << p->Textos();
    return out;
}

TEST(RelPendencias, SoCabecalhosTotaisZeradosERodape) {
    TGeradorRelPendencias gerador({cabecalho(kDeclaracao),
                                   cabecalho(QStringLiteral("20Identificação do declarante")),
                                   cabecalho(QStringLiteral("20Beneficiários"))},
                                  0, 0);
    const TConfiguracaoPagina c = gerador.Configuracao();
    EXPECT_EQ(c.tamanho, QPageSize::A4);
    EXPECT_EQ(c.orientacao, QPageLayout::Landscape);
    EXPECT_EQ(c.margensMm, QMarginsF(10, 10, 10, 10));
    const std::vector<PaginaPtr> paginas = produz(gerador);
    ASSERT_EQ(paginas.size(), 1u);
    const QStringList t = textos(paginas);
    EXPECT_TRUE(t.contains(QStringLiteral("Verificação de pendências")));
    EXPECT_TRUE(
        t.contains(QStringLiteral("11.222.333/0001-81     EMPRESA TESTE LTDA     Ano-calendário: 2012")));
    EXPECT_TRUE(t.contains(QStringLiteral("Identificação do declarante")));
    // Totals are filled with zeros to four digits and print even when there is no finding.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de erros: 0000")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de avisos: 0000")));
    EXPECT_TRUE(t.contains(QStringLiteral("Declarante: 11.222.333/0001-81"))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Versão 1.3")));
}

TEST(RelPendencias, TextoImpressoPorTipo) {
    // 248 characters, longer than both limits, so that the cut shows.
    const QString longo = QStringLiteral("x").repeated(248);
    struct Caso {
        TLinhaVerificacao linha;
        QString impresso;
    };
    // A finding is cut so that prefix and text make 200 characters, 7 + 193, while a heading is
    // cut at 120. A row of spaces or an empty description gives an empty text, and the missing
    // code in the latter must not break the cut.
    const std::vector<Caso> casos{
        {achado(QStringLiteral("01") + longo, 1), QStringLiteral("ERRO : ") + longo.left(193)},
        {achado(QStringLiteral("00Correio eletrônico(e-mail) não informado."), 0),
         QStringLiteral("AVISO: Correio eletrônico(e-mail) não informado.")},
        {cabecalho(QStringLiteral("09") + QStringLiteral("y").repeated(200)),
         QStringLiteral("y").repeated(120)},
        {cabecalho(QStringLiteral("13111.444.777-35 - MARIA")), QStringLiteral("111.444.777-35 - MARIA")},
        {cabecalho(QString(18, u' ')), QString()},
        {cabecalho(QString()), QString()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TGeradorRelPendencias::TextoImpresso(c.linha), c.impresso)
            << c.linha.Descricao.toStdString();
    // Confirms the arithmetic behind the first expected value: 7 characters of prefix plus 193 of
    // text.
    EXPECT_EQ(QString(QStringLiteral("ERRO : ") + longo.left(193)).size(), 200);
}

// The totals 12 and 7 come from the constructor arguments and not from the rows, which hold one
// error and one warning.
TEST(RelPendencias, TotaisComZerosESeparadorNaoImprime) {
    TGeradorRelPendencias gerador({cabecalho(kDeclaracao), cabecalho(QStringLiteral("10Beneficiários")),
                                   achado(QStringLiteral("01Erro um"), 1), cabecalho(QString(18, u' ')),
                                   achado(QStringLiteral("00Aviso um"), 0)},
                                  12, 7);
    const QStringList t = textos(produz(gerador));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de erros: 0012")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total de avisos: 0007")));
    // 18 spaces less the two of the code would leave 16; the separator must not reach the page as
    // a text.
    EXPECT_FALSE(t.contains(QString(16, u' ')));
    EXPECT_LT(t.indexOf(QStringLiteral("ERRO : Erro um")), t.indexOf(QStringLiteral("AVISO: Aviso um")));
}

TEST(RelPendencias, PdfMostraAsLinhasEmOrdem) {
    std::vector<TLinhaVerificacao> linhas{cabecalho(kDeclaracao),
                                          cabecalho(QStringLiteral("20Identificação do declarante"))};
    // Sixty findings are enough to need a second page. The numbers are padded to three digits so
    // that no label is the start of another, as 1 would be of 10.
    for (int i = 1; i <= 60; ++i)
        linhas.push_back(achado(QStringLiteral("01Pendência número %1").arg(i, 3, 10, QLatin1Char('0')), 1));
    TGeradorRelPendencias gerador(std::move(linhas), 60, 0);
    const std::vector<PaginaPtr> paginas = produz(gerador);
    ASSERT_GE(paginas.size(), 2u);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pendencias.pdf"));
    {
        // The writer is closed by the end of this block, before the tools read the file.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(300);
        TSaidaPaginada saida(pdf);
        for (const PaginaPtr& p : paginas)
            ASSERT_TRUE(saida.Imprime(*p));
        ASSERT_TRUE(saida.Termina());
    }
    EXPECT_TRUE(executaFerramentaPdf(QStringLiteral("pdfinfo"), {arquivo})
                    .contains(QStringLiteral("842 x 595 pts (A4)")));
    const QString texto = executaFerramentaPdf(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    qsizetype anterior = texto.indexOf(QStringLiteral("Identificação do declarante"));
    ASSERT_GE(anterior, 0) << texto.toStdString();
    // Each finding must come after the one before it, so a row that is lost, or moved at the page
    // break, stops the test with its number.
    for (int i = 1; i <= 60; ++i) {
        const qsizetype pos =
            texto.indexOf(QStringLiteral("ERRO : Pendência número %1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_GT(pos, anterior) << i;
        anterior = pos;
    }
    EXPECT_GT(texto.indexOf(QStringLiteral("Total de erros: 0060")), anterior);
    EXPECT_TRUE(texto.contains(QStringLiteral("Declarante: 11.222.333/0001-81")));
    const QString telas = qEnvironmentVariable("ZORV_SCREENSHOTS");
    // The picture is an extra for people to look at; nothing is checked on it.
    if (!telas.isEmpty())
        executaFerramentaPdf(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo,
                              QDir(telas).filePath(QStringLiteral("RelPendencias_pagina"))});
}

// The report reaches the output once; a call while it is open does nothing.
struct SaidaContada final : ISaidaRelatorio {
    // Counts the call, then runs the callback while the report is still open, and only after that
    // lays out the report. It drives the generator by hand: prepare, produce, finish, then collect
    // the texts of the finished pages.
    void Visualiza(TGeradorRelatorio& g) override {
        ++visualizacoes;
        if (reentra)
            reentra();
        TConstrutorRelatorio c(g.Configuracao());
        g.Prepara(c);
        g.produz(c, 100);
        c.Finaliza();
        for (const auto& p : c.RetiraConcluidas())
            textos << p->Textos();
    }
    // Only counts; the generator is not run, so textos gets nothing from a print.
    QString Imprime(TGeradorRelatorio&, const QString&) override {
        ++impressoes;
        return {};
    }
    int visualizacoes = 0;
    int impressoes = 0;
    // Empty by default, in which case Visualiza skips it.
    std::function<void()> reentra;
    QStringList textos;
};

class RelPendenciasExibe : public ::testing::Test {
protected:
    void SetUp() override {
        hooks().reset();
        // Registers saida as the output. The services keep a pointer to it, so the registration
        // must end before saida is destroyed; TearDown does that, and the member order would as
        // well.
        m_usoRelatorios.emplace(TServicosRelatorio{.Saida = &saida});
        v.EscreveDeclaracao(QStringLiteral("11.222.333/0001-81"), QStringLiteral("EMPRESA"),
                            QStringLiteral("2012"));
        v.EscreveLinha(QStringLiteral("20Beneficiários"));
    }
    void TearDown() override {
        m_usoRelatorios.reset();
        // One test turns this flag on, and it is not part of the fixture, so it would carry over
        // into later tests.
        TErros::SetPendenciasAbertas(false);
    }
    TempHome home;
    ImpressorasInstaladas impressoras;
    SaidaContada saida;
    std::optional<TUsoRelatorios> m_usoRelatorios;
    TVerificacaoPendencias v;
};

TEST_F(RelPendenciasExibe, SegundaChamadaComORelatorioAbertoNadaFaz) {
    // The inner call comes while the first is still inside Visualiza. It must return without
    // reaching the output; otherwise each preview would start another one.
    saida.reentra = [this] { ExibeRelPendencias(true, v); };
    ExibeRelPendencias(true, v);
    EXPECT_EQ(saida.visualizacoes, 1);
    EXPECT_TRUE(saida.textos.contains(QStringLiteral("Beneficiários")));
    // Once the first call has returned the report can be opened again. With false it goes to
    // Imprime instead of the preview.
    ExibeRelPendencias(false, v);
    EXPECT_EQ(saida.impressoes, 1);
}

// Messages 104 and 306 are shown although the gate is silent while the
// pending-issues window exists.
TEST_F(RelPendenciasExibe, ImpressoraAusenteOuIndisponivel) {
    TErros::SetPendenciasAbertas(true);
    // A printer that doesn't answer only brings a warning: the preview still opens and the count
    // goes to 1.
    impressoras.falsas.indisponivel = true;
    ImprimeRelPendencias(true, v);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Erro ao checar comunicação com a impressora. Pode ocorrer erro na impressão."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Aviso"));
    EXPECT_EQ(saida.visualizacoes, 1);

    // Clears the first message so that the next count starts from zero.
    hooks().reset();
    impressoras.falsas.destinos.clear();
    ImprimeRelPendencias(true, v);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Para imprimir ou visualizar relatórios é necessário que exista "
                             "pelo menos uma impressora instalada."));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    // With no printer installed the report stops after the message, so the count stays at the 1
    // left by the first call.
    EXPECT_EQ(saida.visualizacoes, 1);
}

} // namespace
} // namespace zorv::test
