/*
 * Tests the news window on two levels: the topic rules alone, and the window driven by simulated
 * clicks and keys. ExibeNovidades blocks while its window is open, so a test first hands
 * aoAbrirModal a callback that works inside the open window and has to close it. The "do not show"
 * mark is checked through the ini file, which jahMostrou reads afresh at each call.
 */
#include "shell/ui/TFoNovidade.h"

#include "support/PrincipalFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "model/TArquivoIni.h"
#include "shell/TRegrasNovidade.h"
#include "support/Telas.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class Novidades : public PrincipalFixture {
protected:
    // Falls back to "?" so that a key never written can be told apart from a stored "0" or "1".
    QString jahMostrou() {
        return TArquivoIni::LeString(TArquivoIni::SecaoGeral, TArquivoIni::ChaveJahMostrou,
                                     QStringLiteral("?"));
    }
};

TEST(NovidadesRegra, CliqueComTextoAbertoSoFecha) {
    TRegrasNovidade n;
    EXPECT_EQ(n.Clica(1), 1);
    EXPECT_EQ(n.Clica(2), -1) << "a click on another topic only closes the open text";
    // With topic 1 open, the click on 2 gave -1 and left nothing open, so this repeat of the same
    // click is the one that opens 2.
    EXPECT_EQ(n.Clica(2), 2);
    n.Fecha();
    EXPECT_EQ(n.Aberto(), -1);
    for (int t = 0; t < TRegrasNovidade::QuantidadeTopicos; ++t)
        EXPECT_FALSE(TRegrasNovidade::Texto(t).isEmpty()) << t;
}

TEST_F(Novidades, TopicoAbreFechaEMarcarGravaNaHora) {
    aoAbrirModal([this](QWidget* janela) {
        auto* memo = controle<QLabel>(janela, QStringLiteral("mmo2"));
        auto* rra = controle<QLabel>(janela, QStringLiteral("lblRra"));
        auto* copa = controle<QLabel>(janela, QStringLiteral("lbl3"));
        auto* caixa = controle<QCheckBox>(janela, QStringLiteral("chkNaoMostrar"));
        // Rejecting ends the modal loop; a plain return would leave ExibeNovidades waiting on an
        // open window.
        if (!memo || !rra || !copa || !caixa)
            return static_cast<QDialog*>(janela)->reject();
        EXPECT_FALSE(caixa->isChecked());
        EXPECT_FALSE(memo->isVisible());
        QTest::mouseClick(rra, Qt::LeftButton);
        EXPECT_TRUE(memo->isVisible());
        EXPECT_EQ(memo->text(), TRegrasNovidade::Texto(0));
        EXPECT_EQ(memo->y(), TRegrasNovidade::Topo(0));
        salvaTela(janela, QStringLiteral("novidades_topico_aberto"));
        QTest::mouseClick(copa, Qt::LeftButton);
        EXPECT_FALSE(memo->isVisible());
        // The first click on this label only closed the topic 0 text, so a second one is needed to
        // open topic 1.
        QTest::mouseClick(copa, Qt::LeftButton);
        EXPECT_TRUE(memo->isVisible());
        EXPECT_EQ(memo->text(), TRegrasNovidade::Texto(1));

        caixa->click();
        // Written at once, before the window closes.
        EXPECT_EQ(jahMostrou(), QStringLiteral("1"));
        caixa->click();
        EXPECT_EQ(jahMostrou(), QStringLiteral("0"));
        // The third click leaves the box ticked (1, 0, 1), which is what the check after the
        // window closes expects.
        caixa->click();
        QTest::keyClick(janela, Qt::Key_A);
    });
    ExibeNovidades();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(jahMostrou(), QStringLiteral("1"));
}

TEST_F(Novidades, TopicosCabemInteirosNaJanela) {
    TFoNovidade janela;
    janela.show();
    EXPECT_EQ(janela.size(), QSize(452, 242));
    for (const char* nome : {"lblRra", "lbl3", "lbl4", "lbl5"}) {
        auto* rotulo = controle<QLabel>(&janela, QString::fromLatin1(nome));
        ASSERT_TRUE(rotulo);
        // The text is measured in the label's own font, so a different font or a longer caption
        // shows up here as a cut topic.
        EXPECT_LE(QFontMetrics(rotulo->font()).horizontalAdvance(rotulo->text()), rotulo->width())
            << rotulo->text().toStdString();
        EXPECT_LE(rotulo->geometry().right(), janela.width());
    }
    salvaTela(&janela, QStringLiteral("novidades"));
}

TEST_F(Novidades, QualquerTeclaFecha) {
    for (const Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space, Qt::Key_X, Qt::Key_F5}) {
        bool aberta = false;
        aoAbrirModal([&](QWidget* janela) {
            aberta = true;
            // The focused check box would take Space itself: the window sees it first.
            auto* caixa = controle<QCheckBox>(janela, QStringLiteral("chkNaoMostrar"));
            caixa->setFocus();
            QTest::keyClick(caixa, tecla);
            // A key that failed to close the window is reported, then the window is rejected so
            // the loop can go on to the next key.
            if (QApplication::activeModalWidget() == janela) {
                ADD_FAILURE() << "key " << tecla << " left the window open";
                static_cast<QDialog*>(janela)->reject();
            }
        });
        ExibeNovidades();
        EXPECT_TRUE(aberta);
        // Both "?" and "0" pass: what matters is that Space did not toggle the focused box.
        EXPECT_NE(jahMostrou(), QStringLiteral("1")) << "no key ticks the box";
    }
}

TEST_F(Novidades, MarcadaNaoApareceNoInicioMasOComandoAindaMostra) {
    registraTudo();
    // The entry records the call and then opens the real window, registering a fresh closing
    // callback for each showing. Ticking the box there is what makes the second start-up skip the
    // window.
    m_entradas.ExibeNovidades = [this] {
        chamadas << QStringLiteral("ExibeNovidades");
        aoAbrirModal([](QWidget* janela) {
            controle<QCheckBox>(janela, QStringLiteral("chkNaoMostrar"))->setChecked(true);
            static_cast<QDialog*>(janela)->accept();
        });
        ExibeNovidades();
    };
    principal().AbrirDialogoInicial();
    EXPECT_EQ(chamadas.count(QStringLiteral("ExibeNovidades")), 1);
    chamadas.clear();
    principal().AbrirDialogoInicial();
    EXPECT_EQ(chamadas.count(QStringLiteral("ExibeNovidades")), 0) << "shown again at start-up";
    // The menu command ignores the stored mark, so the count goes from 0 to 1 although the box was
    // ticked.
    principal().Executa(Cmd::Ouehdenovo1);
    EXPECT_EQ(chamadas.count(QStringLiteral("ExibeNovidades")), 1);
}

} // namespace
