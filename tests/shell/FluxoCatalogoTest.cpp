// A declaration's whole life through the real windows over the real main form:
// created from the initial dialog, closed, opened from the filtered list,
// closed and deleted, with the menus following the catalogue.

#include "support/PrincipalFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "shell/TComandos.h"
#include "app/JanelasPrograma.h"
#include "shell/ui/TFormListaDeclaracoes.h"
#include "shell/ui/TZorv2013.h"
#include "shell/ui/TfrmAguarde.h"
#include "support/ConsultaDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Ç and Ã lie outside ASCII, so typing this name also covers characters that reach the field only
// through the event's text.
const QString kNome = QStringLiteral("MARIA DA CONCEIÇÃO");
// The same title is expected after creation and after reopening, so the number and the name must
// survive being stored and read back.
const QString kTituloAberta = QStringLiteral("Zorv 2013 - 111.444.777-35 - MARIA DA CONCEIÇÃO - Versão 1.3");

// One key event per character, carrying its text.
void digitaCatalogo(QWidget* w, const QString& texto) {
    // Qt's key codes for ASCII letters and digits equal the upper-case character code: 'm' becomes
    // 77, which is Qt::Key_M. Anything else, such as Ç, is sent with code 0. The text keeps the
    // original case either way.
    for (QChar c : texto) {
        const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        QKeyEvent ev(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &ev);
    }
}

// Activation is only a request to the window system, and the focus checks that follow need an
// active window, so this waits until it is granted. A timeout is reported but does not stop the
// caller.
void ativa(QWidget* janela) {
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
}

// click() runs the connected slots before it returns, so a dialog opened by the button has already
// been answered when this ends. A disabled button ignores it.
void clica(QWidget* janela, const char* nome) {
    if (auto* b = controle<QAbstractButton>(janela, QString::fromLatin1(nome)))
        b->click();
}

// A click on the row's tick box, where the list's style draws it.
void clicaMarcaCatalogo(QTableView* grade, int linha) {
    // The style is asked for the same geometry it uses when painting. HasCheckIndicator must be
    // set, because without it the style reserves no room for a tick box and the returned rectangle
    // has no usable centre. visualRect works in viewport coordinates, which is why the click goes
    // to the viewport and not to the table.
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(grade->model()->index(linha, 0));
    opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa.center());
}

// Runs the main form with the program's own windows registered as entry points. The entry points
// are global, so the previous set is copied before registration and put back before the base
// fixture is torn down; otherwise the real windows would stay registered for later tests.
class FluxoCatalogo : public PrincipalFixture {
protected:
    void SetUp() override {
        PrincipalFixture::SetUp();
        m_entradasAntes = PontosEntrada();
        RegistraJanelasPrograma(PontosEntrada());
    }
    void TearDown() override {
        PontosEntrada() = m_entradasAntes;
        PrincipalFixture::TearDown();
    }

    // Counts the rows in the catalogue's own database file, not in the collection held in memory.
    // An answer without rows reads as 0.
    int linhasCatalogo() {
        return linhasDoBanco(TServicoBancos::CaminhoCatalogo(), QStringLiteral("SELECT COUNT(*) FROM ZORVS"))
            .value(0)
            .value(0)
            .toInt();
    }
    /// Each command's enabled state, in the rules and on its action.
    static QStringList estados(TZorv2013& form) {
        // An entry reads like "MiNova:1:1": the rule first, then the action. Keeping both lets one
        // list comparison catch a menu that no longer agrees with its rule. A command without an
        // action gives 0 in the last place.
        QStringList out;
        for (const TComando& c : TComandos::Todos()) {
            const QAction* a = form.Acao(c.comando);
            out << QStringLiteral("%1:%2:%3")
                       .arg(c.nome)
                       .arg(form.Principal().Estado(c.comando).habilitada)
                       .arg(a && a->isEnabled());
        }
        return out;
    }
    // A command with no action counts as not active, so a true result needs both the action and
    // its enabled state.
    static bool ativo(TZorv2013& form, Cmd nome) {
        const QAction* a = form.Acao(nome);
        return a && a->isEnabled();
    }
    // The last title recorded by the hooks, or an empty string when none was recorded, since
    // value() accepts an index of -1.
    QString titulo() const { return hooks().titles.value(hooks().titles.size() - 1); }

    TPontosEntrada m_entradasAntes;
};

