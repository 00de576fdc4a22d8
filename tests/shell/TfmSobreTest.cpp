/*
 * Checks the about window in two layers: the parts that work without a window, which are the
 * parsing of credit lines and the picture animation advanced by explicit Passo calls, and then the
 * window itself with its timers, keys and clicks. The animation tests build it from the window's
 * two pictures, a box size and a seed, so a run can be repeated exactly. The window tests call the
 * timer slots directly, which makes the number of steps exact instead of depending on the clock.
 */
#include "shell/ui/TfmSobre.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "shell/TAnimacaoSobre.h"
#include "shell/TCreditosSobre.h"
#include "support/Telas.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// A tag is the four characters at the start of a line, and it picks the font and is cut from the
// text. An unknown tag such as <X9> is cut too but falls back to font 4, the same font as a line
// with no tag or an empty line, whose text stays as it is.
TEST(CreditosSobre, MarcaEscolheAFonteESaiDoTexto) {
    const struct {
        const char* linha;
        int fonte;
        const char* texto;
    } casos[] = {{"<F1>Programa", 1, "Programa"}, {"<F2>Equipe", 2, "Equipe"},
                 {"<F3>Testes", 3, "Testes"},     {"<F5>Apoio", 5, "Apoio"},
                 {"<F4>Quatro", 4, "Quatro"},     {"<X9>Outra", 4, "Outra"},
                 {"Sem marca", 4, "Sem marca"},   {"", 4, ""}};
    for (const auto& caso : casos) {
        const TCreditosSobre c = TCreditosSobre::Linha(QString::fromLatin1(caso.linha));
        EXPECT_EQ(c.fonte, caso.fonte) << caso.linha;
        EXPECT_EQ(c.texto, QString::fromLatin1(caso.texto)) << caso.linha;
    }
}

// Starting points are in box coordinates and lie on 2x2 blocks of picture B that hold at least one
// pixel of the Marinho colour; each particle must start at one of those points.
TEST(AnimacaoSobre, ParticulasPartemDoMarinhoEChegamEmCasa) {
    const QImage a = TfmSobre::ImagemA();
    const QImage b = TfmSobre::ImagemB();
    ASSERT_EQ(a.size(), QSize(164, 130));
    ASSERT_EQ(b.size(), QSize(164, 130));
    TAnimacaoSobre animacao(a, b, QSize(281, 281), 7);
    ASSERT_FALSE(animacao.Partidas().empty());
    // Integer division gives the picture's corner in the box: 117 / 2 = 58 and 151 / 2 = 75.
    const QPointF desvio((281 - 164) / 2, (281 - 130) / 2);
    for (const QPointF& p : animacao.Partidas()) {
        // Back to picture B's own coordinates; i from 0 to 3 then visits (0,0), (1,0), (0,1) and
        // (1,1) within the block.
        const QPoint bloco = (p - desvio).toPoint();
        bool marinho = false;
        for (int i = 0; i < 4; ++i)
            marinho = marinho || b.pixel(bloco.x() + i % 2, bloco.y() + i / 2) == TAnimacaoSobre::Marinho;
        ASSERT_TRUE(marinho) << bloco.x() << "," << bloco.y();
    }
    // One particle for each 2x2 block of a 164x130 picture: 82 * 65 = 5330.
    ASSERT_EQ(animacao.Particulas().size(), size_t(82 * 65));
    for (const auto& p : animacao.Particulas())
        ASSERT_NE(std::find(animacao.Partidas().begin(), animacao.Partidas().end(), p.inicio),
                  animacao.Partidas().end());

    // Darken, particles, wave, lighten and back to the start, in that order.
    std::vector<TAnimacaoSobre::Fase> fases{animacao.GetFase()};
    // Five recorded phases make a full cycle, since the fifth is the first one again; the 5000
    // ticks only keep a stuck animation from looping for ever.
    for (int tick = 0; tick < 5000 && fases.size() < 5; ++tick) {
        animacao.Passo();
        if (animacao.GetFase() != fases.back())
            fases.push_back(animacao.GetFase());
        // Holds on every tick of the wave, not just its first, so the particles have to stay
        // within half a pixel of home for the whole phase.
        if (fases.back() == TAnimacaoSobre::Fase::Onda && fases.size() == 3) {
            for (const auto& p : animacao.Particulas())
                ASSERT_LE(std::abs(p.posicao.x() - p.casa.x()) + std::abs(p.posicao.y() - p.casa.y()), 0.5);
        }
    }
    using F = TAnimacaoSobre::Fase;
    EXPECT_EQ(fases, (std::vector<F>{F::Escurece, F::Particulas, F::Onda, F::Clareia, F::Escurece}));
    EXPECT_EQ(animacao.Ticks(), 0) << "a restart counts from the beginning";
}

