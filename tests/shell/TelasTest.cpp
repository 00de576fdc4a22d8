/*
 * Exercises the helpers that window tests rely on: finding a control by object name and class,
 * queueing an answer for a modal window, and waiting until a deadline. Some cases want a helper to
 * report a failure, so that failure is intercepted and checked instead of failing the run. An
 * answer has to be queued before the modal call, because that call returns only once its window is
 * closed.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "shell/ui/TFormMessageZorv.h"
#include "support/Telas.h"

using namespace zorv;

TEST(TelasDeTeste, FindsAControlByItsDesignNameAndFailsClearlyWhenItIsMissing) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("FormTeste"));
    auto* dentro = new QWidget(&janela);
    auto* label = new QLabel(dentro);
    label->setObjectName(QStringLiteral("LbNome"));
    EXPECT_EQ(test::controle<QLabel>(&janela, QStringLiteral("LbNome")), label);
    // The lookup returns null as well as reporting, so the inner EXPECT_EQ passes and the macro
    // sees the single failure it demands.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(test::controle<QLabel>(&janela, QStringLiteral("LbOutro")), nullptr),
                            "no control QLabel named \"LbOutro\" in QWidget \"FormTeste\"");
    // The right name with the wrong class is missing too.
    EXPECT_NONFATAL_FAILURE(test::controle<QPushButton>(&janela, QStringLiteral("LbNome")),
                            "no control QPushButton named \"LbNome\"");
}

// The program's message box, answered by a click on its "&Não" button.
TEST(TelasDeTeste, AQueuedAnswerDrivesTheNextModalWindow) {
    QString titulo;
    test::aoAbrirModal([&titulo](QWidget* modal) {
        titulo = modal->windowTitle();
        test::salvaTela(modal, QStringLiteral("TFormMessageZorv_pergunta"));
        QPushButton* nao = test::controle<QPushButton>(modal, QStringLiteral("SpeedButton2"));
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_TRUE(nao);
        QTest::mouseClick(nao, Qt::LeftButton);
    });
    const int resposta = TFormMessageZorv::ExibeMensagem(QStringLiteral("Confirma sair do programa?"),
                                                         QStringLiteral("Sair do programa"), 32 | 4);
    EXPECT_EQ(resposta, TFormMessageZorv::ResultadoNao);
    EXPECT_EQ(titulo, QStringLiteral("Sair do programa"));
}

// A modal window that never opens: the wait gives up at its one deadline,
// naming the window it waited for.
TEST(TelasDeTeste, AModalWaitGivesUpAtItsDeadline) {
    ::testing::TestPartResultArray falhas;
    {
        // Failures of this thread land in falhas only while this scope lasts; the checks after it
        // report normally again.
        const ::testing::ScopedFakeTestPartResultReporter interceptor(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
        test::naModal(
            "zorv::TFoNenhuma", [](QWidget*) {}, QDeadlineTimer(50));
        (void)test::esperaAte([&falhas] { return falhas.size() > 0; }, "the modal wait giving up");
    }
    // Fatal on purpose: result 0 is read next and must exist.
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_NE(std::string(falhas.GetTestPartResult(0).message()).find("no zorv::TFoNenhuma opened"),
              std::string::npos)
        << falhas.GetTestPartResult(0).message();
}
