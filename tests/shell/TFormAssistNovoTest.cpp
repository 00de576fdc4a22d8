/*
 * Checks the wizard base form through a small three-page wizard: how its buttons, Enter, Esc and
 * the close box move between pages or end it. On Next or Finish the current state chooses the
 * following id, and the state arrived at calls ExecutaPagina on the wizard, which logs the id and
 * runs a hook the test may set. An id of 0 closes the form with Accepted, and -1 stands for
 * cancelling. The constructor already runs page 1, so the log starts with 1 before any click.
 */
#include "widgets/TFormAssistNovo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "widgets/TEstadoNovo.h"
#include "support/Telas.h"

using namespace zorv;
using zorv::test::controle;

namespace {

// Three pages: 1 with an edit (Cancel, Next), 2 (all four), 3 (Cancel,
// Back, Finish). Next goes 1 -> 2 -> 3, Finish on 3 ends with OK.
class AssistenteDeTeste final : public TFormAssistNovo {
public:
    class Estado final : public TEstadoNovo {
    public:
        using TEstadoNovo::TEstadoNovo;
        // Leaves the next id in Proximo: 2 from page 1, 3 from page 2, 0 from page 3, and -1 for
        // Cancel whatever the page.
        bool Transicao(int acao) override {
            Proximo = acao == AcaoCancelar ? -1 : (Id == 3 ? 0 : Id + 1);
            return false;
        }
        void Executa() override { Assistente->ExecutaPagina(Id); }
    };

    AssistenteDeTeste() {
        setWindowTitle(QStringLiteral("Assistente de teste"));
        // Pages and states are added in the same order, so both get the ids 1 to 3. ExecutaEstado
        // comes after the loop because it runs page 1, which must exist by then.
        for (int i = 1; i <= 3; ++i) {
            auto* pagina = new QFrame;
            pagina->setObjectName(QStringLiteral("Panel%1").arg(i));
            auto* rotulo = new QLabel(QStringLiteral("Página %1").arg(i), pagina);
            rotulo->move(20, 20);
            AdicionaPagina(pagina);
            AdicionaEstado(std::make_unique<Estado>(&Motor(), i));
        }
        edit = new QLineEdit(Pagina(1));
        edit->setObjectName(QStringLiteral("Edit1"));
        edit->move(20, 60);
        ExecutaEstado();
    }
    // Sets the four buttons from the id alone: page 1 leaves Back and Finish off, page 2 has all
    // four on, page 3 turns Next off. A test that switches a button by hand has to do so after the
    // page is shown, or this undoes it.
    void MostraPagina(int id) override {
        TFormAssistNovo::MostraPagina(id);
        HabilitaCancelar(true);
        HabilitaVoltar(id > 1);
        HabilitaAvancar(id < 3);
        HabilitaConcluir(id > 1);
    }
    bool ExecutaPagina(int id) override {
        // Logged ahead of the hook, so the list already includes the page whose hook is running.
        executadas.append(id);
        if (aoExecutar)
            aoExecutar(id);
        return true;
    }
    QList<int> executadas;
    std::function<void(int)> aoExecutar;
    QLineEdit* edit = nullptr;
};

class FormAssistNovo : public ::testing::Test {
protected:
    // The tests read isVisible(), which is false in a window not shown, and send keys to the edit,
    // hence the show, activation and focus.
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        form.edit->setFocus();
    }
    QPushButton* botao(const char* nome) { return controle<QPushButton>(&form, QString::fromLatin1(nome)); }
    void clica(const char* nome) {
        QPushButton* b = botao(nome);
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int pagina() { return form.PaginaAtual; }
    AssistenteDeTeste form;
};

TEST_F(FormAssistNovo, EachEnablerShowsTheActiveButtonOrItsGreyTwin) {
    struct Caso {
        const char* painel;
        void (TFormAssistNovo::*habilita)(bool);
    };
    const Caso casos[] = {{"btnCancel", &TFormAssistNovo::HabilitaCancelar},
                          {"btnPrior", &TFormAssistNovo::HabilitaVoltar},
                          {"btnNext", &TFormAssistNovo::HabilitaAvancar},
                          {"btnFinish", &TFormAssistNovo::HabilitaConcluir}};
    const QHash<QString, QString> speed{{"btnCancel", "SpeedBtnCancel"},
                                        {"btnPrior", "SpeedBtnPrior"},
                                        {"btnNext", "SpeedBtnNext"},
                                        {"btnFinish", "SpeedBtnFinish"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.painel);
        const QString nome = QString::fromLatin1(c.painel);
        QFrame* ativo = controle<QFrame>(&form, nome);
        // The grey twin carries the same name plus Inativo, for the frame as for the button:
        // btnNext has btnNextInativo, and SpeedBtnNext has SpeedBtnNextInativo.
        QFrame* inativo = controle<QFrame>(&form, nome + QStringLiteral("Inativo"));
        QPushButton* sb = controle<QPushButton>(&form, speed[nome]);
        QPushButton* sbInativo = controle<QPushButton>(&form, speed[nome] + QStringLiteral("Inativo"));
        ASSERT_TRUE(ativo && inativo && sb && sbInativo);
        EXPECT_EQ(sbInativo->text(), sb->text());
        // Off, then on: exactly one of the two frames shows at each step, and the button is left
        // enabled after its turn.
        for (bool valor : {false, true}) {
            (form.*c.habilita)(valor);
            EXPECT_EQ(ativo->isVisible(), valor);
            EXPECT_EQ(inativo->isVisible(), !valor);
            EXPECT_EQ(sb->isEnabled(), valor);
            EXPECT_FALSE(sbInativo->isEnabled());
            if (c.habilita == &TFormAssistNovo::HabilitaAvancar) {
                EXPECT_EQ(form.Motor().AvancarHabilitado, valor);
            }
        }
    }
    EXPECT_EQ(botao("SpeedBtnNext")->palette().color(QPalette::ButtonText), QColor(0x33, 0x6E, 0xB1));
    EXPECT_EQ(botao("SpeedBtnNextInativo")->palette().color(QPalette::ButtonText), QColor(0xC6, 0xC6, 0xC6));
}

TEST_F(FormAssistNovo, ClicksRunThePagesAndFinishClosesWithOk) {
    auto* pilha = controle<QStackedWidget>(&form, QStringLiteral("PnPaginas"));
    ASSERT_TRUE(pilha);
    EXPECT_EQ(pilha->currentWidget(), form.Pagina(1));
    test::salvaTela(&form, QStringLiteral("TFormAssistNovo_pagina1"));
    clica("SpeedBtnNext");
    EXPECT_EQ(pilha->currentWidget(), form.Pagina(2));
    test::salvaTela(&form, QStringLiteral("TFormAssistNovo_pagina2"));
    clica("SpeedBtnNext");
    EXPECT_EQ(pagina(), 3);
    EXPECT_FALSE(botao("SpeedBtnNext")->isEnabled());
    test::salvaTela(&form, QStringLiteral("TFormAssistNovo_pagina3"));
    clica("SpeedBtnPrior");
    EXPECT_EQ(pagina(), 2);
    // 1 comes from the constructor, 2 and 3 from the two Next clicks. Back adds nothing: it shows
    // page 2 again without running it.
    EXPECT_EQ(form.executadas, (QList<int>{1, 2, 3}));
    clica("SpeedBtnNext");
    clica("SpeedBtnFinish");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FormAssistNovo, EnterRunsNextOnlyWhileNextIsOn) {
    // The edit has the focus: the form still sees the key first.
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_EQ(pagina(), 2);
    form.HabilitaAvancar(false);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(pagina(), 2);
    EXPECT_TRUE(form.isVisible());
}

// Esc and the close box cancel on every page where nothing runs, Cancel on
// or off (a last page turns it off); while a page's work runs with Cancel
// off (work that must not stop halfway) they do nothing.
TEST_F(FormAssistNovo, EscAndTheCloseButtonCancelUnlessWorkRunsWithCancelOff) {
    form.aoExecutar = [this](int id) {
        if (id != 2)
            return;
        // Runs inside the click on Next below, while page 2 is still at work, so Esc and close()
        // must both be ignored.
        form.HabilitaCancelar(false);
        QTest::keyClick(form.edit, Qt::Key_Escape);
        form.close();
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.Motor().Cancelado);
    };
    clica("SpeedBtnNext");
    ASSERT_EQ(pagina(), 2);
    EXPECT_TRUE(form.isVisible());

