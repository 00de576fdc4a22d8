/*
 * Checks the wait window that MostraAguarde puts over an owner and FechaAguarde destroys, with
 * JanelaAguarde giving the current one or null. At most one such window exists at a time: showing
 * again reuses it, and closing with none shown does nothing. The last test builds the window
 * directly to give it an animation path that does not exist.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMovie>
#include <QPointer>

#include "shell/ui/TfrmAguarde.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

// Gives each test a visible owner with a known geometry, against which the centring can be
// measured.
class TfrmAguardeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dono.setGeometry(100, 80, 1100, 800);
        dono.show();
    }
    // Runs before the members are destroyed, so the wait window goes while dono is still alive;
    // harmless if the test already closed it.
    void TearDown() override { FechaAguarde(); }
    QMainWindow dono;
};

TEST_F(TfrmAguardeTest, ShowsCentredOverItsOwnerWhenMostraAguardeReturns) {
    MostraAguarde(&dono);
    TfrmAguarde* janela = JanelaAguarde();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(janela->isModal());
    EXPECT_EQ(test::hooks().pumps, 1);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Aguarde..."));
    EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(janela->size(), QSize(792, 536));
    // Centred on the owner's frame, title bar included, and not just on its client area.
    EXPECT_EQ(janela->geometry().center(), dono.frameGeometry().center());

    QLabel* lbl1 = test::controle<QLabel>(janela, QStringLiteral("lbl1"));
    ASSERT_TRUE(lbl1);
    EXPECT_EQ(lbl1->text(), QStringLiteral("Aguarde, abrindo a declaração"));
    EXPECT_TRUE(lbl1->font().bold());
    EXPECT_EQ(lbl1->palette().color(QPalette::WindowText), QColor(0x52, 0x52, 0x52));
    QFrame* panel1 = test::controle<QFrame>(janela, QStringLiteral("Panel1"));
    ASSERT_TRUE(panel1);
    EXPECT_EQ(panel1->palette().color(QPalette::Window), QColor(0xF2, 0xF2, 0xF2));
    EXPECT_EQ(panel1->size(), janela->size());
    // Windows colours are blue-green-red: $DED0B9 is red B9, green D0, blue DE.
    QFrame* shape1 = test::controle<QFrame>(janela, QStringLiteral("Shape1"));
    ASSERT_TRUE(shape1);
    EXPECT_EQ(shape1->palette().color(QPalette::WindowText), QColor(0xB9, 0xD0, 0xDE));
    EXPECT_EQ(shape1->palette().color(QPalette::Window), QColor(0xDF, 0xE8, 0xED));
    EXPECT_TRUE(janela->rect().contains(shape1->geometry()));
    QLabel* ani1 = test::controle<QLabel>(janela, QStringLiteral("ani1"));
    ASSERT_TRUE(ani1);
    EXPECT_EQ(ani1->palette().color(QPalette::Window), QColor(0xDF, 0xE8, 0xED));
    ASSERT_TRUE(ani1->movie());
    EXPECT_EQ(ani1->movie()->frameCount(), 24);
    EXPECT_TRUE(janela->AnimacaoAtiva());
    EXPECT_TRUE(test::controle<QLabel>(janela, QStringLiteral("Image")));
    test::salvaTela(janela, QStringLiteral("TfrmAguarde"));

    // Shown again: still the one window.
    MostraAguarde(&dono);
    EXPECT_EQ(JanelaAguarde(), janela);
    // Comparing pointers alone would miss a second window left under the owner, so the children
    // are counted too.
    EXPECT_EQ(dono.findChildren<TfrmAguarde*>().size(), 1);
}

TEST_F(TfrmAguardeTest, FechaAguardeFreesTheWindowAndIsHarmlessWhenNoneIsShown) {
    FechaAguarde();
    EXPECT_EQ(JanelaAguarde(), nullptr);
    MostraAguarde(&dono);
    // A QPointer turns null when its object is destroyed, which tells a freed window from one that
    // is merely hidden. No events are processed between the close and the check, so the deletion
    // has to be immediate.
    QPointer<TfrmAguarde> janela = JanelaAguarde();
    ASSERT_TRUE(janela);
    FechaAguarde();
    EXPECT_TRUE(janela.isNull());
    EXPECT_EQ(JanelaAguarde(), nullptr);
    FechaAguarde();
    EXPECT_EQ(JanelaAguarde(), nullptr);
    // A new one can follow.
    MostraAguarde(&dono);
    EXPECT_TRUE(JanelaAguarde());
}

TEST_F(TfrmAguardeTest, WithoutAnOwnerItStandsOverTheActiveWindow) {
    // Showing a window does not by itself guarantee that it is the active one, and without an
    // argument MostraAguarde takes its parent from there.
    QApplication::setActiveWindow(&dono);
    ASSERT_EQ(QApplication::activeWindow(), &dono);
    MostraAguarde();
    ASSERT_TRUE(JanelaAguarde());
    EXPECT_EQ(JanelaAguarde()->parentWidget(), &dono);
}

// A missing animation file must not stop the window from showing: the label stays, but with no
// movie attached.
TEST(TfrmAguarde, ShowsWithoutItsAnimation) {
    TfrmAguarde janela(nullptr, QStringLiteral("/nao/existe/Animation.avi"));
    janela.show();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(janela.AnimacaoAtiva());
    QLabel* ani1 = test::controle<QLabel>(&janela, QStringLiteral("ani1"));
    ASSERT_TRUE(ani1);
    EXPECT_EQ(ani1->movie(), nullptr);
    test::salvaTela(&janela, QStringLiteral("TfrmAguarde_sem_animacao"));
}

} // namespace
