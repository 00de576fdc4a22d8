/*
 * Drives a real preview window over a synthetic report generator and checks what the user sees and
 * can do with it. Pages are produced while the event loop runs, so the tests either wait for the
 * whole production or stop at a few pages to act in the middle of it. Printing ends in fake
 * printers that hold the dialog's answer and record each job, and message boxes are read back from
 * the recorded hooks. Checks made before the first wait therefore see a window that has no page
 * yet.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "support/RelatorioDeTeste.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/ui/TFoPreview.h"
#include "support/Esperas.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

using Estado = TDocumentoRelatorio::Estado;

// Members are destroyed in reverse order of declaration, so the window goes first, then the
// generator it was built on, then the fake printers. Keep that order when adding a member the
// window depends on.
class Preview : public ::testing::Test {
protected:
    // Returns before any page is waited for, which lets a test check or change things ahead of
    // production. In these tests a fraction of 0.5 or 0.4 gives two records a page, so 10 records
    // make 5 pages.
    void abre(int registros, double fracao = 0.5) {
        gerador = std::make_unique<GeradorSintetico>(registros, fracao);
        janela = std::make_unique<TFoPreview>(*gerador);
        janela->resize(900, 700);
        janela->show();
    }
    // Waits for the current production to end, which for a report in page sets means the current
    // set and not the whole report. A failed ASSERT here leaves only this helper, so the calling
    // test still runs on. The extra processEvents handles what the end of production left queued
    // before buttons and status are read.
    void produzTudo() {
        ASSERT_TRUE(esperaPreview(*janela));
        QCoreApplication::processEvents();
    }
    QToolButton* botao(const char* nome) {
        return controle<QToolButton>(janela.get(), QString::fromLatin1(nome));
    }
    QString status() { return controle<QLabel>(janela.get(), QStringLiteral("StatusPagina"))->text(); }
    // The key goes to the window itself and not to a focused child, so what is tested is the
    // window's own key handling.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(janela.get(), k, m); }
    // The order is first, previous, next, last, so one comparison covers the four buttons: {true,
    // true, false, false} means the last page is showing.
    QList<bool> navegacao() {
        return {botao("FirstPage")->isEnabled(), botao("PreviousPage")->isEnabled(),
                botao("NextPage")->isEnabled(), botao("LastPage")->isEnabled()};
    }

    ImpressorasInstaladas impressoras;
    std::unique_ptr<GeradorSintetico> gerador;
    std::unique_ptr<TFoPreview> janela;
};

TEST_F(Preview, JanelaComUmaPagina) {
    abre(1);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Visualizar Impressão"));
    // Nothing has been waited for yet, so there is no page to print and no next set to offer.
    EXPECT_FALSE(botao("Print")->isEnabled());
    EXPECT_FALSE(botao("ProximasPaginas")->isEnabled());
    EXPECT_TRUE(botao("ZoomToWidth")->isChecked());
    const struct {
        const char* nome;
        const char* dica;
    } dicas[] = {{"ZoomFit", "Visualizar Página Inteira"},
                 {"Zoom100", "Visualizar em Tamanho Normal"},
                 {"ZoomToWidth", "Ajustar Visualização à Largura da Página"},
                 {"FirstPage", "Primeira Página"},
                 {"PreviousPage", "Página Anterior"},
                 {"NextPage", "Próxima Página"},
                 {"LastPage", "Última Página"},
                 {"Print", "Imprimir"},
                 {"ProximasPaginas", "Exibe o próximo conjunto de páginas."},
                 {"ToolButton2", "Fechar a visualização da impressão"}};
    for (const auto& d : dicas)
        EXPECT_EQ(botao(d.nome)->toolTip(), QString::fromUtf8(d.dica)) << d.nome;
    produzTudo();
    // The only page is both the first and the last, so there is nowhere to go in either direction.
    EXPECT_EQ(navegacao(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(status(), QStringLiteral("Página 1/1"));
    EXPECT_TRUE(botao("Print")->isEnabled());
    EXPECT_TRUE(janela->isVisible());
    salvaTela(janela.get(), QStringLiteral("TFoPreview_uma_pagina"));
}

TEST_F(Preview, PaginasAparecemDuranteAProducaoETeclasNavegam) {
    abre(400); // 200 pages, two records each
    // The wait asks for at least three pages, not exactly three, because more than one may arrive
    // between two looks at the count.
    ASSERT_TRUE(esperaAte([this] { return janela->PaginasDisponiveis() >= 3; }, "three pages"));
    // The status follows production, one page per tick.
    const int disponiveis = janela->PaginasDisponiveis();
    EXPECT_TRUE(janela->EmProducao());
    EXPECT_LT(disponiveis, 200);
    // Alt+Right goes to the last page made so far. Production may add pages while the key is
    // handled, hence the "at least" against the count taken before, and the fresh count in the
    // status check.
    tecla(Qt::Key_Right, Qt::AltModifier);
    const int ultima = janela->PaginaAtual();
    EXPECT_GE(ultima, disponiveis);
    EXPECT_EQ(status(), QStringLiteral("Página %1/%2").arg(ultima).arg(janela->PaginasDisponiveis()));
    produzTudo();
    EXPECT_EQ(janela->PaginasDisponiveis(), 200);
    // The end of production changes only the total in the status; the page being read stays where
    // the key left it.
    EXPECT_EQ(status(), QStringLiteral("Página %1/200").arg(ultima));

    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int esperada; // from page 10
    } casos[] = {
        {Qt::Key_PageUp, Qt::NoModifier, 9},      {Qt::Key_Left, Qt::NoModifier, 9},
        {Qt::Key_PageDown, Qt::NoModifier, 11},   {Qt::Key_Right, Qt::NoModifier, 11},
        {Qt::Key_PageUp, Qt::AltModifier, 1},     {Qt::Key_Left, Qt::AltModifier, 1},
        {Qt::Key_PageDown, Qt::AltModifier, 200}, {Qt::Key_Right, Qt::AltModifier, 200},
        {Qt::Key_Home, Qt::NoModifier, 1},        {Qt::Key_End, Qt::NoModifier, 200},
    };
    // Each case starts again from page 10, one step to the first page and nine forward, so a wrong
    // result in one case cannot shift the next.
    for (const auto& c : casos) {
        janela->FirstPageClick();
        for (int i = 1; i < 10; ++i)
            janela->NextPageClick();
        ASSERT_EQ(janela->PaginaAtual(), 10);
        tecla(c.tecla, c.mod);
        EXPECT_EQ(janela->PaginaAtual(), c.esperada) << c.tecla << " " << int(c.mod);
        EXPECT_EQ(status(), QStringLiteral("Página %1/200").arg(c.esperada));
    }
    // The last case was the End key, so page 200 is showing and only the backward buttons are
    // enabled.
    EXPECT_EQ(navegacao(), (QList<bool>{true, true, false, false}));
    tecla(Qt::Key_Home);
    EXPECT_EQ(navegacao(), (QList<bool>{false, false, true, true}));

    // With the dialog declined, Ctrl+M still counts as one dialog opened, and the dialog was told
    // of all 200 pages.
    impressoras.falsas.confirma = false;
    tecla(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(impressoras.falsas.dialogos, 1);
    EXPECT_EQ(impressoras.falsas.dialogoPaginas, 200);

    // Once closing was granted no key acts.
    janela->reject();
    EXPECT_TRUE(janela->Fechando());
    // The Home key above left page 1 showing, so an End key that still acted would move to page
    // 200, and a second Ctrl+M would raise the dialog count to 2.
    tecla(Qt::Key_End);
    tecla(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(janela->PaginaAtual(), 1);
    EXPECT_EQ(impressoras.falsas.dialogos, 1);
}

TEST_F(Preview, ImprimeAFaixaPedidaDasPaginasGuardadas) {
    abre(10); // 5 pages
    produzTudo();
    // Taken once production is over, so any later rise could only come from printing.
    const int chamadas = gerador->chamadas;
    janela->NextPageClick();
    janela->NextPageClick(); // on page 3
    // From page 3, a selection prints just that page and ignores the 1 to 5 given with it; "all"
    // likewise ignores its 2 to 3. A page range that runs past the end is cut to the last page: 4
    // to 99 prints 4 and 5.
    const struct {
        TPedidoImpressao::Faixa faixa;
        int de, ate;
        QList<int> impressas;
    } casos[] = {
        {TPedidoImpressao::Faixa::Selecao, 1, 5, {3}},
        {TPedidoImpressao::Faixa::Paginas, 2, 3, {2, 3}},
        {TPedidoImpressao::Faixa::Tudo, 2, 3, {1, 2, 3, 4, 5}},
        {TPedidoImpressao::Faixa::Paginas, 4, 99, {4, 5}},
    };
    for (const auto& c : casos) {
        impressoras.falsas.resposta = {c.faixa, c.de, c.ate, QStringLiteral("Arquivo PDF")};
        janela->PrintClick();
        ASSERT_FALSE(impressoras.falsas.trabalhos.isEmpty());
        EXPECT_EQ(impressoras.falsas.trabalhos.last().paginas, c.impressas);
        EXPECT_EQ(impressoras.falsas.trabalhos.last().destino, QStringLiteral("Arquivo PDF"));
        EXPECT_EQ(impressoras.falsas.dialogoPaginaAtual, 3);
    }
    EXPECT_EQ(gerador->chamadas, chamadas) << "printing never runs the report again";
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(Preview, ErroDeImpressaoMostraCaixaEGuardaAsPaginas) {
    abre(10);
    produzTudo();
    // A failure text makes the fake job fail, and the window must show that same text in its box.
    // The five pages stay, so the user can print again without a new production.
    impressoras.falsas.falha = QStringLiteral("A impressora está desligada.");
    janela->PrintClick();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("A impressora está desligada."));
    EXPECT_EQ(janela->PaginasDisponiveis(), 5);
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(Preview, FecharDuranteAProducaoParaEFicaNasPaginasFeitas) {
    abre(400);
    ASSERT_TRUE(esperaAte([this] { return janela->PaginasDisponiveis() >= 2; }, "two pages"));
    // The first close only asks production to stop. The window stays open with the pages made
    // until then, which can still be printed, and a second close, once production has ended, is
    // granted.
    janela->close();
    EXPECT_TRUE(janela->isVisible()) << "close refused while producing";
    ASSERT_TRUE(esperaPreview(*janela));
    EXPECT_EQ(janela->Documento().GetEstado(), Estado::Cancelado);
    EXPECT_LT(janela->PaginasDisponiveis(), 200);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(botao("Print")->isEnabled());
    botao("ToolButton2")->click();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(Preview, RelatorioSemPaginasFechaAJanelaSemMensagem) {
    // Two ways to end with no page: a report without records, and a close clicked before the event
    // loop had produced the first page. In both the window goes away by itself.
    for (const bool fechaAntes : {false, true}) {
        SCOPED_TRACE(fechaAntes ? "closed before production" : "no record");
        abre(fechaAntes ? 400 : 0);
        if (fechaAntes)
            botao("ToolButton2")->click();
        ASSERT_TRUE(esperaAte([this] { return !janela->isVisible(); }, "the window closing"));
        EXPECT_EQ(janela->PaginasDisponiveis(), 0);
        EXPECT_TRUE(hooks().messages.isEmpty());
    }
}

TEST_F(Preview, ConjuntosDePaginasComProximasPaginas) {
    // At two records a page this would be 1500 pages, well over one set of 500, so production
    // pauses at the end of the first set with more to come.
    abre(3000, 0.4);
    produzTudo();
    EXPECT_EQ(janela->Documento().GetEstado(), Estado::FimConjunto);
    EXPECT_EQ(janela->PaginasDisponiveis(), 500);
    EXPECT_TRUE(botao("Print")->isEnabled());
    EXPECT_TRUE(botao("ProximasPaginas")->isEnabled());
    // Leaves page 500 showing, so that finding page 1 later proves the new set moved the position
    // back to its start.
    janela->LastPageClick();
    const int chamadas = gerador->chamadas;

    botao("ProximasPaginas")->click();
    EXPECT_FALSE(botao("Print")->isEnabled());
    EXPECT_FALSE(botao("ProximasPaginas")->isEnabled());
    ASSERT_TRUE(esperaAte([this] { return janela->PaginasDisponiveis() >= 1; }, "a page"));
    EXPECT_EQ(janela->PaginaAtual(), 1);
    EXPECT_FALSE(botao("Print")->isEnabled()) << "disabled while the set is produced";
    // The position in the window restarts at 1 with each set, but the number printed on the page
    // carries on from the previous set.
    EXPECT_EQ(janela->Documento().Paginas().front()->NumeroImpresso(), 501);
    produzTudo();
    EXPECT_TRUE(botao("Print")->isEnabled());
    EXPECT_GT(gerador->chamadas, chamadas);
    // Two records a page: the first set stopped after record 999, on page 500.
    EXPECT_EQ(registrosDasPaginas({janela->Documento().Paginas().front()}).first(), 1000);
    // A selection on position 1 of the second set must reach the printer as page 501, its printed
    // number.
    impressoras.falsas.resposta = {TPedidoImpressao::Faixa::Selecao, 1, 1, {}};
    janela->PrintClick();
    EXPECT_EQ(impressoras.falsas.trabalhos.last().paginas, QList<int>{501});
}

TEST_F(Preview, ZoomsDimensionamAFolha) {
    abre(3);
    produzTudo();
    auto* vista = janela->findChild<TVistaPagina*>();
    ASSERT_TRUE(vista);
    auto* area = controle<QScrollArea>(janela.get(), QStringLiteral("QRPreview"));
    const QSize viewport = area->viewport()->size();
    // The status bar's zoom: the sheet's width against its real size.
    const qreal real = 210 / 25.4 * vista->logicalDpiX();
    auto* zoom = controle<QLabel>(janela.get(), QStringLiteral("StatusZoom"));
    // Works the figure out from the sheet's size at the moment of the call, so it can be compared
    // again after each zoom or resize.
    const auto percentual = [&] {
        return QStringLiteral("%1%").arg(qRound(vista->TamanhoFolha().width() / real * 100));
    };
    // It opens at 100 %, the page-width button shown pressed.
    EXPECT_TRUE(botao("ZoomToWidth")->isChecked());
    EXPECT_NEAR(vista->TamanhoFolha().width(), real, 1);
    EXPECT_EQ(zoom->text(), QStringLiteral("100%"));
    salvaTela(janela.get(), QStringLiteral("TFoPreview_abertura_100"));

    botao("ZoomToWidth")->click();
    const QSizeF largura = vista->TamanhoFolha();
    EXPECT_LE(largura.width(), viewport.width());
    // The sheet may leave up to 60 pixels of the viewport free; more than that would mean it was
    // not fitted to the width.
    EXPECT_GT(largura.width(), viewport.width() - 60);
    EXPECT_EQ(zoom->text(), percentual());
    const QString zoomLargura = zoom->text();
    salvaTela(janela.get(), QStringLiteral("TFoPreview_zoom_largura"));

    botao("ZoomFit")->click();
    EXPECT_TRUE(botao("ZoomFit")->isChecked());
    EXPECT_FALSE(botao("ZoomToWidth")->isChecked());
    // The viewport is asked again here because scroll bars that appear or vanish with the zoom
    // change its size.
    EXPECT_LE(vista->TamanhoFolha().height(), area->viewport()->height());
    EXPECT_LT(vista->TamanhoFolha().width(), largura.width());
    EXPECT_EQ(zoom->text(), percentual());
    EXPECT_NE(zoom->text(), zoomLargura);
    salvaTela(janela.get(), QStringLiteral("TFoPreview_zoom_pagina_inteira"));

    // A larger window: the page width follows, and so does the figure.
    botao("ZoomToWidth")->click();
    janela->resize(1200, 800);
    // The resize has to reach the scroll area before the sheet and the zoom label are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(zoom->text(), percentual());
    EXPECT_NE(zoom->text(), zoomLargura);

    botao("Zoom100")->click();
    EXPECT_NEAR(vista->TamanhoFolha().width(), real, 1);
    EXPECT_EQ(zoom->text(), QStringLiteral("100%"));
    salvaTela(janela.get(), QStringLiteral("TFoPreview_zoom_100"));
}

// A report made whole (no page sets of its own) shows every page, however
// many, and offers no next set.
TEST_F(Preview, RelatorioSemConjuntosMostraTodasAsPaginas) {
    // The window is built by hand instead of through abre because page sets must be turned off
    // before it receives the generator. The 600 pages pass the 500 at which a report with sets
    // would have paused.
    gerador = std::make_unique<GeradorSintetico>(1200, 0.4); // 600 pages, two records each
    gerador->conjuntos = false;
    janela = std::make_unique<TFoPreview>(*gerador);
    janela->resize(900, 700);
    janela->show();
    produzTudo();
    EXPECT_EQ(janela->Documento().GetEstado(), Estado::Fim);
    EXPECT_EQ(janela->PaginasDisponiveis(), 600);
    EXPECT_FALSE(botao("ProximasPaginas")->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("Página 1/600"));
}

// The print dialog is told the report's name and its declaration's folder.
TEST_F(Preview, DialogoDeImpressaoRecebeONomeDoRelatorioESuaPasta) {
    abre(3);
    // Title and folder are set with the window already open but before production is waited for.
    // Declining the dialog is enough for the check, since the fake keeps the request it was given.
    gerador->configuracao.titulo = QStringLiteral("Totais por código - analítico");
    gerador->SetPastaDocumento(QStringLiteral("/pasta/da/declaracao"));
    produzTudo();
    impressoras.falsas.confirma = false;
    janela->PrintClick();
    EXPECT_EQ(impressoras.falsas.pedidoRecebido.documento, QStringLiteral("Totais por código - analítico"));
    EXPECT_EQ(impressoras.falsas.pedidoRecebido.pasta, QStringLiteral("/pasta/da/declaracao"));
}

} // namespace
} // namespace zorv::test