    // Cancel off, nothing running: Esc closes as cancelled.
    form.HabilitaCancelar(false);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Motor().Cancelado);
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // Cancel on: its button's handler, from Esc and from the close box alike.
    for (const bool tecla : {true, false}) {
        // A new wizard for each pass, since the pass ends by closing it. Showing page 1 in the
        // constructor turned Cancel on.
        AssistenteDeTeste outro;
        outro.show();
        if (tecla)
            QTest::keyClick(outro.edit, Qt::Key_Escape);
        else
            outro.close();
        EXPECT_FALSE(outro.isVisible()) << tecla;
        EXPECT_TRUE(outro.Motor().Cancelado) << tecla;
    }
}

TEST_F(FormAssistNovo, ANextClickedWhileNextWorksDoesNothing) {
    form.aoExecutar = [this](int id) {
        if (id != 2)
            return;
        // What a click pumped from inside long work would do.
        QTest::mouseClick(botao("SpeedBtnNext"), Qt::LeftButton);
        QTest::keyClick(&form, Qt::Key_Return);
        QApplication::processEvents();
    };
    clica("SpeedBtnNext");
    EXPECT_EQ(pagina(), 2);
    // The extra click and Return arrived before page 2's ExecutaPagina had returned. Had either
    // been taken, 3 would be in this list.
    EXPECT_EQ(form.executadas, (QList<int>{1, 2}));
}

TEST(FormAssistNovoExec, ExecAnswersAcceptedWhenAStateChoseZero) {
    AssistenteDeTeste form;
    // exec() blocks until the form closes, so the presses come from this handler: two Next lead
    // from page 1 to 3, then OK, where Transicao gives 0.
    test::aoAbrirModal([](QWidget* w) {
        auto* f = qobject_cast<TFormAssistNovo*>(w);
        ASSERT_TRUE(f);
        f->BtnAvancarClick();
        f->BtnAvancarClick();
        f->BtnOKClick();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
}

} // namespace