// Picture B, its coloured background and picture A's particles lie over one
// place, the centre of the box; its corners stay white.
TEST(AnimacaoSobre, FundoEFigurasNoMesmoLugar) {
    TAnimacaoSobre animacao(TfmSobre::ImagemA(), TfmSobre::ImagemB(), QSize(281, 281), 7);
    const QPoint desvio = animacao.Desvio();
    EXPECT_EQ(desvio, QPoint((281 - 164) / 2, (281 - 130) / 2));
    // Stops on the first tick of the particle phase, when the background is fully drawn.
    for (int tick = 0; tick < 5000 && animacao.GetFase() == TAnimacaoSobre::Fase::Escurece; ++tick)
        animacao.Passo();
    ASSERT_EQ(animacao.GetFase(), TAnimacaoSobre::Fase::Particulas);
    const QImage& tela = animacao.Tela();
    // The box ends at pixel 280. Point (30, 30) is inside it but still outside the picture, which
    // begins at (58, 75). The mask drops the alpha byte, so only the colour is compared.
    for (const QPoint canto :
         {QPoint(0, 0), QPoint(280, 0), QPoint(0, 280), QPoint(280, 280), QPoint(30, 30)})
        EXPECT_EQ(tela.pixel(canto) & 0xFFFFFF, 0xFFFFFFu) << canto.x() << "," << canto.y();
    EXPECT_EQ(tela.pixel(desvio + QPoint(2, 2)) & 0xFFFFFF, qRgb(192, 255, 192) & 0xFFFFFF);
    // Pictures are saved only when the variable names a folder; the checks don't depend on it.
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (!pasta.isEmpty())
        tela.save(QDir(pasta).filePath(QStringLiteral("sobre_animacao_fundo.png")));
    for (int tick = 0; tick < 5000 && animacao.GetFase() != TAnimacaoSobre::Fase::Onda; ++tick)
        animacao.Passo();
    if (!pasta.isEmpty())
        animacao.Tela().save(QDir(pasta).filePath(QStringLiteral("sobre_animacao_figura.png")));
}

// Equal seeds must give equal starting points and, after 300 ticks, the same image pixel for
// pixel. A different seed has to change at least one starting point, or the seed would have no
// effect.
TEST(AnimacaoSobre, MesmaSementeMesmaAnimacao) {
    TAnimacaoSobre um(TfmSobre::ImagemA(), TfmSobre::ImagemB(), QSize(281, 281), 42);
    TAnimacaoSobre dois(TfmSobre::ImagemA(), TfmSobre::ImagemB(), QSize(281, 281), 42);
    TAnimacaoSobre outra(TfmSobre::ImagemA(), TfmSobre::ImagemB(), QSize(281, 281), 43);
    bool diferem = false;
    for (size_t i = 0; i < um.Particulas().size(); ++i) {
        EXPECT_EQ(um.Particulas()[i].inicio, dois.Particulas()[i].inicio);
        diferem = diferem || um.Particulas()[i].inicio != outra.Particulas()[i].inicio;
    }
    EXPECT_TRUE(diferem);
    for (int i = 0; i < 300; ++i) {
        um.Passo();
        dois.Passo();
    }
    EXPECT_EQ(um.Tela(), dois.Tela());
}

