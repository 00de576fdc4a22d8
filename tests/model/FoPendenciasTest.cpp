/*
 * Drives the pending-issues window and its verification frame with injected lookup and check
 * functions. The fixture's abre opens the window and installs the functions, the run then starts
 * from the event loop, and esperaRodada waits for it to end before results are read. The lambdas
 * leave their traces in the fixture: the run count, the declaration key and the positioning
 * requests. Tests look at the window both from inside the check, while the run is on, and
 * afterwards, covering counters, grid rows, closing, keys, printing and failure.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "model/TArquivoIni.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "model/ui/TFoPendencias.h"
#include "widgets/TFrZorvVerifica.h"
#include "support/Esperas.h"
#include "support/RelatorioDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "support/TempHome.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

// Builds one finding. The fixed "1", quemEh and objeto are what the positioning callback later
// receives, so tests vary them to tell findings apart.
TErro achado(quint16 codigo, quint8 tipo, const QString& quemEh = QStringLiteral("11.222.333/0001-81"),
             quint8 objeto = 3) {
    return TErro(codigo, QString(), tipo, TErro::BotaoOk, 0, QStringLiteral("1"), quemEh,
                 ObjetoDoNumero(objeto));
}

// Two errors and three warnings under three headings.
bool escreveAchados(TErros& e, IVerificacao& s, int& contador) {
    // The first two characters of a line are its type and the rest its text. A heading is written
    // before DescarregaErros, so the findings collected so far land beneath it.
    s.EscreveLinha(QStringLiteral("20Identificação do declarante"));
    e.Adiciona(achado(89, TErro::Aviso, QStringLiteral("email")));
    e.Adiciona(achado(90, TErro::Aviso, QStringLiteral("fone")));
    s.EscreveLinha(QStringLiteral("10Responsável pelo preenchimento da declaração"));
    s.DescarregaErros();
    // Emptied after each flush so that the next group holds just its own findings.
    e.Limpa();
    e.Adiciona(achado(237, TErro::Erro, QStringLiteral("cpf"), 2));
    e.Adiciona(achado(89, TErro::Aviso, QStringLiteral("email")));
    s.EscreveLinha(QStringLiteral("10Responsável perante o CNPJ"));
    s.DescarregaErros();
    e.Limpa();
    e.Adiciona(achado(171, TErro::Erro));
    s.EscreveLinha(QStringLiteral("10Beneficiários"));
    s.DescarregaErros();
    e.Limpa();
    // An arbitrary count that the tests look for again in the PnVerificados label.
    contador = 7;
    s.AtualizaVerificados(contador);
    return false;
}

class FoPendencias : public ::testing::Test {
protected:
    void SetUp() override {
        hooks().reset();
        // Tests start with warnings shown; one of them stores "0" under this same key.
        TArquivoIni::GravaString(u"Verificacao de Pendencia", u"exibirAvisos", QStringLiteral("1"));
        principal = std::make_unique<QWidget>();
        principal->setObjectName(QStringLiteral("Zorv2013"));
        principal->resize(900, 700);
        principal->show();
        // Supplies the base number that forms the second half of the key recorded in chave.
        zorv.GetContribuinte().AtribuiBase(QStringLiteral("112223330001"));
    }
    void TearDown() override {
        // The window goes first. Objects queued with deleteLater wait for an event loop, so the
        // deferred deletes are sent by hand while the main widget still exists. The final check
        // makes sure the global open flag does not leak into the next test.
        LiberaPendencias();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        EXPECT_FALSE(TErros::PendenciasAbertas());
    }

    // Opens the window with a fake catalogue and fake checks; the run starts by itself.
    TFoPendencias* abre(TVerificacaoPendencias::FnVerifica checa) {
        ExibePendencias(zorv, [this](const QString& p, const QString& q, Obj o) {
            posicionados.append({p, q, NumeroObjeto(o)});
        });
        TFoPendencias* janela = JanelaAberta<TFoPendencias>();
        // ASSERT_TRUE needs a function returning void, so this one records the failure and returns
        // null; callers assert on the result.
        EXPECT_TRUE(janela);
        if (!janela)
            return nullptr;
        // Installed after the window is shown, which works because the run begins later, from the
        // event loop. Tests rely on the same order when their check uses the janela variable that
        // abre's return value fills.
        janela->Frame().Verificacao().SetFnLocaliza([](TZorv& z) {
            z.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
            return true;
        });
        janela->Frame().Verificacao().SetFnVerifica(
            [this, checa](TZorv& z, TErros& e, IVerificacao& s, int& c) {
                // Year followed by base number: "2012" and "112223330001" give "2012112223330001".
                chave = z.GetAnoCalendario() + z.GetContribuinte().GetNiBase();
                const bool r = checa(z, e, s, c);
                // Reached only when the check returns. A check that throws is not counted, so
                // esperaRodada cannot be used to wait for it.
                ++rodadas;
                return r;
            });
        return janela;
    }
    bool esperaRodada(TFoPendencias* janela, int n = 1) {
        // Both conditions are needed: the count rises inside the check, before the run has ended,
        // and a finished state may be left over from an earlier run. Passing n = 2 waits for the
        // second run.
        return QTest::qWaitFor([&] { return rodadas >= n && janela->Frame().Verificacao().Terminada(); },
                               kPrazoMs);
    }
    static bool visivel(QWidget* janela, const char* nome) {
        auto* b = controle<QPushButton>(janela, QString::fromLatin1(nome));
        // isVisibleTo ignores whether the window itself is showing, so the answer also holds while
        // it is minimized. A button that is not found counts as not visible.
        return b && b->isVisibleTo(janela);
    }
    static QString texto(QWidget* janela, const char* nome) {
        auto* l = controle<QLabel>(janela, QString::fromLatin1(nome));
        return l ? l->text() : QString();
    }
    QTableView* grade(QWidget* janela) {
        return controle<QTableView>(janela, QStringLiteral("DbgErrosEncontrados"));
    }

    // Declared first, so it exists before the other members are built and is destroyed after them.
    TempHome home;
    std::unique_ptr<QWidget> principal;
    TZorv zorv;
    int rodadas = 0;
    QString chave;
    // One entry for each positioning request, in the order p, q and object number.
    QList<std::tuple<QString, QString, int>> posicionados;
};

TEST_F(FoPendencias, RodadaContaDesabilitaPrincipalESegueOsPares) {
    // Sampled inside the check, because the main window is disabled only while the run lasts.
    bool principalDesabilitada = false;
    QStringList paresDurante;
    TFoPendencias* janela = nullptr;
    janela = abre([&](TZorv&, TErros& e, IVerificacao& s, int& c) {
        principalDesabilitada = !principal->isEnabled();
        // Each button has a grey twin, and one of the two shows at a time. During the run Parar is
        // active while Posicionar and Relatorio are grey; afterwards it is the reverse. The names
        // are collected in this order, which the comparison below depends on.
        for (const char* nome : {"PnParar", "PnPararCinza", "PnPosicionar", "PnPosicionarCinza",
                                 "PnRelatorio", "PnRelatorioCinza"})
            if (visivel(janela, nome))
                paresDurante << QString::fromLatin1(nome);
        const bool r = escreveAchados(e, s, c);
        salvaTela(janela, QStringLiteral("FoPendencias_durante"));
        return r;
    });
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Verificação de pendências"));
    EXPECT_EQ(janela->size(), QSize(610, 500));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(esperaRodada(janela));
    EXPECT_EQ(chave, QStringLiteral("2012112223330001"));
    EXPECT_TRUE(principalDesabilitada);
    EXPECT_TRUE(principal->isEnabled());
    EXPECT_EQ(paresDurante, (QStringList{QStringLiteral("PnParar"), QStringLiteral("PnPosicionarCinza"),
                                         QStringLiteral("PnRelatorioCinza")}));
    EXPECT_EQ(texto(janela, "PanelNumErros"), QStringLiteral("2"));
    EXPECT_EQ(texto(janela, "PanelNumAvisos"), QStringLiteral("3"));
    EXPECT_EQ(texto(janela, "PnVerificados"), QStringLiteral("7"));
    EXPECT_TRUE(visivel(janela, "PnPararCinza"));
    EXPECT_TRUE(visivel(janela, "PnRelatorio"));
    EXPECT_TRUE(visivel(janela, "PnPosicionar"));
    EXPECT_FALSE(visivel(janela, "PnParar"));
    // Row 0 precedes what the check writes. Rows 1 and 2 are headings, 3 and 4 warnings, 5 a
    // heading, 6 error 237, 7 a warning, 8 a heading and 9 error 171, which makes 10.
    EXPECT_EQ(grade(janela)->model()->rowCount(), 10);
    EXPECT_FALSE(janela->Frame().SemPendencias());
    EXPECT_EQ(janela->size(), QSize(610, 500));
    // Each counter framed on all four sides, room for its seven digits inside.
    for (const char* nome : {"PnVerificados", "PanelNumErros", "PanelNumAvisos"}) {
        auto* contador = controle<QLabel>(janela, QString::fromLatin1(nome));
        ASSERT_TRUE(contador);
        const QImage imagem = contador->grab().toImage();
        EXPECT_EQ(imagem.pixelColor(imagem.width() - 1, imagem.height() / 2), QColor(185, 208, 222)) << nome;
        EXPECT_EQ(imagem.pixelColor(0, imagem.height() / 2), QColor(185, 208, 222)) << nome;
        // contentsRect leaves out the frame, so the digits are measured against the space really
        // available to the text.
        EXPECT_LE(contador->fontMetrics().horizontalAdvance(QStringLiteral("0000000")),
                  contador->contentsRect().width())
            << nome;
    }
    salvaTela(janela, QStringLiteral("FoPendencias_apos"));

    // Shown again, it runs again.
    ExibePendencias(zorv, {});
    // The same window object is reused rather than a second one being created.
    EXPECT_EQ(JanelaAberta<TFoPendencias>(), janela);
    EXPECT_TRUE(esperaRodada(janela, 2));
}

TEST_F(FoPendencias, AvisosDesmarcadosContadosSemLinhaEGravados) {
    TFoPendencias* janela =
        abre([](TZorv&, TErros& e, IVerificacao& s, int& c) { return escreveAchados(e, s, c); });
    ASSERT_TRUE(janela);
    auto* caixa = controle<QCheckBox>(janela, QStringLiteral("CkbAvisos"));
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(caixa->isChecked());
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_FALSE(caixa->isChecked());
    // Read back before the run is awaited, so the click itself must store the choice. The default
    // "x" tells a missing key from a stored "0".
    EXPECT_EQ(TArquivoIni::LeString(u"Verificacao de Pendencia", u"exibirAvisos", QStringLiteral("x")),
              QStringLiteral("0"));
    ASSERT_TRUE(esperaRodada(janela));
    // Hidden warnings still count; they just get no row. The 10 rows of a full list lose 3
    // warnings and leave 7.
    EXPECT_EQ(texto(janela, "PanelNumAvisos"), QStringLiteral("3"));
    for (const TLinhaVerificacao& l : janela->Frame().Verificacao().Linhas())
        EXPECT_NE(l.Tipo(), QStringLiteral("00")) << l.Descricao.toStdString();
    EXPECT_EQ(grade(janela)->model()->rowCount(), 7);
    // A new frame takes its initial tick from the stored setting, so it starts unticked.
    TFrZorvVerifica proximo;
    EXPECT_FALSE(controle<QCheckBox>(&proximo, QStringLiteral("CkbAvisos"))->isChecked());
}

TEST_F(FoPendencias, DuploCliqueSoEmAchadoForaDaRodada) {
    bool posicionouDurante = false;
    TFoPendencias* janela = nullptr;
    janela = abre([&](TZorv&, TErros& e, IVerificacao& s, int& c) {
        const bool r = escreveAchados(e, s, c);
        QTableView* g = grade(janela);
        // Row 4 is a finding, the "fone" warning, so a refusal here can only come from the run
        // still being on.
        g->setCurrentIndex(g->model()->index(4, 0));
        janela->Frame().DbgErrosEncontradosDblClick();
        posicionouDurante = !posicionados.isEmpty() || janela->isMinimized();
        return r;
    });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaRodada(janela));
    EXPECT_FALSE(posicionouDurante);
    QTableView* g = grade(janela);
    // The row is scrolled into view first, because the clicks need a point inside the viewport. A
    // single click comes before the double click, as with a real mouse, and makes the row current.
    const auto duploClique = [g](int linha) {
        const QModelIndex i = g->model()->index(linha, 0);
        g->scrollTo(i);
        const QPoint ponto = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
    };
    duploClique(2); // "10Responsável pelo preenchimento da declaração"
    EXPECT_TRUE(posicionados.isEmpty());
    EXPECT_FALSE(janela->isMinimized());
    // Selecting a heading also turns the Posicionar button grey, since there is nothing to go to.
    EXPECT_FALSE(visivel(janela, "PnPosicionar"));
    duploClique(6); // the error 237
    ASSERT_EQ(posicionados.size(), 1);
    // These are the values achado stored: its fixed "1", then "cpf" and object 2 from the call for
    // error 237.
    EXPECT_EQ(posicionados[0], std::make_tuple(QStringLiteral("1"), QStringLiteral("cpf"), 2));
    EXPECT_TRUE(janela->isMinimized());
    // The form takes the keys: the field located is the one typed into.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == principal.get(); }, kPrazoMs));
    EXPECT_EQ(g->toolTip(), TErro::FormataMensagem(Msg::CpfResponsavelInvalido, QString()));
}

TEST_F(FoPendencias, FecharDuranteARodadaParaEFechaDepois) {
    bool recusou = false;
    bool viuParada = false;
    bool gateSilencioso = false;
    bool vigia = false;
    bool abertaNaRodada = false;
    TFoPendencias* janela = nullptr;
    janela = abre([&](TZorv&, TErros&, IVerificacao& s, int&) {
        // Messages are held back during the run, so this one must leave no trace in the hooks.
        TErro(Msg::SemImpressoraInstalada, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
        gateSilencioso = hooks().messages.isEmpty();
        // The close is refused but not lost: the window stays visible, the run is told to stop and
        // a timer takes over the closing.
        janela->close();
        recusou = JanelaAberta<TFoPendencias>() == janela && janela->isVisible();
        viuParada = s.Interrompida();
        // From here the test ticks the close timer itself.
        vigia = janela->Timer2().isActive();
        // Stopped so that a real tick cannot close the window before the checks below; dispara
        // then ticks it at chosen moments.
        janela->Timer2().stop();
        dispara(&janela->Timer2());
        abertaNaRodada = JanelaAberta<TFoPendencias>() == janela;
        // The check can still write a line after the interruption, while its window is open.
        s.EscreveLinha(QStringLiteral("20Identificação do declarante"));
        return true;
    });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaRodada(janela));
    EXPECT_TRUE(recusou);
    EXPECT_TRUE(viuParada);
    EXPECT_TRUE(gateSilencioso);
    EXPECT_TRUE(vigia) << "the refused close waits on its timer for the run to end";
    EXPECT_TRUE(abertaNaRodada) << "a tick while the run goes on leaves the window open";
    ASSERT_EQ(JanelaAberta<TFoPendencias>(), janela);
    // The first tick after the run closes it.
    dispara(&janela->Timer2());
    EXPECT_EQ(JanelaAberta<TFoPendencias>(), nullptr);
    // The closed window is read again here, so this depends on closing not deleting it at once;
    // TearDown releases it.
    EXPECT_FALSE(janela->Timer2().isActive());
    EXPECT_FALSE(TErros::PendenciasAbertas());
    // The very message that stayed silent during the run is shown now that the window is closed.
    TErro(Msg::SemImpressoraInstalada, QString(), TErro::Informacao, TErro::BotaoOk, 0).Exibe();
    EXPECT_EQ(hooks().messages.size(), 1);
}

TEST_F(FoPendencias, TeclasComAltEngolidas) {
    TFoPendencias* janela = abre([](TZorv&, TErros&, IVerificacao&, int&) { return true; });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaRodada(janela));
    auto* caixa = controle<QCheckBox>(janela, QStringLiteral("CkbAvisos"));
    janela->activateWindow();
    // Space toggles a focused check box. If the box is still ticked after Alt+Space, the window
    // took the key; the plain Space at the end proves that the box does react.
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_M, Qt::AltModifier);
    QTest::keyClick(caixa, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(caixa->isChecked());
    // Without the Alt, the box takes its key.
    QTest::keyClick(caixa, Qt::Key_Space);
    EXPECT_FALSE(caixa->isChecked());
}

TEST_F(FoPendencias, RelatorioSemImpressoraMostra104ComAJanelaAberta) {
    ImpressorasInstaladas impressoras;
    // With no destination left, the report click has to end in a message instead of a print job.
    impressoras.falsas.destinos.clear();
    TFoPendencias* janela = abre([](TZorv&, TErros&, IVerificacao&, int&) { return true; });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaRodada(janela));
    auto* botao = controle<QPushButton>(janela, QStringLiteral("PnRelatorio"));
    ASSERT_TRUE(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
}

TEST_F(FoPendencias, FalhaDaRodadaReabilitaAPrincipalEMostraOErro) {
    TFoPendencias* janela = abre([](TZorv&, TErros&, IVerificacao&, int&) -> bool {
        // Thrown out of the check, so the run count never rises and the test waits for the message
        // instead.
        throw EZorvError(Msg::SemImpressoraInstalada, QString());
    });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hooks().messages.isEmpty(); }, kPrazoMs));
    // A failed run must still finish: the main window comes back and the run is marked as ended,
    // with the result Incompleta so that it cannot pass for a complete one.
    EXPECT_TRUE(principal->isEnabled());
    EXPECT_TRUE(janela->Frame().Verificacao().Terminada());
    EXPECT_EQ(janela->Frame().Verificacao().GetResultado(), TVerificacaoPendencias::Resultado::Incompleta);
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
}

// The print menu reaches the report through the open window only.
TEST_F(FoPendencias, RelatorioDoMenuPelaJanelaAberta) {
    ImpressorasInstaladas impressoras;
    // With no window open there are no results to print, so the call does nothing and creates no
    // job.
    RelatorioPendencias(false);
    EXPECT_TRUE(impressoras.falsas.trabalhos.isEmpty());
    TFoPendencias* janela =
        abre([](TZorv&, TErros& e, IVerificacao& s, int& c) { return escreveAchados(e, s, c); });
    ASSERT_TRUE(janela);
    ASSERT_TRUE(esperaRodada(janela));
    // The same call after a finished run prints that run's list as a single job of one page.
    RelatorioPendencias(false);
    ASSERT_EQ(impressoras.falsas.trabalhos.size(), 1);
    EXPECT_TRUE(impressoras.falsas.trabalhos[0].terminado);
    EXPECT_EQ(impressoras.falsas.trabalhos[0].paginas, QList<int>{1});
    EXPECT_EQ(impressoras.falsas.trabalhos[0].titulo, QStringLiteral("Verificação de Pendências"));
    EXPECT_FALSE(janela->Frame().Verificacao().Visualizar());
}

TEST(FrZorvVerifica, LayoutCompactoSemPararNemPosicionar) {
    TempHome home;
    TFrZorvVerifica frame;
    frame.resize(610, 300);
    TVerificacaoPendencias& v = frame.Verificacao();
    // Both options are set before the frame is shown and run, as they decide which controls the
    // layout keeps.
    v.SetMostraParar(false);
    v.SetMostraPosicionar(false);
    v.SetFnLocaliza([](TZorv& z) {
        z.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
        return true;
    });
    v.SetFnVerifica([](TZorv&, TErros& e, IVerificacao& s, int& c) { return escreveAchados(e, s, c); });
    // Uses the same key form as the fixture's chave, year followed by base number. Here the list
    // is given by hand because no window supplies it.
    v.SetDeclaracoes({QStringLiteral("2012112223330001")});
    frame.show();
    int contador = 0;
    // Called directly, with no window or timer involved, so the run is over when it returns and no
    // waiting is needed.
    frame.ExecutaVerificacao(contador);
    // Lets pending layout events take effect before visibility and height are measured.
    QCoreApplication::processEvents();
    EXPECT_FALSE(controle<QCheckBox>(&frame, QStringLiteral("CkbAvisos"))->isVisible());
    EXPECT_EQ(frame.findChild<QFrame*>(QStringLiteral("PanelInferior"))->height(), 45);
    // Par takes the plain name and a flag for the active twin, so "PnPararCinza" becomes "PnParar"
    // with false and "PnParar" stays with true. Both twins of the two disabled pairs have to be
    // hidden.
    for (const char* nome : {"PnParar", "PnPararCinza", "PnPosicionar", "PnPosicionarCinza"})
        EXPECT_FALSE(frame
                         .Par(QString::fromLatin1(nome).remove(QStringLiteral("Cinza")),
                              !QString::fromLatin1(nome).endsWith(QStringLiteral("Cinza")))
                         ->isVisible())
            << nome;
    EXPECT_TRUE(frame.Par(QStringLiteral("PnRelatorio"), true)->isVisible());
    salvaTela(&frame, QStringLiteral("FrZorvVerifica_compacto"));
}

} // namespace
} // namespace zorv::test
