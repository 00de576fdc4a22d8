/*
 * Drives the widget kit with real focus moves, key presses and clicks, then checks where the focus
 * lands, what text is kept and which signals fire. The focus tests share a fixture that shows a
 * real, active window, because Qt gives keyboard focus only inside one. The date, combo and
 * palette tests build their own widgets and need no fixture. Handlers are lambdas counting into
 * locals of the test, so each expectation reads a count or the widget's state straight after the
 * step that should change it. Several tests are one long sequence in which later steps rely on the
 * state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TArquivoIni.h"
#include "model/TMonetario.h"
#include "widgets/TErroEdit.h"
#include "widgets/TZorvEdit.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "support/TempHome.h"

using namespace zorv;
using zorv::test::hooks;

namespace local_KitEditorTest {

using zorv::test::digita;

// A page with three fields in tab order and a tool button.
class Pagina : public ::testing::Test {
protected:
    // The recording hooks outlive a single test, so they are reset first; a message left over from
    // another test would spoil counts such as the single message expected after a refused value.
    void SetUp() override {
        hooks().reset();
        TErroEdit::PegaErro();
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        // The loop goes over the addresses of the members so that it can assign them. Qt's default
        // tab order follows creation order, so Tab goes from a to b to c.
        for (QLineEdit** e : {&a, &b, &c}) {
            *e = new QLineEdit(janela.get());
            layout->addWidget(*e);
        }
        a->setObjectName("a");
        b->setObjectName("b");
        c->setObjectName("c");
        janela->show();
        janela->activateWindow();
        // Focus changes take effect only in the active window. A fatal failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override {
        // The refusal handler is static and may hold a lambda that refers to locals of the
        // finished test body, so it is cleared before the window is destroyed and the focus can
        // move again.
        TSaidaFoco::SetAoRecusar({});
        janela.reset();
    }
    // Moves the focus as Tab would and lets pending events run before checking it. The ASSERT
    // leaves only this helper, so the calling test goes on after a failure.
    void foca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // Owns the three edits as Qt children; the raw pointers below are valid only until it is
    // reset.
    std::unique_ptr<QWidget> janela;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QLineEdit* c = nullptr;
};

} // namespace local_KitEditorTest
using namespace local_KitEditorTest;

TEST_F(Pagina, SaidaRecusadaDevolveOFocoUmaVezEAvisaAPrincipal) {
    QList<QWidget*> destinos;
    int recusas = 0, regraDeB = 0;
    TSaidaFoco::SetAoRecusar([&] { ++recusas; });
    // The rule receives the widget the focus is heading to and answers whether the field may be
    // left. With a empty, a move to b gives false and is refused, while a move to c gives true.
    TSaidaFoco::Instala(a, [&](QWidget* destino) {
        destinos << destino;
        return !a->text().isEmpty() || destino == c; // c is the field's own "button"
    });
    // This rule refuses every exit, so if handing the focus back to a counted as leaving b, the
    // counter would show it.
    TSaidaFoco::Instala(b, [&](QWidget*) {
        ++regraDeB;
        return false;
    });

    foca(a);
    QTest::keyClick(a, Qt::Key_Tab);
    // The checks wait for the event loop, so a focus return that is posted rather than immediate
    // has also happened by then.
    QCoreApplication::processEvents();
    ASSERT_EQ(destinos.size(), 1);
    EXPECT_EQ(destinos[0], b);
    EXPECT_EQ(QApplication::focusWidget(), a) << "the refusal brings the focus back";
    EXPECT_EQ(recusas, 1);
    EXPECT_EQ(regraDeB, 0) << "the field losing the focus back is not checked";

    // Going to the exempt destination passes.
    c->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c);
    EXPECT_EQ(recusas, 1);

    // A filled field may be left.
    foca(a);
    // Any text satisfies the first half of the rule, so the same Tab to b that was refused before
    // now goes through and the refusal count stays at 1.
    a->setText("x");
    QTest::keyClick(a, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(recusas, 1);
}

// A refusal that takes the focus back at once, as a refused value does: the
// field the move was heading to never got it, so its exit is not checked.
TEST_F(Pagina, CampoNuncaAlcancadoNaoESaida) {
    int regraDeB = 0;
    bool recusa = true;
    TSaidaFoco::Instala(a, [&](QWidget*) {
        if (!recusa)
            return true;
        // Moves the focus from inside the check itself, while the original move to b is still
        // under way.
        a->setFocus(Qt::OtherFocusReason);
        return false;
    });
    TSaidaFoco::Instala(b, [&](QWidget*) {
        ++regraDeB;
        return true;
    });
    foca(a);
    QTest::keyClick(a, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(regraDeB, 0);
    // Entered for real, it is checked when left.
    recusa = false;
    // With the refusal off, a lets go and b really receives the focus; the move to c is then b's
    // first true exit, which makes the count 1.
    foca(b);
    foca(c);
    EXPECT_EQ(regraDeB, 1);
}

TEST_F(Pagina, FocoTomadoPorOutraJanelaNaoESaida) {
    int chamadas = 0;
    // The rule would refuse if asked, so a count of 0 shows that switching windows does not
    // consult it at all.
    TSaidaFoco* saidaDeA = TSaidaFoco::Instala(a, [&](QWidget*) {
        ++chamadas;
        return false;
    });
    foca(a);
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_EQ(chamadas, 0);

    // A disabled rule lets the field go.
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // Must come before the move to c: an active rule would refuse that move and raise the count.
    saidaDeA->SetAtivo(false);
    foca(a);
    foca(c);
    EXPECT_EQ(chamadas, 0);
}

TEST_F(Pagina, BotaoSemFocoConfirmaOValorPendenteAntesDaAcao) {
    TMonetario valor;
    auto* montante = new TZorvEdit(janela.get());
    montante->SetTipoDeDado(TTipoDeDado::Numerico);
    montante->AssociaDado(&valor);
    janela->layout()->addWidget(montante);
    auto* botao = new TBotaoFerramenta("BbNext", "Próximo beneficiário", janela.get());
    janela->layout()->addWidget(botao);
    int acoes = 0;
    QObject::connect(botao, &TBotaoFerramenta::acionado, [&] { ++acoes; });

    // A button without focus causes no focus-out in the edit when clicked, so the usual commit on
    // leaving never happens; the pending value has to be committed as part of the click, before
    // the action is signalled.
    EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(botao->toolTip(), "Próximo beneficiário");

    foca(montante);
    digita(montante, "12,5");
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(acoes, 1);
    EXPECT_EQ(QApplication::focusWidget(), montante) << "the button took no focus";
    EXPECT_EQ(valor.GetTexto(), "12,50") << "the typed value was committed";

    // A lone "," is refused: no action, the message shown, the field keeps the focus.
    montante->selectAll();
    digita(montante, ",");
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(acoes, 1);
    EXPECT_EQ(hooks().messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), montante);
    // The refused text does not overwrite the last committed value.
    EXPECT_EQ(valor.GetTexto(), "12,50");
}

TEST(DataNula, TextoVazioEDatasInvalidas) {
    TZorvDateEdit d;
    // One input with its expected results. An empty date still reads as 30/12/1899 through
    // Texto(), while Data() is null, so vazia serves for both Vazia() and Data().isNull().
    struct Caso {
        QString entrada;
        bool vazia;
        QString texto;
    };
    // Impossible dates become empty rather than being moved to a near one: 31/02/2012 does not
    // turn into 29/02/2012. Dots are accepted and come back as slashes.
    const Caso casos[] = {
        {"", true, "30/12/1899"},
        {"30/12/1899", true, "30/12/1899"},
        {"30.12.1899", true, "30/12/1899"},
        {"31/02/2012", true, "30/12/1899"},
        {"abc", true, "30/12/1899"},
        {"15/03/2012", false, "15/03/2012"},
        {"01.01.2012", false, "01/01/2012"},
    };
    for (const Caso& caso : casos) {
        // Starts each case from a valid date, so an input that was merely ignored would leave
        // 10/10/2010 and fail.
        d.SetTexto("10/10/2010");
        d.SetTexto(caso.entrada);
        EXPECT_EQ(d.Vazia(), caso.vazia) << caso.entrada.toStdString();
        EXPECT_EQ(d.Texto(), caso.texto) << caso.entrada.toStdString();
        EXPECT_EQ(d.Data().isNull(), caso.vazia) << caso.entrada.toStdString();
    }
}

TEST(DataNula, FaixaDigitacaoECalendario) {
    TZorvDateEdit d;
    // The range does not block typing: a 2013 date is accepted below and merely reported as
    // outside. It does limit the calendar's last day.
    d.SetFaixa(QDate(2012, 1, 1), QDate(2012, 12, 31));
    d.SetDataInicialCalendario(QDate(2012, 1, 1));
    EXPECT_TRUE(d.DentroDaFaixa()) << "empty is within";
    int alteracoes = 0, fechamentos = 0;
    QObject::connect(&d, &TZorvDateEdit::alterada, [&] { ++alteracoes; });
    QObject::connect(&d, &TZorvDateEdit::calendarioFechado, [&] { ++fechamentos; });

    d.Editor()->setCursorPosition(0);
    // Only the eight digits are typed; the edit supplies the slashes, giving 15/03/2013.
    digita(d.Editor(), "15032013");
    EXPECT_EQ(d.Texto(), "15/03/2013");
    EXPECT_FALSE(d.DentroDaFaixa());
    // How many signals typing raises is left open; choosing a day in the calendar, further down,
    // must raise exactly one.
    EXPECT_GT(alteracoes, 0);
    d.Editor()->selectAll();
    digita(d.Editor(), "1503");
    EXPECT_EQ(d.Texto(), "15/03/") << "an incomplete date is not a date";
    EXPECT_TRUE(d.Data().isNull());

    d.show();
    d.Limpa();
    d.AbreCalendario();
    ASSERT_TRUE(d.CalendarioAberto());
    EXPECT_EQ(d.Calendario()->selectedDate(), QDate(2012, 1, 1)) << "an empty edit opens at the given day";
    EXPECT_EQ(d.Calendario()->maximumDate(), QDate(2012, 12, 31));
    const int antes = alteracoes;
    // Emitting the calendar's own signal stands in for a mouse click on a day; the edit must take
    // the date, close the calendar and signal both.
    Q_EMIT d.Calendario()->clicked(QDate(2012, 7, 4));
    EXPECT_FALSE(d.CalendarioAberto());
    EXPECT_EQ(d.Texto(), "04/07/2012");
    EXPECT_EQ(alteracoes, antes + 1);
    EXPECT_EQ(fechamentos, 1);

    d.SetSomenteLeitura(true);
    d.AbreCalendario();
    EXPECT_FALSE(d.CalendarioAberto());
}

TEST(LookupCombo, LinhaChaveProcuraFiltroEAbertura) {
    TZorvLookupCombo combo;
    combo.SetColunas({"CPF", "Nome"}, {14, 44});
    // Each row has three values for two declared columns; the third holds the key, which is why
    // the key column is 2.
    combo.SetLinhas({{"111.444.777-35", "Ana", "111444777"},
                     {"222.333.444-05", "Bruno", "222333444"},
                     {"222.999.000-11", "Carla", "222999000"}});
    combo.SetColunaChave(2);
    EXPECT_EQ(combo.QuantidadeLinhas(), 3);
    EXPECT_EQ(combo.Linha(), -1);

    combo.setEditText("222.333.444-05");
    // The current row follows the edit text: a full match in the text column selects the row, and
    // text matching no row, such as "999", gives an empty key.
    EXPECT_EQ(combo.Linha(), 1);
    EXPECT_EQ(combo.Chave(), "222333444");
    EXPECT_EQ(combo.Valor(1), "Bruno");
    combo.setEditText("999");
    EXPECT_EQ(combo.Chave(), "");

    EXPECT_EQ(combo.Procura("222"), 1) << "the first row that starts with the text";
    EXPECT_EQ(combo.Procura("222.9"), 2);
    // "3" occurs inside several rows but starts none, so a search by prefix finds nothing.
    EXPECT_EQ(combo.Procura("3"), -1);

    combo.SetColunaTexto(1);
    EXPECT_EQ(combo.Procura("b"), -1) << "the search is case-sensitive";
    EXPECT_EQ(combo.Procura("B"), 1);
    // Back to the first column, since the later steps expect its numbers as the edit text.
    combo.SetColunaTexto(0);

    combo.SetFiltroTeclas([](QChar c) { return c.isDigit(); });
    combo.SetMaxLength(11);
    combo.setEditText("");
    // The filter drops "a", "-" and "b", leaving 14 digits, and the limit then cuts them to the
    // first 11.
    digita(combo.lineEdit(), "1a2-3b45678901234");
    EXPECT_EQ(combo.currentText(), "12345678901");
    // The formatted numbers, such as 222.999.000-11, are 14 characters long and must fit whole
    // again.
    combo.SetMaxLength(14);

    bool recusar = true;
    // The slot answers through the pointer, so it has to run directly, before showPopup goes on.
    // It reads recusar by reference, which lets the test change the answer later.
    QObject::connect(&combo, &TZorvLookupCombo::antesDeAbrir, [&](bool* cancela) { *cancela = recusar; });
    combo.show();
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());
    recusar = false;
    combo.setEditText("222");
    combo.showPopup();
    EXPECT_TRUE(combo.view()->isVisible());
    // The list is positioned by prefix: "222" equals no row, yet row 1 is the first that starts
    // with it.
    EXPECT_EQ(combo.LinhaPosicionada(), 1);
    EXPECT_EQ(combo.currentText(), "222") << "opening the list leaves the typed text";

    int escolhida = -1;
    QObject::connect(&combo, &TZorvLookupCombo::escolhido, [&](int linha) { escolhida = linha; });
    Q_EMIT combo.activated(2);
    EXPECT_EQ(escolhida, 2);
    EXPECT_EQ(combo.currentText(), "222.999.000-11");
    // Closed first, so that the next visibility check speaks for the read-only state and not for a
    // list still open.
    combo.hidePopup();

    combo.SetSomenteLeitura(true);
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible());
    EXPECT_TRUE(combo.lineEdit()->isReadOnly());
    // Read-only is lifted so that the hidden button is the only thing left to stop the list.
    combo.SetSomenteLeitura(false);
    combo.SetBotaoVisivel(false);
    combo.showPopup();
    EXPECT_FALSE(combo.view()->isVisible()) << "a hidden button opens no list";
}

TEST(ComboHistorico, GuardaOsUltimosDezSemRepetir) {
    // Gives the test a home of its own for the stored history; declared first, it outlives the
    // combos that use it.
    test::TempHome casa;
    {
        TComboHistorico combo;
        combo.SetSecao("PesquisasNI");
        // Twelve entries leave 12 down to 3. The blank one is ignored, and "5" moves to the front
        // instead of repeating, giving 5, 12, 11, 10, 9, 8, 7, 6, 4, 3.
        for (int i = 1; i <= 12; ++i)
            combo.Registra(QString::number(i));
        combo.Registra("  ");
        combo.Registra("5");
        ASSERT_EQ(combo.count(), 10);
        EXPECT_EQ(combo.itemText(0), "5");
        EXPECT_EQ(combo.itemText(1), "12");
        EXPECT_EQ(combo.itemText(8), "4");
        EXPECT_EQ(combo.itemText(9), "3");
    }
    // A new combo on the same section must find the list the destroyed one stored, in the same
    // order; another section starts empty.
    TComboHistorico outro;
    outro.SetSecao("PesquisasNI");
    ASSERT_EQ(outro.count(), 10);
    EXPECT_EQ(outro.itemText(0), "5");
    EXPECT_EQ(outro.itemText(9), "3");
    EXPECT_EQ(outro.currentText(), "") << "loading selects nothing";
    TComboHistorico nome;
    nome.SetSecao("PesquisasNome");
    EXPECT_EQ(nome.count(), 0);
}

TEST(Paleta, EstiloNosRotulosEEdicoes) {
    QWidget raiz;
    auto* layout = new QVBoxLayout(&raiz);
    auto* leitura = new QLineEdit(&raiz);
    leitura->setReadOnly(true);
    auto* livre = new QLineEdit(&raiz);
    auto* rotulo = new QLabel("Nome", &raiz);
    auto* titulo = new QLabel("  Identificação do beneficiário", &raiz);
    // The title's white text and the read-only flag are set before the style is applied, because
    // the single pass over the root's children decides by the state it finds.
    QPalette p = titulo->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(p);
    // The casts give the braced list one element type; with mixed pointer types the range loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(leitura), static_cast<QWidget*>(livre),
                       static_cast<QWidget*>(rotulo), static_cast<QWidget*>(titulo)})
        layout->addWidget(w);
    paleta::AplicaEstilo(&raiz);
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), paleta::Texto);
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white)) << "a title keeps its colour";
    EXPECT_EQ(leitura->palette().color(QPalette::Base), paleta::SomenteLeitura);
    EXPECT_NE(livre->palette().color(QPalette::Base), paleta::SomenteLeitura);
    EXPECT_EQ(livre->palette().color(QPalette::Text), paleta::Texto);
    EXPECT_EQ(livre->font().family(), "Arial");
    EXPECT_EQ(paleta::FonteBarra().pointSize(), 11);
}