// Each stage starts from the state the previous one left, so the order matters. Handlers for the
// dialogs are registered before the command that opens them, because that command returns only
// after the dialogs have closed.
TEST_F(FluxoCatalogo, CriaFechaAbreFechaEExcluiPelasJanelas) {
    // The file name carries the declarant's number without punctuation, 11144477735, followed by
    // the calendar year, 2012. The path is fixed before anything exists, then used to see the file
    // appear on creation and disappear on deletion.
    const QString arquivo =
        QDir(folders::dataFolder()).filePath(QStringLiteral("ZORV2013111444777352012.FDB"));
    auto form = std::make_unique<TZorv2013>();
    form->show();
    ativa(form.get());

    // An empty catalogue: only what makes or brings a declaration is offered.
    const QStringList vazio = estados(*form);
    EXPECT_TRUE(ativo(*form, Cmd::MiNova));
    for (Cmd nome : {Cmd::MiAbrir, Cmd::MiExcluir, Cmd::ActAltera, Cmd::MiFecharDeclaracao})
        EXPECT_FALSE(ativo(*form, nome)) << NomeComando(nome).toStdString();
    // These are checked in the rules alone; the comparison with this starting list at the end
    // covers rules and actions together.
    for (Cmd nome : {Cmd::MiGravarKzv, Cmd::MiImprimir, Cmd::MiGravarCopia, Cmd::MiReparaBancodeDados,
                     Cmd::MiResumo, Cmd::MiVerificarPendencias, Cmd::MiPesquisar})
        EXPECT_FALSE(form->Principal().Estado(nome).habilitada) << NomeComando(nome).toStdString();
    for (Cmd nome : {Cmd::MiImportar, Cmd::MiRestaurarCopia})
        EXPECT_TRUE(form->Principal().Estado(nome).habilitada) << NomeComando(nome).toStdString();
    salvaTela(form.get(), QStringLiteral("fluxo-0-vazio"));

    // First run: what's new, then the initial dialog, the declarant type and
    // the new declaration, confirmed with Yes.
    QStringList vistas;
    naJanela(QStringLiteral("FoNovidade"), [&](QDialog* w) {
        vistas << w->objectName();
        clica(w, "btnBbFechar");
    });
    naJanela(QStringLiteral("FoInicial"), [&](QDialog* w) {
        vistas << w->objectName();
        auto* nova = controle<QRadioButton>(w, QStringLiteral("RbNova"));
        // The pointer is tested first, so a missing radio button fails the check instead of
        // crashing the test. The "new" choice must already be selected, as OK is clicked without
        // touching it.
        EXPECT_TRUE(nova && nova->isChecked());
        EXPECT_EQ(nova ? nova->text() : QString(), QStringLiteral("Criar uma &nova declaração"));
        salvaTela(w, QStringLiteral("fluxo-1-inicial"));
        clica(w, "OKBtn");
    });
    naJanela(QStringLiteral("frmTipoDeclarante"), [&](QDialog* w) {
        vistas << w->objectName();
        clica(w, "rbPF");
        salvaTela(w, QStringLiteral("fluxo-2-tipo"));
        clica(w, "btnOK");
    });
    naJanela(QStringLiteral("FoNovaDeclaracao"), [&](QDialog* w) {
        vistas << w->objectName();
        ativa(w);
        auto* ni = controle<QLineEdit>(w, QStringLiteral("edtNI"));
        auto* nome = controle<QLineEdit>(w, QStringLiteral("DeNome"));
        if (!ni || !nome)
            return;
        // The typed events go straight to the field, but it must really hold the focus for Tab to
        // move away from it, and leaving the field is what sets off the check of the number.
        ni->setFocus(Qt::OtherFocusReason);
        digitaCatalogo(ni, QStringLiteral("11144477735"));
        QTest::keyClick(ni, Qt::Key_Tab);
        // The number is checked once the focus has left it.
        QCoreApplication::processEvents();
        // The focus must have stayed on the name after the queued check ran, and the digits typed
        // as 11144477735 must now carry their punctuation.
        EXPECT_EQ(QApplication::focusWidget(), nome);
        EXPECT_EQ(ni->text(), QStringLiteral("111.444.777-35"));
        digitaCatalogo(nome, kNome);
        EXPECT_EQ(nome->text(), kNome);
        salvaTela(w, QStringLiteral("fluxo-3-nova"));
        // The answer has to be in place before the click, because the confirmation is asked while
        // bbOK is being handled.
        hooks().answers = {UiHooks::ResultYes};
        clica(w, "bbOK");
    });
    form->AbrirDialogoInicial();
    // Pins the order in which the dialogs came up, and also that none was skipped.
    EXPECT_EQ(vistas, (QStringList{"FoNovidade", "FoInicial", "frmTipoDeclarante", "FoNovaDeclaracao"}));
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Confirma a criação da declaração CPF: 111.444.777-35?"));
    ASSERT_TRUE(form->Principal().DeclaracaoAberta());
    EXPECT_EQ(titulo(), kTituloAberta);
    EXPECT_EQ(controle<QLabel>(form.get(), QStringLiteral("LbAnoRet"))->text(),
              QStringLiteral("Ano-calendário: 2012"));
    // Creation must leave both a catalogue row and the declaration's own file.
    EXPECT_EQ(linhasCatalogo(), 1);
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
    for (Cmd nome : {Cmd::MiAbrir, Cmd::MiExcluir, Cmd::MiFecharDeclaracao})
        EXPECT_TRUE(ativo(*form, nome)) << NomeComando(nome).toStdString();
    salvaTela(form.get(), QStringLiteral("fluxo-4-criada"));

    // An action that has been disabled ignores trigger(), so this also shows that the menu command
    // is usable at this point.
    form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    EXPECT_FALSE(form->Principal().DeclaracaoAberta());
    EXPECT_EQ(titulo(), TZorv2013::captionSemDeclaracao());
    EXPECT_FALSE(ativo(*form, Cmd::MiFecharDeclaracao));
    salvaTela(form.get(), QStringLiteral("fluxo-5-fechada"));

    // Open it again from the list filtered by name.
    hooks().reset();
    // Set inside the handler, so a list dialog that never opens is noticed after the command
    // returns.
    bool abriu = false;
    naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) {
        abriu = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Abrir declaração"));
        ativa(w);
        auto* nome = controle<QLineEdit>(w, QStringLiteral("edtNome"));
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
        if (!nome || !grade)
            return;
        nome->setFocus(Qt::OtherFocusReason);
        digitaCatalogo(nome, QStringLiteral("MARIA"));
        // The catalogue holds a single declaration, so 1 shows the filter kept the match. Row 0
        // must also become current by itself, because bbOK is clicked without choosing a row.
        EXPECT_EQ(grade->model()->rowCount(), 1);
        EXPECT_EQ(grade->currentIndex().row(), 0);
        salvaTela(w, QStringLiteral("fluxo-6-abrir"));
        clica(w, "bbOK");
    });
    form->Acao(Cmd::MiAbrir)->trigger();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(hooks().messages.isEmpty());
    ASSERT_TRUE(form->Principal().DeclaracaoAberta());
    EXPECT_EQ(titulo(), kTituloAberta);
    // The wait window must be gone once the opening has ended.
    EXPECT_EQ(JanelaAguarde(), nullptr);
    EXPECT_TRUE(ativo(*form, Cmd::MiFecharDeclaracao));
    salvaTela(form.get(), QStringLiteral("fluxo-7-reaberta"));

    form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    EXPECT_FALSE(form->Principal().DeclaracaoAberta());
    EXPECT_EQ(titulo(), TZorv2013::captionSemDeclaracao());

    // Delete it: the catalogue, the file and the menus are as at the start.
    hooks().reset();
    naJanela(QStringLiteral("FoExcluiDeclaracao"), [&](QDialog* w) {
        ativa(w);
        auto* dialogo = qobject_cast<TFormListaDeclaracoes*>(w);
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrContribu"));
        if (!dialogo || !grade)
            return;
        EXPECT_EQ(grade->model()->rowCount(), 1);
        clicaMarcaCatalogo(grade, 0);
        // Read from the dialog's list, so the click must have changed the mark itself and not just
        // the drawing.
        EXPECT_EQ(dialogo->Lista().QuantidadeMarcada(), 1);
        salvaTela(w, QStringLiteral("fluxo-8-excluir"));
        hooks().answers = {UiHooks::ResultYes};
        clica(w, "btnOk");
    });
    form->Acao(Cmd::MiExcluir)->trigger();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Deseja excluir a declaração selecionada?"));
    // The deletion must reach the database row, the file, the collection in memory and every
    // command's state, which has to equal the list taken before anything was created.
    EXPECT_EQ(linhasCatalogo(), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(form->Principal().GetColecaoZorv().Vazia());
    EXPECT_EQ(estados(*form), vazio);
    salvaTela(form.get(), QStringLiteral("fluxo-9-excluida"));
}

} // namespace