TEST(Sobre, EnterEscEEspacoFechamSemTimerAtivo) {
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
        TfmSobre janela(QStringLiteral("Versão 1.3"), 1);
        // Gathered before exec so that both timers can be asked afterwards; they are children of
        // janela, which outlives the call.
        QList<QPointer<QTimer>> timers;
        for (QTimer* t : janela.findChildren<QTimer*>())
            timers << t;
        ASSERT_EQ(timers.size(), 2);
        aoAbrirModal([tecla](QWidget* w) {
            // The key goes to the focused control, as a real key stroke would, and to the window
            // itself only when nothing has the focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, tecla);
            // If the key did not close the window, rejecting it here lets exec return, so the test
            // fails instead of hanging.
            if (QApplication::activeModalWidget() == w) {
                ADD_FAILURE() << "key " << tecla << " left the window open";
                static_cast<QDialog*>(w)->reject();
            }
        });
        janela.exec();
        for (const auto& t : timers)
            EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    }
}

TEST(Sobre, CreditosPorMarcaEDoisCliquesVoltamAoTopo) {
    TfmSobre janela(QStringLiteral("Versão 1.3"), 1);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(controle<QLabel>(&janela, QStringLiteral("LabVersao"))->text(), QStringLiteral("Versão 1.3"));
    auto* lista = controle<QListWidget>(&janela, QStringLiteral("ListBox"));
    // The list keeps the raw line with its tag; only the labels show it stripped.
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("<F1>Programa Zorv 2013"));
    const QFont f1 = controle<QLabel>(&janela, QStringLiteral("LabFonte1"))->font();
    const QFont f4 = controle<QLabel>(&janela, QStringLiteral("LabFonte4"))->font();
    // Were the two fonts equal, the font checks in the loop below would prove nothing.
    ASSERT_NE(f1, f4);
    // Each credit label has its line's text and its tag's font.
    for (int i = 0; i < lista->count(); ++i) {
        const QString linha = lista->item(i)->text();
        auto* rotulo = janela.findChild<QLabel*>(QStringLiteral("LabCredito%1").arg(i));
        ASSERT_NE(rotulo, nullptr) << i;
        // Lines with other tags are checked only for having a label.
        if (linha.startsWith(QStringLiteral("<F1>"))) {
            EXPECT_EQ(rotulo->font(), f1) << i;
            EXPECT_EQ(rotulo->text(), linha.mid(4));
        } else if (!linha.startsWith(u'<')) {
            EXPECT_EQ(rotulo->font(), f4) << i;
            EXPECT_EQ(rotulo->text(), linha);
        }
    }

    auto* caixa = controle<QWidget>(&janela, QStringLiteral("PaintBox1"));
    auto* fundo = controle<QWidget>(&janela, QStringLiteral("PanFundoNomes"));
    auto* nomes = controle<QWidget>(&janela, QStringLiteral("PanNomes"));
    auto* timer2 = janela.findChild<QTimer*>(QStringLiteral("Timer2"));
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_TRUE(fundo->isVisible());
    EXPECT_TRUE(timer2->isActive());
    // The panel starts at y = 1 and moves up one pixel a step, so 120 steps leave it at -119.
    for (int i = 0; i < 120; ++i)
        janela.Timer2Timer();
    EXPECT_EQ(nomes->y(), 1 - 120);
    // Scrolled to the end it starts over at the top.
    for (int i = 0; nomes->y() < 0 && i < 5000; ++i)
        janela.Timer2Timer();
    EXPECT_EQ(nomes->y(), 1);
    // Moves the panel off the top again, so that the later check of y = 1 shows that the closing
    // click put it back.
    for (int i = 0; i < 40; ++i)
        janela.Timer2Timer();
    for (int i = 0; i < 20; ++i)
        janela.Timer1Timer();
    salvaTela(&janela, QStringLiteral("sobre_creditos"));
    QTest::mouseClick(fundo, Qt::LeftButton);
    EXPECT_FALSE(fundo->isVisible());
    EXPECT_FALSE(timer2->isActive());
    EXPECT_EQ(nomes->y(), 1);
    janela.close();
}

} // namespace
