/*
 * Drives the edit and memo controls with synthetic keys, pastes, input-method commits, drops and
 * focus changes, then checks both the text on screen and the value bound to it. Most tests run on
 * a fixture that shows a real window, because a value is confirmed when its control loses the
 * focus. Text goes from the control to the value on leaving; it comes back formatted, or a refusal
 * is recorded in hooks() and the focus returns. The recorded messages, the pending code of
 * TErroEdit and the clipboard are shared by the whole process, so the fixture clears them around
 * its tests. Tests on alignment, observers and geometry need no such window and stand alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "model/TErro.h"
#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/TFoneDDD.h"
#include "model/TFoneNumero.h"
#include "model/TMonetario.h"
#include "model/TTexto.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/TErroEdit.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvMemo.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

using namespace zorv;
using zorv::test::hooks;

namespace local_TZorvEditTest {

using zorv::test::digita;

// Sends press and release straight to `w`, so the key arrives there whichever widget has the
// focus.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyClick(w, Qt::Key(key), mod);
}

// A commit carries text with no key press, so a filter placed on keys alone would not see it. The
// tests use it to check that entry path too.
void metodoDeEntrada(QWidget* w, const QString& texto) {
    QInputMethodEvent ev;
    ev.setCommitString(texto);
    QApplication::sendEvent(w, &ev);
}

// Drops and inserts reach the controls only through a running drag; tests
// hand them the synthetic events directly.
struct EditTeste : TZorvEdit {
    using TZorvEdit::dropEvent;
};
struct MemoTeste : TZorvMemo {
    using TZorvMemo::canInsertFromMimeData;
    using TZorvMemo::insertFromMimeData;
};

// A form with an amount edit, a free-text edit, a digits edit, a memo and a
// Cancel button, in that focus order.
class Edits : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests count messages from zero.
        hooks().reset();
        // PegaErro hands over the pending code and clears it, so this call drops one left by an
        // earlier test.
        TErroEdit::PegaErro();
        janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela.get());
        valor = std::make_unique<TMonetario>();
        valor->SetTexto("1234,56");
        valor->SetModificado(false);
        texto = std::make_unique<TTexto>();
        valorMemo = std::make_unique<TTexto>();

        // The window owns the controls. The raw pointers kept by the fixture are valid until
        // TearDown resets `janela`.
        montante = new TZorvEdit(janela.get());
        montante->setObjectName("montante");
        montante->SetTipoDeDado(TTipoDeDado::Numerico);
        montante->setAlignment(Qt::AlignRight);
        montante->AssociaDado(valor.get());
        livre = new TZorvEdit(janela.get());
        livre->setObjectName("livre");
        livre->AssociaDado(texto.get());
        digitos = new TZorvEdit(janela.get());
        // No value is bound here, so tests read what the filter let through directly from the
        // edit's text.
        digitos->setObjectName("digitos");
        digitos->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
        // MemoTeste inherits no constructors, so its parent has to be given in a second step.
        memo = new MemoTeste;
        memo->setParent(janela.get());
        memo->AssociaDado(valorMemo.get());
        cancela = new QPushButton("Cancelar", janela.get());
        cancela->setProperty("ModalResult", 2);
        // The casts give the braced list a single element type. Tab order comes from the order in
        // which the controls got their parent above, not from this loop, so the two sequences have
        // to be kept alike.
        for (QWidget* w :
             {static_cast<QWidget*>(montante), static_cast<QWidget*>(livre), static_cast<QWidget*>(digitos),
              static_cast<QWidget*>(memo), static_cast<QWidget*>(cancela)})
            layout->addWidget(w);
        janela->resize(260, 220);
        janela->show();
        janela->activateWindow();
        // Without an active window there is no focus widget and no focus events, and the tests
        // would fail for the wrong reason. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override {
        // The window goes first, while the fixture's values still exist for the edits bound to
        // them.
        janela.reset();
        // The clipboard belongs to the application, and its text would otherwise carry over into
        // the next test.
        QApplication::clipboard()->clear();
    }

    // The Tab reason makes a line edit select its text on entry, so what a test types next
    // replaces it. If `w` already has the focus nothing happens and no new selection is made. The
    // assertion returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void foca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // A number's edit added under the others, bound to `numero`.
    TZorvEditNi* editNi(TNi& numero) {
        // The window owns this edit, while `numero` is a local of the calling test and so ends
        // before TearDown, with the edit still alive.
        auto* ni = new TZorvEditNi(janela.get());
        janela->layout()->addWidget(ni);
        ni->show();
        ni->SetNi(&numero);
        return ni;
    }

    std::unique_ptr<TMonetario> valor;
    std::unique_ptr<TTexto> texto;
    std::unique_ptr<TTexto> valorMemo;
    // Declared after the values, so it is destroyed before them even if TearDown did not reset it.
    std::unique_ptr<QWidget> janela;
    TZorvEdit* montante = nullptr;
    TZorvEdit* livre = nullptr;
    TZorvEdit* digitos = nullptr;
    MemoTeste* memo = nullptr;
    QPushButton* cancela = nullptr;
};

} // namespace local_TZorvEditTest
using namespace local_TZorvEditTest;

// A refused text stays the user's until he corrects it or gives it up with
// Esc: leaving the edit (Tab), as any way out, hands it to the value again and
// meets the refusal again. A text the value holds as well is none: nothing is
// lost with it.
TEST_F(Edits, TextoRecusadoAteSerCorrigidoOuDesfeito) {
    TFoneDDD ddd;
    auto* area = new TZorvEdit(janela.get());
    janela->layout()->addWidget(area);
    area->show();
    area->AssociaDado(&ddd);
    struct Caso {
        const char* guardado;
        const char* digitado; // "\b" erases
        const char* depois;   // "esc", "tab" or nothing
        bool recusado;
    };
    // Typing "6" over the selected "61" leaves "6", which is refused; Esc brings "61" back, and
    // Tab meets the refusal again. In the last case "6" and a backspace leave the edit empty, just
    // as the value is: ConfirmaValor still fails, but no refused text is kept.
    const Caso casos[] = {
        {"61", "6", "", true}, {"61", "6", "esc", false}, {"61", "6", "tab", true}, {"", "6\b", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.guardado) + "/" + c.digitado + "/" + c.depois);
        ddd.SetTextoRegistrandoErro(QString::fromLatin1(c.guardado));
        foca(area);
        // The edit may still have the focus from the previous case, and then foca selects nothing.
        area->selectAll();
        for (QChar ch : QString::fromLatin1(c.digitado)) {
            if (ch == u'\b')
                tecla(area, Qt::Key_Backspace);
            else
                digita(area, QString(ch));
        }
        EXPECT_FALSE(area->ConfirmaValor());
        EXPECT_EQ(ddd.GetTexto().toStdString(), c.guardado);
        // QByteArray compares the characters; comparing two const char* would compare addresses.
        if (QByteArray(c.depois) == "esc")
            tecla(area, Qt::Key_Escape);
        else if (QByteArray(c.depois) == "tab")
            tecla(area, Qt::Key_Tab);
        EXPECT_EQ(area->TextoRecusado(), c.recusado);
        // Whatever way it goes, the value keeps what it held.
        EXPECT_EQ(ddd.GetTexto().toStdString(), c.guardado);
        // Gives the refused text up, so that the next case starts from the value's own text.
        if (c.recusado)
            tecla(area, Qt::Key_Escape);
    }
}

// What can be typed stops at the edit's limit, while its box keeps room for
// the longer text the value shows once the edit is left.
TEST_F(Edits, LimiteDoQueSeDigitaNaoCortaOTextoMostrado) {
    TFoneNumero numero;
    auto* fone = new TZorvEdit(janela.get());
    janela->layout()->addWidget(fone);
    fone->show();
    fone->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    // The two limits differ on purpose: ten characters of room in the box, nine that can be typed.
    // The nine digits 333344445 gain a hyphen when shown as 33334-4445, which takes the tenth
    // place.
    fone->setMaxLength(10);
    fone->SetLimite(9);
    fone->AssociaDado(&numero);
    foca(fone);
    digita(fone, QStringLiteral("3333444455"));
    EXPECT_EQ(fone->text(), QStringLiteral("333344445"));
    fone->setCursorPosition(0);
    digita(fone, QStringLiteral("9"));
    EXPECT_EQ(fone->text(), QStringLiteral("333344445")) << "full: no digit goes in anywhere";
    QApplication::clipboard()->setText(QStringLiteral("12"));
    fone->selectAll();
    // The paste replaces the nine selected digits, so they do not count against the limit.
    fone->Cola();
    EXPECT_EQ(fone->text(), QStringLiteral("12"));
    fone->selectAll();
    digita(fone, QStringLiteral("333344445"));
    tecla(fone, Qt::Key_Tab);
    EXPECT_EQ(numero.GetTexto(), QStringLiteral("333344445"));
    EXPECT_EQ(fone->text(), QStringLiteral("33334-4445"));
}

// Each case puts a text and a selection in the amount edit, types one key and checks the resulting
// text and whether the focus moved on to `livre`.
TEST_F(Edits, NumericoFiltraAsTeclasDigitadas) {
    struct Caso {
        QString texto;
        int inicio, fim; // -1: at the end
        QString tecla;
        QString esperado;
        bool avanca;
    };
    // Eleven digits are the most before the comma: a twelfth is dropped, yet a comma still goes
    // in, and a dot is turned into one. In "10,5" a "0" fills the second decimal and the focus
    // advances; in "10,50" a further digit is refused. With the whole of "123,45" selected, "7"
    // replaces it. A second comma is refused even at the start.
    const Caso casos[] = {
        {"12345678901", -1, -1, "5", "12345678901", false},
        {"12345678901", -1, -1, ",", "12345678901,", false},
        {"12345678901", -1, -1, ".", "12345678901,", false},
        {"10,5", -1, -1, "0", "10,50", true},
        {"10,50", -1, -1, "1", "10,50", false},
        {"123,45", 0, 6, "7", "7", false},
        {"1,2", 0, 0, ",", "1,2", false},
        {"", 0, 0, "a", "", false},
        {"", 0, 0, "-", "", false},
        {"", 0, 0, QString::fromUtf8("é"), "", false},
    };
    // With no value bound, texts such as "12345678901," are judged by the key filter alone and are
    // not handed to `valor`.
    montante->AssociaDado(nullptr);
    for (const auto& c : casos) {
        foca(montante);
        montante->setText(c.texto);
        const int ini = c.inicio < 0 ? int(c.texto.size()) : c.inicio;
        const int fim = c.fim < 0 ? int(c.texto.size()) : c.fim;
        montante->setSelection(ini, fim - ini);
        // An empty range is no selection, so the caret is placed explicitly.
        if (ini == fim)
            montante->setCursorPosition(ini);
        digita(montante, c.tecla);
        // Lets a queued focus change run before the focus is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(montante->text(), c.esperado) << c.texto.toStdString() << " + " << c.tecla.toStdString();
        EXPECT_EQ(QApplication::focusWidget() == livre, c.avanca) << c.texto.toStdString();
    }
}

TEST_F(Edits, TeclasDeEdicaoPassamNosFiltros) {
    foca(digitos);
    // With the caret after the "1", Delete takes the "2" and leaves "134"; Backspace then takes
    // the "1" and leaves "34".
    digitos->setText("1234");
    digitos->setCursorPosition(1);
    tecla(digitos, Qt::Key_Delete);
    EXPECT_EQ(digitos->text(), "134");
    tecla(digitos, Qt::Key_Backspace);
    EXPECT_EQ(digitos->text(), "34");
    foca(montante);
    // Placing the caret drops the selection made on entry; otherwise Backspace would erase the
    // whole amount. From "1234,56" the three keys then give "1234,5" and "234,5".
    montante->setCursorPosition(montante->text().size());
    tecla(montante, Qt::Key_Backspace);
    tecla(montante, Qt::Key_Home);
    tecla(montante, Qt::Key_Delete);
    EXPECT_EQ(montante->text(), "234,5");
}

TEST_F(Edits, ColagensPassamPeloMesmoFiltro) {
    QClipboard* cb = QApplication::clipboard();
    // Digits only: a paste holding anything else is ignored whole.
    foca(digitos);
    cb->setText("12.345");
    // Ctrl+V and Shift+Insert are separate key paths to the same paste, so both are tried with a
    // good and a bad text.
    tecla(digitos, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(digitos->text(), "");
    cb->setText("12345");
    tecla(digitos, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(digitos->text(), "12345");
    cb->setText("9a");
    tecla(digitos, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(digitos->text(), "12345");
    cb->setText("6");
    tecla(digitos, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(digitos->text(), "123456");
    metodoDeEntrada(digitos, QString::fromUtf8("é"));
    EXPECT_EQ(digitos->text(), "123456");
    // The middle-click paste of the selection takes the same check.
    EXPECT_FALSE(digitos->ColaTexto("12a"));
    // Offscreen has no selection; the run under a virtual X server demands one.
    if (qEnvironmentVariableIsSet("ZORV_EXIGE_SELECAO")) {
        // With the variable set, a platform lacking the selection is a failure; without this, the
        // block below would be skipped in silence.
        EXPECT_TRUE(cb->supportsSelection());
    }
    if (cb->supportsSelection()) {
        cb->setText("12a", QClipboard::Selection);
        QTest::mouseClick(digitos, Qt::MiddleButton);
        EXPECT_EQ(digitos->text(), "123456");
        cb->setText("78", QClipboard::Selection);
        // The click also places the caret. Near the right edge it lands after the last digit, so
        // "78" is appended; the refused paste above can click anywhere.
        QTest::mouseClick(digitos, Qt::MiddleButton, {}, QPoint(digitos->width() - 4, digitos->height() / 2));
        EXPECT_EQ(digitos->text(), "12345678");
    }

    // Free text: anything code page 1252 holds, nothing else.
    foca(livre);
    const QString acao = QString::fromUtf8("AÇÃO D'ÁVILA");
    cb->setText(acao);
    tecla(livre, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(livre->text(), acao);
    livre->clear();
    metodoDeEntrada(livre, QString::fromUtf8("é"));
    EXPECT_EQ(livre->text(), QString::fromUtf8("é"));
    // Each pair holds a text to paste and a character to commit or type. In "Łódź" the "ó" exists
    // in the code page but "Ł" and "ź" do not, and the paste is refused whole, without keeping the
    // valid letters.
    const char* const estranhos[][2] = {{"Łódź", "Ł"}, {"ab→c", "→"}};
    // The four entry paths run in turn on the same edit, so the "é" already there has to survive
    // each of them.
    for (const auto& estranho : estranhos) {
        cb->setText(QString::fromUtf8(estranho[0]));
        tecla(livre, Qt::Key_V, Qt::ControlModifier);
        tecla(livre, Qt::Key_Insert, Qt::ShiftModifier);
        metodoDeEntrada(livre, QString::fromUtf8(estranho[1]));
        digita(livre, QString::fromUtf8(estranho[1]));
        EXPECT_EQ(livre->text(), QString::fromUtf8("é")) << estranho[0];
    }
}

TEST_F(Edits, ColarPeloMenuDeContexto) {
    QClipboard* cb = QApplication::clipboard();
    foca(digitos);
    // Opens the menu as the keyboard would, finds its paste action and triggers it. The assertions
    // need a void function and leave just this lambda, so the text checks after the call still
    // run.
    auto colaPeloMenu = [&] {
        QContextMenuEvent ev(QContextMenuEvent::Keyboard, QPoint(5, 5), digitos->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(digitos, &ev);
        QMenu* menu = nullptr;
        // The edit gives no access to the menu it opens, so it is looked for among the top-level
        // widgets; the visibility test passes over menus already closed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                menu = m;
        }
        ASSERT_NE(menu, nullptr);
        QAction* colar = nullptr;
        // The action is known by its object name or by its label. The part of the label after the
        // tab is the shortcut and is cut off, and the label is looked up in QLineEdit's
        // translations so that it matches a translated menu.
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("edit-paste") ||
                a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
                colar = a;
        ASSERT_NE(colar, nullptr);
        colar->trigger();
        // Closed so that the next call finds its own menu and not this one.
        menu->close();
    };
    cb->setText("12.345");
    colaPeloMenu();
    EXPECT_EQ(digitos->text(), "");
    cb->setText("789");
    colaPeloMenu();
    EXPECT_EQ(digitos->text(), "789");
}

TEST_F(Edits, ConfirmaValorNoMonetario) {
    // The focus goes elsewhere first, since the grouped form "1.234,56" is shown only out of
    // focus; on entry the edit turns to the raw "1234,56".
    foca(livre);
    EXPECT_EQ(montante->text(), "1.234,56");
    int aposModificar = 0;
    // Counts the commits. A refusal, Esc and leaving towards Cancel must not raise it; the one
    // accepted correction does.
    montante->AposModificar = [&](TZorvCustomEdit* e) {
        EXPECT_EQ(e, montante);
        ++aposModificar;
    };
    foca(montante);
    EXPECT_EQ(montante->text(), "1234,56");
    EXPECT_EQ(montante->selectedText(), "1234,56");
    digita(montante, "abc");
    EXPECT_EQ(montante->text(), "1234,56"); // letters cannot be typed (the selection stays)

    // A lone "," is refused on leaving.
    digita(montante, ",");
    EXPECT_EQ(montante->text(), ",");
    tecla(montante, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks().messages.size(), 1);
    QString mensagem;
    // The expected message is taken from the value itself, by giving it the same text. If nothing
    // were thrown, `mensagem` would stay empty and fail to match the message shown.
    try {
        TMonetario m;
        m.SetTexto(",");
    } catch (const TErro& e) {
        EXPECT_EQ(e.Codigo(), 108);
        mensagem = e.GetMensagem();
    }
    EXPECT_EQ(hooks().messages[0].text, mensagem);
    EXPECT_EQ(QApplication::focusWidget(), montante);
    EXPECT_EQ(montante->selectedText(), ",");
    // A refused text does not count as a modification; the second Tab below shows that it is
    // checked again all the same.
    EXPECT_FALSE(montante->isModified());
    EXPECT_EQ(valor->GetTexto(), "1234,56");
    // Reading the code clears it, so the second call gives 0.
    EXPECT_EQ(TErroEdit::PegaErro(), 108);
    EXPECT_EQ(TErroEdit::PegaErro(), 0);
    EXPECT_EQ(aposModificar, 0);
    zorv::test::salvaTela(janela.get(), "edits_erro");

    // Leaving again without typing meets the refusal again: the text stays.
    tecla(montante, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(hooks().messages[1].text, mensagem);
    EXPECT_EQ(QApplication::focusWidget(), montante);
    EXPECT_EQ(montante->text(), ",");
    EXPECT_EQ(valor->GetTexto(), "1234,56");
    // Given up with Esc, the last valid value comes back and the edit is left.
    tecla(montante, Qt::Key_Escape);
    tecla(montante, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), livre);
    EXPECT_EQ(montante->text(), "1.234,56");
    EXPECT_EQ(hooks().messages.size(), 2);

    // A correction is committed once.
    foca(montante);
    digita(montante, "10,5");
    tecla(montante, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The value completes the decimals: "10,5" is stored, and then shown, as "10,50".
    EXPECT_EQ(valor->GetTexto(), "10,50");
    EXPECT_EQ(montante->text(), "10,50");
    EXPECT_EQ(aposModificar, 1);
    EXPECT_FALSE(montante->isModified());

    // Leaving towards Cancel skips the check.
    foca(montante);
    digita(montante, ",");
    // The focus is moved with the mouse reason, as a click on the button does. The lone "," would
    // be refused on any of the earlier ways out, yet here no message is added and the value stays.
    cancela->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cancela);
    EXPECT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(valor->GetTexto(), "10,50");
    EXPECT_EQ(aposModificar, 1);

    // Esc restores the raw text; Enter alone is only consumed.
    foca(montante);
    digita(montante, "77");
    tecla(montante, Qt::Key_Escape);
    EXPECT_EQ(montante->text(), "10,50");
    EXPECT_FALSE(montante->isModified());
    // Esc also selects the restored text, so typing afterwards replaces it.
    EXPECT_EQ(montante->selectedText(), "10,50");
    tecla(montante, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), montante);
    EXPECT_EQ(montante->text(), "10,50");
    EXPECT_EQ(hooks().messages.size(), 2);
    EXPECT_EQ(aposModificar, 1);
}

TEST_F(Edits, EnterComAutoAvancoOuOnPressEnter) {
    foca(livre);
    livre->SetAutoAvanco(true);
    // Return is tried here and the keypad's Enter on `digitos` below, so both key codes are
    // covered.
    tecla(livre, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), digitos);
    int vezes = 0;
    digitos->SetAutoAvanco(true);
    digitos->OnPressEnter = [&](TZorvCustomEdit*) { ++vezes; };
    tecla(digitos, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(QApplication::focusWidget(), digitos); // the handler replaces the advance
}

// Alt with a letter is a command's key, never text, over a selection or at the
// caret; Ctrl+Alt (AltGr where the platform reports it so) types through the
// field's own filter.
TEST_F(Edits, AltComLetraNaoDigita) {
    TCpf cpf;
    cpf.AtribuiNi("11144477735");
    auto* ni = editNi(cpf);
    texto->SetTexto("JOSE");
    valorMemo->SetTexto("LINHA");
    struct Caso {
        QWidget* campo;
        Qt::KeyboardModifiers mod;
        QString letra;
        bool seleciona;
        QString esperado;
    };
    // Qt reports AltGr on some platforms as these two modifiers together, which must not be taken
    // for a plain Alt.
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    // The rows share the controls and are not reset between them: a letter let through would also
    // spoil later rows. That is why "JOSE@", the one accepted character in `livre`, comes after
    // the Alt rows. `digitos` drops the "/" because of its own filter, not because of the
    // modifiers.
    const Caso casos[] = {
        {livre, Qt::AltModifier, "j", true, "JOSE"},
        {livre, Qt::AltModifier, "u", false, "JOSE"},
        {montante, Qt::AltModifier, "p", true, "1234,56"},
        {ni, Qt::AltModifier, "b", false, "11144477735"},
        {digitos, Qt::AltModifier, "c", false, ""},
        {memo, Qt::AltModifier, "j", false, "LINHA"},
        {livre, altGr, "@", false, "JOSE@"},
        {digitos, altGr, "/", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString() + " " + c.letra.toStdString());
        foca(c.campo);
        if (auto* e = qobject_cast<QLineEdit*>(c.campo)) {
            if (c.seleciona)
                e->selectAll();
            else
                e->end(false);
        } else {
            memo->moveCursor(QTextCursor::End);
        }
        // Built by hand so that it carries the letter as text together with the modifier; an edit
        // looking at the text alone would insert it. Qt's key codes for letters are those of the
        // capitals, hence toUpper for the code but not for the text.
        QKeyEvent ev(QEvent::KeyPress, c.letra.at(0).toUpper().unicode(), c.mod, c.letra);
        QApplication::sendEvent(c.campo, &ev);
        const QString agora = qobject_cast<QLineEdit*>(c.campo) ? qobject_cast<QLineEdit*>(c.campo)->text()
                                                                : memo->toPlainText();
        EXPECT_EQ(agora.toStdString(), c.esperado.toStdString());
    }
    EXPECT_EQ(hooks().messages.size(), 0);
}

// An edit bound to an amount writes it to the right, whoever forgot to say so.
TEST(EditMonetario, ValorFicaADireita) {
    TMonetario valor;
    TTexto texto;
    TZorvEdit edicao;
    // Checked before binding, so that the alignment seen afterwards is known to come from
    // AssociaDado.
    EXPECT_FALSE(edicao.alignment() & Qt::AlignRight);
    edicao.AssociaDado(&valor);
    EXPECT_TRUE(edicao.alignment() & Qt::AlignRight);
    TZorvEdit livre;
    livre.AssociaDado(&texto);
    EXPECT_FALSE(livre.alignment() & Qt::AlignRight);
    edicao.AssociaDado(nullptr);
}

TEST_F(Edits, ValorAlteradoForaDaEdicaoAparece) {
    valor->SetTexto("5");
    EXPECT_EQ(montante->text(), "5,00");
    foca(montante);
    valor->SetTexto("6");
    EXPECT_EQ(montante->text(), "6,00"); // raw text while focused
    // "6,00" reads the same raw or formatted. A value of four digits tells them apart: a focused
    // edit shows "1234,00", without the thousands dot.
    valor->SetTexto("1234");
    EXPECT_EQ(montante->text(), "1234,00");
}

TEST(EditObservadores, LigarDesligarEDestruir) {
    TMonetario a;
    TMonetario b;
    // Counts are compared with the starting ones, so the test does not depend on a new value
    // having no observers.
    const auto antesA = a.QuantidadeObservadores();
    const auto antesB = b.QuantidadeObservadores();
    {
        TZorvEdit e;
        e.AssociaDado(&a);
        // Binding the same value twice must register once, or the single unbinding below would
        // leave an observer behind.
        e.AssociaDado(&a);
        EXPECT_EQ(a.QuantidadeObservadores(), antesA + 1);
        e.AssociaDado(nullptr);
        EXPECT_EQ(a.QuantidadeObservadores(), antesA);
        e.AssociaDado(&a);
        // Moving to another value has to release the first one.
        e.AssociaDado(&b);
        EXPECT_EQ(a.QuantidadeObservadores(), antesA);
        EXPECT_EQ(b.QuantidadeObservadores(), antesB + 1);
    }
    // The edit was destroyed while bound to `b`; its destructor must have removed it from the
    // observers.
    EXPECT_EQ(b.QuantidadeObservadores(), antesB);

    // A value destroyed first is only forgotten.
    TZorvEdit e;
    TTexto t;
    TZorvMemo m;
    {
        // Declared inside the block, so both values end before the edit and the memo that are
        // bound to them. The controls must drop their pointers then, or they would later reach
        // freed objects.
        TMonetario efemero;
        efemero.SetTexto("3");
        e.AssociaDado(&efemero);
        TTexto textoEfemero;
        m.AssociaDado(&textoEfemero);
    }
    EXPECT_FALSE(e.TemDado());
    EXPECT_EQ(e.GetDado(), nullptr);
    EXPECT_EQ(m.GetDado(), nullptr);
    // The edit can be bound anew after losing its value. `t` was declared after `e`, so it too is
    // destroyed first.
    e.AssociaDado(&t);
    EXPECT_EQ(t.QuantidadeObservadores(), 1);
}

TEST_F(Edits, MemoLimpaLinhasEBarrasAoSair) {
    foca(memo);
    memo->setPlainText("a|b\n\n");
    // setPlainText clears the document's modified flag, which typing would have set, so it is set
    // by hand before leaving.
    memo->document()->setModified(true);
    livre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(valorMemo->GetTexto(), "ab");
    EXPECT_EQ(memo->toPlainText(), "ab");
    // Lines with nothing but white space go, and so do the bars: "x" and "y" are what is left of
    // the five lines.
    EXPECT_EQ(TZorvMemo::Limpa("x\n  \n|y|\n\t"), "x\ny");
    // Typed and pasted text outside code page 1252 never enters.
    foca(memo);
    memo->moveCursor(QTextCursor::End);
    // The "é" goes in and the arrow, typed in the same call, does not: keys are judged one
    // character at a time, pastes as a whole.
    digita(memo, QString::fromUtf8("é→"));
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź"));
    memo->paste();
    QMimeData dados;
    dados.setText(QString::fromUtf8("ab→c"));
    EXPECT_FALSE(memo->canInsertFromMimeData(&dados));
    // Called in spite of the refusal just above, as the insertion has to make the check itself.
    memo->insertFromMimeData(&dados);
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("abé"));
}

TEST_F(Edits, ArrastarValorEntreEdits) {
    auto destino = std::make_unique<TMonetario>();
    // EditTeste inherits no constructors, so the parent is set afterwards.
    auto* outro = new EditTeste;
    outro->setParent(janela.get());
    outro->SetTipoDeDado(TTipoDeDado::Numerico);
    outro->AssociaDado(destino.get());
    janela->layout()->addWidget(outro);

    montante->setText("12,34");
    // The caller owns the data that CriaMime returns; no drag runs here to take it over, so the
    // unique_ptr frees it.
    std::unique_ptr<QMimeData> dados(TArrastoMonetario::CriaMime(montante->text()));
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->text(), "12,34");
    EXPECT_TRUE(outro->AceitaArrasto(dados.get()));
    QDropEvent soltar(QPointF(3, 3), Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    outro->dropEvent(&soltar);
    EXPECT_TRUE(soltar.isAccepted());
    // The drop commits at once: the value already holds the amount though the edit never had the
    // focus, and the edit is left unmodified.
    EXPECT_EQ(destino->GetTexto(), "12,34");
    EXPECT_FALSE(outro->isModified());
    EXPECT_EQ(outro->text(), "12,34");

    // Refused by a read-only edit and by a free-text edit, even with text/plain beside.
    outro->setReadOnly(true);
    EXPECT_FALSE(outro->AceitaArrasto(dados.get()));
    EXPECT_FALSE(outro->SoltaArrasto(dados.get()));
    const QString antes = livre->text();
    EXPECT_FALSE(livre->AceitaArrasto(dados.get()));
    EXPECT_FALSE(livre->SoltaArrasto(dados.get()));
    QDropEvent soltarLido(QPointF(3, 3), Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    outro->dropEvent(&soltarLido);
    EXPECT_FALSE(soltarLido.isAccepted());
    EXPECT_EQ(livre->text(), antes);
    EXPECT_EQ(texto->GetTexto(), "");

    // A plain text drop takes the paste check.
    QMimeData simples;
    simples.setText(QString::fromUtf8("ab→c"));
    EXPECT_FALSE(livre->AceitaArrasto(&simples));
    simples.setText("12a");
    EXPECT_FALSE(digitos->AceitaArrasto(&simples));
    simples.setText("12");
    EXPECT_TRUE(digitos->SoltaArrasto(&simples));
    EXPECT_EQ(digitos->text(), "12");
    // A text that is no amount gives no data at all, so callers have to test for null before
    // starting a drag.
    EXPECT_EQ(TArrastoMonetario::CriaMime(","), nullptr);
}

TEST_F(Edits, TelaNormal) {
    texto->SetTexto(QString::fromUtf8("AÇÃO D'ÁVILA"));
    digitos->setText("12345");
    valorMemo->SetTexto("linha um");
    // With the focus on `digitos`, the amount is captured in its formatted form.
    foca(digitos);
    EXPECT_EQ(montante->text(), "1.234,56");
    zorv::test::salvaTela(janela.get(), "edits_normal");
    EXPECT_EQ(livre->text(), QString::fromUtf8("AÇÃO D'ÁVILA"));
}

TEST_F(Edits, EditNiMostraONumeroComMascaraForaDoFoco) {
    TCpf cpf;
    cpf.AtribuiNi("11144477735");
    auto* ni = editNi(cpf);
    EXPECT_EQ(ni->GetNi(), &cpf);
    EXPECT_EQ(ni->text(), "111.444.777-35");
    foca(ni);
    EXPECT_EQ(ni->text(), "11144477735");
    // The digits are kept and the "a" and "." dropped, leaving "123", which is too short for the
    // number to accept.
    digita(ni, "12a3.");
    EXPECT_EQ(ni->text(), "123");
    livre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(hooks().messages.size(), 1); // the number's own message
    EXPECT_EQ(QApplication::focusWidget(), ni);
    // The refused "123" stays in the edit; the number keeps its eleven digits.
    EXPECT_EQ(cpf.GetNi(), "11144477735");
    EXPECT_NE(TErroEdit::PegaErro(), 0);
}

TEST_F(Edits, EditNiMostraOCnpjInteiroEAceitaQuatorzeDigitos) {
    TCnpj cnpj;
    auto* ni = editNi(cnpj);
    foca(ni);
    // Sixteen digits are typed and the last two are dropped. The mask makes eighteen characters
    // out of the fourteen, so the typing limit must not cut the text shown after leaving.
    digita(ni, "1144477700016199");
    EXPECT_EQ(ni->text(), "11444777000161") << "typing stops at 14 digits";
    livre->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(cnpj.GetNi(), "11444777000161");
    EXPECT_EQ(ni->text(), "11.444.777/0001-61") << "the mask shown whole";
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(Edits, LimitadoNaoPassaDaCaixa) {
    livre->setFixedWidth(60);
    livre->SetLimitado(true);
    foca(livre);
    livre->clear();
    digita(livre, "WWWWWWWWWWWWWWWWWWWW");
    EXPECT_GT(livre->text().size(), 0);
    // Some letters fit and not all twenty, which shows that the width of the box stopped the
    // typing. The exact count depends on the font.
    EXPECT_LT(livre->text().size(), 20);
    EXPECT_LE(livre->fontMetrics().horizontalAdvance(livre->text()), 60);
    const QString cheio = livre->text();
    // Pasting obeys the same width: with the box full nothing goes in, not even part of the text.
    EXPECT_FALSE(livre->ColaTexto("WWW"));
    EXPECT_EQ(livre->text(), cheio);
    livre->SetLimitado(false);
    digita(livre, "WW");
    EXPECT_EQ(livre->text(), cheio + "WW");
}

// Records the drags instead of running them (QDrag::exec blocks).
struct EditQueArrasta : TZorvEdit {
    using TZorvEdit::TZorvEdit;
    // Takes ownership of `dados`, which a real drag would pass on to QDrag; the text is copied
    // before it is freed.
    void ExecutaArrasto(QMimeData* dados) override {
        arrastados << dados->text();
        delete dados;
    }
    QStringList arrastados;
};

// A Shift drag of an amount begins once the mouse has gone 20 pixels along
// one axis.
TEST_F(Edits, ArrastoComecaAVintePixels) {
    auto valorArrastado = std::make_unique<TMonetario>();
    valorArrastado->SetTexto("12,34");
    auto* edit = new EditQueArrasta(janela.get());
    janela->layout()->addWidget(edit);
    edit->SetTipoDeDado(TTipoDeDado::Numerico);
    edit->AssociaDado(valorArrastado.get());
    const QPoint inicio(5, 5);
    // The distance is measured per axis: (12, 12) moves 24 pixels in sum but 12 on either axis, so
    // no drag begins, while (3, 20) begins one by its vertical part. Without Shift even 30 pixels
    // begin none.
    const struct {
        QPoint desvio;
        Qt::KeyboardModifiers teclas;
        bool comeca;
    } casos[] = {
        {{19, 0}, Qt::ShiftModifier, false}, {{12, 12}, Qt::ShiftModifier, false},
        {{0, 19}, Qt::ShiftModifier, false}, {{20, 0}, Qt::ShiftModifier, true},
        {{3, 20}, Qt::ShiftModifier, true},  {{30, 0}, Qt::NoModifier, false},
    };
    for (const auto& c : casos) {
        edit->arrastados.clear();
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(inicio), edit->mapToGlobal(QPointF(inicio)),
                           Qt::LeftButton, Qt::LeftButton, c.teclas);
        QApplication::sendEvent(edit, &aperta);
        const QPointF fim(inicio + c.desvio);
        // During a move no button changes, so the event names none, while the left one is reported
        // as held.
        QMouseEvent move(QEvent::MouseMove, fim, edit->mapToGlobal(fim), Qt::NoButton, Qt::LeftButton,
                         c.teclas);
        QApplication::sendEvent(edit, &move);
        EXPECT_EQ(edit->arrastados, c.comeca ? QStringList{QStringLiteral("12,34")} : QStringList{})
            << c.desvio.x() << "," << c.desvio.y();
        // Ends the press, so that the next case starts with no button down.
        QMouseEvent solta(QEvent::MouseButtonRelease, fim, edit->mapToGlobal(fim), Qt::LeftButton,
                          Qt::NoButton, c.teclas);
        QApplication::sendEvent(edit, &solta);
    }
}

// Multiline: out of focus a long text wraps over the box's lines; focused
// it is edited on one line.
TEST_F(Edits, MultilineQuebraOTextoForaDoFoco) {
    auto* edit = new TZorvEdit(janela.get());
    janela->layout()->addWidget(edit);
    edit->setFixedSize(120, 80);
    // Far wider than the 120 pixels of the box, so it has to wrap once wrapping is on.
    edit->setText("AAAA BBBB CCCC DDDD EEEE FFFF GGGG");
    // Height of the band of rows holding text pixels.
    const auto alturaDoTexto = [edit] {
        // Paints the edit into an image and looks for text row by row, since the wrapped lines are
        // visible only in what is drawn. The margins left out of the scan keep the frame from
        // counting as text.
        const QImage img = edit->grab().toImage();
        // The background is sampled near the bottom, in the middle, where the text is not expected
        // to reach.
        const QColor fundo = img.pixelColor(img.width() / 2, img.height() - 4);
        int primeira = -1, ultima = -1;
        for (int y = 3; y < img.height() - 3; ++y) {
            for (int x = 4; x < img.width() - 4; ++x) {
                const QColor c = img.pixelColor(x, y);
                // A strong difference in lightness marks a row as holding text; one such pixel is
                // enough, so the rest of the row is skipped.
                if (qAbs(c.lightness() - fundo.lightness()) > 100) {
                    if (primeira < 0)
                        primeira = y;
                    ultima = y;
                    break;
                }
            }
        }
        // From the first to the last row found, both included; 0 if no text was found.
        return primeira < 0 ? 0 : ultima - primeira + 1;
    };
    const int linha = edit->fontMetrics().height();
    foca(livre);
    EXPECT_LE(alturaDoTexto(), linha);
    edit->SetMultiline(true);
    EXPECT_GT(alturaDoTexto(), 2 * linha);
    zorv::test::salvaTela(edit, "edit_multiline");
    foca(edit);
    EXPECT_LE(alturaDoTexto(), linha);
    // Enter never breaks the line.
    tecla(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->text().contains(QLatin1Char('\n')));
}

// align places the edit along a side of its parent, or over all of it, and
// follows the parent's size.
TEST(EditAlign, SegueOTamanhoDoPai) {
    const struct {
        // Two expected rectangles per alignment: before and after the parent grows from 300x200 to
        // 400x250. The edit keeps its size across the docked side: at the bottom its 24 pixels of
        // height give y = 200 - 24 = 176 and then 250 - 24 = 226; at the right its 50 of width
        // give x = 250 and then 350.
        TZorvEdit::TAlign align;
        QRect em300x200, em400x250;
    } casos[] = {
        {TZorvEdit::alNone, QRect(10, 20, 50, 24), QRect(10, 20, 50, 24)},
        {TZorvEdit::alTop, QRect(0, 0, 300, 24), QRect(0, 0, 400, 24)},
        {TZorvEdit::alBottom, QRect(0, 176, 300, 24), QRect(0, 226, 400, 24)},
        {TZorvEdit::alLeft, QRect(0, 0, 50, 200), QRect(0, 0, 50, 250)},
        {TZorvEdit::alRight, QRect(250, 0, 50, 200), QRect(350, 0, 50, 250)},
        {TZorvEdit::alClient, QRect(0, 0, 300, 200), QRect(0, 0, 400, 250)},
    };
    for (const auto& c : casos) {
        QWidget pai;
        pai.resize(300, 200);
        auto* edit = new TZorvEdit(&pai);
        // Gives the edit the position that alNone must keep and the width and height that the
        // docked cases start from.
        edit->setGeometry(10, 20, 50, 24);
        pai.show();
        // Set by name through Qt's property system, then read back with GetAlign to show that both
        // reach the same state.
        edit->setProperty("align", QVariant::fromValue(c.align));
        EXPECT_EQ(edit->GetAlign(), c.align);
        EXPECT_EQ(edit->geometry(), c.em300x200) << int(c.align);
        pai.resize(400, 250);
        // Lets events still queued by the resize be handled before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->geometry(), c.em400x250) << int(c.align);
    }
}
