/*
 * Drives the RRA page and its search window with simulated clicks and keys, then checks the
 * widgets, the messages caught by hooks() and the rows in the database. A test first builds a
 * declaration with the fixture, then opens the page on it with Abre, because the page reads the
 * stored items when it opens. Most input is committed when the focus moves, so the tests depend on
 * an active window and on pending events being processed before the focus is read. Messages add up
 * until hooks().reset(), which is why it comes just before the action under test.
 */
#include "editor/ui/TfrmRra.h"

#include "RraFixture.h"

#include <functional>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "editor/ui/TfrmPesquisarRra.h"
#include "model/TErro.h"
#include "model/rra/TwkzRra.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TComboHistorico.h"
#include "widgets/TZorvButton.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridRra.h"

namespace zorv::test {
namespace {

class FormRra : public RraFixture {
protected:
    /// `comArvore`: the page beside a tree in one window, as the main form holds it.
    TfrmRra& Abre(TZorv& z, quint8 tipo, bool comArvore = false) {
        // With the tree, the layout makes the page a child of m_janela; without it, the page is
        // its own window. Opening again with the tree needs TearDown first, since replacing the
        // window deletes the page that m_form still points to.
        QWidget* janela = nullptr;
        if (comArvore) {
            m_janela = std::make_unique<QWidget>();
            m_janela->setLayout(new QHBoxLayout);
            m_arvore = new QTreeWidget(m_janela.get());
            m_janela->layout()->addWidget(m_arvore);
            janela = m_janela.get();
        }
        m_form = std::make_unique<TfrmRra>(janela);
        if (comArvore)
            m_janela->layout()->addWidget(m_form.get());
        else
            janela = m_form.get();
        janela->resize(comArvore ? 1100 : 900, 640);
        // Inicializa gives the page its declaration and type before it is shown, and Mostra
        // follows once the window is up. The window is made active in between because
        // QApplication::focusWidget() is null while no window of the program is active.
        m_form->Inicializa(&z, tipo);
        janela->show();
        QApplication::setActiveWindow(janela);
        QApplication::processEvents();
        m_form->Mostra();
        return *m_form;
    }
    // The page goes before the window: it then removes itself from its parent, while the opposite
    // order would delete it twice. Some tests call TearDown and SetUp by hand to start a round
    // afresh; the pointers may already be null then, which reset accepts.
    void TearDown() override {
        m_form.reset();
        m_janela.reset();
        RraFixture::TearDown();
    }
    // Handling a focus change can queue further events, so the loop runs three times before the
    // focus is read.
    static QWidget* Foco() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Enter in the focused control.
    static QWidget* Enter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return Foco();
    }
    // A value typed into a month cell as the user does: a click and the keys.
    void DigitaCelula(int coluna, int linha, const QString& valor) {
        // Takes the column first and the row second, while the model's index takes the row first.
        // Row 0 holds the headings, so row 1 is January and row 3 is March. An empty valor just
        // clicks the cell, which is how a test leaves the row it was typing in.
        auto* grade = C<TZorvGridRra>("ZorvGridRra1");
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(linha, coluna)).center());
        Foco();
        // The focus is looked up again for each character, because a key may open the cell's
        // editor and hand the focus to it. The last text stays in that editor, uncommitted, until
        // something else takes the focus.
        for (QChar c : valor)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_form.get(), QString::fromLatin1(nome));
    }
    QString Contador() { return C<QLabel>("lblContadorBeneficiario")->text(); }
    void Clica(const char* nome) { C<TBotaoFerramenta>(nome)->click(); }
    bool Ligado(const char* nome) { return C<TBotaoFerramenta>(nome)->isEnabled(); }
    // Types into an edit and leaves it for another control.
    void Digita(const char* nome, const QString& texto, const char* depois) {
        // Moving the focus to `depois` is what commits the text, so it has to name a control other
        // than the edit itself.
        auto* e = C<QLineEdit>(nome);
        e->setFocus();
        e->selectAll();
        digita(e, texto);
        C<QWidget>(depois)->setFocus();
    }
    qint64 Quantos(TZorv& z, int tipo) {
        return Valor(z, QStringLiteral("select count(*) from rra_item where in_tipo_rra = %1").arg(tipo))
            .toLongLong();
    }

    // m_form is declared after m_janela and so is destroyed before it, the same order that
    // TearDown uses. m_arvore belongs to the window and is set just when Abre is called with the
    // tree.
    std::unique_ptr<QWidget> m_janela;
    QTreeWidget* m_arvore = nullptr;
    std::unique_ptr<TfrmRra> m_form;
};

const char* const kNavegacao[] = {"btnPrimeiroBeneficiarioAtivo", "btnAnteriorBeneficiarioAtivo",
                                  "btnProximoBeneficiarioAtivo", "btnUltimoBeneficiarioAtivo",
                                  "btnExcluiBeneficiario"};

TEST_F(FormRra, SemItensUmPorUmEDigitarGravaAoSairDoPainel) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z, 2);
    // The page opens on a new blank item that counts itself: with nothing stored it is 1 of 1,
    // with three stored it is 4 of 4. There is nothing to move to or to delete yet.
    EXPECT_EQ(Contador(), "1/1");
    for (const char* b : kNavegacao)
        EXPECT_FALSE(Ligado(b)) << b;
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_justica_vazio_pj"));

    // A blank item with values typed only in the grid is not stored.
    C<TZorvGridRra>("ZorvGridRra1")->setFocus();
    // Column 1, row 2: February's income. The month count is left out, so the messages are cleared
    // afterwards and the check further down sees those of the complete item alone.
    C<TZorvGridRra>("ZorvGridRra1")->SetTextoCelula(1, 2, QStringLiteral("100"));
    C<QWidget>("edtCpfBeneficiario")->setFocus();
    EXPECT_EQ(Quantos(z, 2), 0);
    hooks().reset();

    // Typing a beneficiary already in the declaration fills the name.
    Digita("edtCpfBeneficiario", niCompleto(QStringLiteral("100000002")), "edtNaturezaRra");
    EXPECT_EQ(C<QLineEdit>("edtNomeBeneficiario")->text(), "BRUNO PESSOA");
    Digita("edtNaturezaRra", QStringLiteral("DIFERENCAS SALARIAIS"), "edtNrProcesso");
    // The first two edits pass the focus within the identification fields; this one passes it to
    // the grid, and by then the item has to be stored.
    Digita("edtNrProcesso", QStringLiteral("555"), "ZorvGridRra1");
    // The streamed text is evaluated just when the assertion fails, so first() is not called on an
    // empty list.
    ASSERT_TRUE(hooks().messages.isEmpty()) << hooks().messages.first().text.toStdString();
    EXPECT_EQ(Quantos(z, 2), 1);
    EXPECT_EQ(Valor(z, QStringLiteral("select rra_processo from rra_item")).toString(), "555");
    // The new item has become the stored one, so the counter does not grow to 2.
    EXPECT_EQ(Contador(), "1/1");
    EXPECT_TRUE(Ligado("btnExcluiBeneficiario"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_justica_gravado_pj"));
}

TEST_F(FormRra, NovoDepoisDeTresEAnteriorMostraOTerceiro) {
    TZorv& z = DeclaracaoComRra();
    Rra(1, QStringLiteral("100000003"), QStringLiteral("CARLA PESSOA"), QStringLiteral("PENSAO"), QString(),
        QString(), QString());
    Abre(z, 1);
    // The fixture has two items of type 1 and Carla's makes three, so the blank one is the fourth.
    // Going back drops it unsaved, and the total falls to 3.
    EXPECT_EQ(Contador(), "4/4");
    Clica("btnAnteriorBeneficiarioAtivo");
    EXPECT_EQ(Contador(), "3/3");
    EXPECT_EQ(m_form->Item().Beneficiario.Nome.GetTexto(), "CARLA PESSOA");
    EXPECT_FALSE(Ligado("btnProximoBeneficiarioAtivo"));
    Clica("btnPrimeiroBeneficiarioAtivo");
    EXPECT_EQ(Contador(), "1/3");
    EXPECT_EQ(C<QLineEdit>("edtNomeAdvogado")->text(), "JOSE SILVA ADVOGADO");
    EXPECT_TRUE(Ligado("btnExcluiAdvogado"));
    EXPECT_FALSE(Ligado("btnAnteriorBeneficiarioAtivo"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_declarante_pj"));

    // Undo restores the identification and keeps the months.
    Digita("edtNaturezaRra", QStringLiteral("OUTRA"), "edtNrProcesso");
    // The month is set in the item directly, after the nature was committed by leaving its edit.
    // Undo then has both changes before it and may take back just the nature.
    m_form->Item().Valores.GetRendimento(5).SetValor(77 * R);
    Clica("btnDesfazBeneficiario");
    EXPECT_EQ(m_form->Item().Natureza.GetTexto(), "SALARIOS ATRASADOS");
    EXPECT_EQ(m_form->Item().Valores.GetRendimento(5).GetValor(), 77 * R);

    // Delete asks message 13 with the CPF and the code, then shows the last remaining one.
    hooks().reset();
    // The answer is queued after the reset and before the click, because the question is asked and
    // answered inside the click. The CPF is also read beforehand: after the deletion Item() is
    // another person.
    hooks().answers = {UiHooks::ResultYes};
    const QString cpf = m_form->Item().Beneficiario.GetNiFormatado();
    Clica("btnExcluiBeneficiario");
    ASSERT_EQ(hooks().messages.size(), 1);
    // The two values that fill the message are passed as one text, separated by a semicolon.
    EXPECT_EQ(hooks().messages.first().text,
              TErro::FormataMensagem(Msg::ConfirmaExclusaoBeneficiarioCodigo, cpf + QStringLiteral(";1889")));
    EXPECT_TRUE(hooks().messages.first().text.contains(QStringLiteral("1889")));
    // Daniel's item was the first of three. The page goes to Carla, the last of the two left, and
    // not to Ana, who came next.
    EXPECT_EQ(Quantos(z, 1), 2);
    EXPECT_EQ(m_form->Item().Beneficiario.Nome.GetTexto(), "CARLA PESSOA");
    EXPECT_EQ(Contador(), "2/2");
}

TEST_F(FormRra, MolestiaSoParaDeclarantePJ) {
    TZorv& pj = DeclaracaoComRra();
    Abre(pj, 1);
    auto* chk = C<QCheckBox>("chkMolestia");
    auto* data = C<TZorvDateEdit>("cmbDataMolestia");
    auto* grid = C<TZorvGridRra>("ZorvGridRra1");
    // Visibility is asked relative to the page, so the answer does not depend on whether the
    // window itself is on screen.
    EXPECT_TRUE(chk->isVisibleTo(m_form.get()));
    EXPECT_FALSE(data->isEnabled());
    EXPECT_EQ(grid->ColCount(), 7);
    chk->click();
    EXPECT_TRUE(data->isEnabled());
    // The illness column comes in addition to the usual seven, and unticking takes it away again
    // and empties the date.
    EXPECT_EQ(grid->ColCount(), 8);
    EXPECT_EQ(data->Maximo(), QDate(2012, 12, 31));
    data->SetTexto(QStringLiteral("10/05/2012"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_molestia_pj"));
    chk->click();
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(data->Vazia());
    EXPECT_EQ(grid->ColCount(), 7);
    // The first page is destroyed before the second declaration is built, so it does not outlive
    // the one it was opened on.
    m_form.reset();

    TZorv& pf = DeclaracaoCpf();
    Abre(pf, 1);
    EXPECT_FALSE(C<QCheckBox>("chkMolestia")->isVisibleTo(m_form.get()));
    EXPECT_FALSE(C<TZorvDateEdit>("cmbDataMolestia")->isVisibleTo(m_form.get()));
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_declarante_pf"));
}

TEST_F(FormRra, NaturezaInvalidaBloqueiaComFocoEValidacao) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    Clica("btnPrimeiroBeneficiarioAtivo");
    ASSERT_EQ(Contador(), "1/2");
    const QString rejeitada =
        TErro::FormataMensagem(Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida, QStringLiteral("AB"));
    // Typed: the edit refuses it when the button takes the focus, and nothing moves.
    auto* natureza = C<QLineEdit>("edtNaturezaRra");
    // Digita is not used here: the edit has to keep the focus with its text uncommitted, so that
    // the click on the button is what commits it.
    natureza->setFocus();
    natureza->selectAll();
    digita(natureza, QStringLiteral("AB"));
    hooks().reset();
    Clica("btnProximoBeneficiarioAtivo");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text, rejeitada);
    EXPECT_EQ(hooks().messages.first().caption, "Erro");
    EXPECT_EQ(natureza->text(), "AB");
    EXPECT_EQ(QApplication::focusWidget(), natureza);
    EXPECT_EQ(Contador(), "1/2");

    // Clicked again: the value kept the refused text, and the page's own check
    // stops the move and keeps the declaration frame on the page.
    hooks().reset();
    Clica("btnProximoBeneficiarioAtivo");
    ASSERT_EQ(hooks().messages.size(), 1);
    // The argument is empty this time, while the edit's own message quoted AB. That tells the
    // page's check from the edit's.
    EXPECT_EQ(hooks().messages.first().text,
              TErro::FormataMensagem(Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida, QString()));
    EXPECT_FALSE(m_form->ValidacaoOk());
    EXPECT_EQ(QApplication::focusWidget(), natureza);
    EXPECT_EQ(Contador(), "1/2");
    EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from rra_item where natureza = 'AB'")).toInt(), 0);
}

TEST_F(FormRra, EnterAvancaEShiftEnterVolta) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    auto* nome = C<QWidget>("edtNomeBeneficiario");
    nome->setFocus();
    // The page is on its blank item, so this also shows that an empty required field does not hold
    // the focus while the user moves between fields.
    QTest::keyClick(nome, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("edtCpfBeneficiario"));
    auto* processo = C<QWidget>("edtNrProcesso");
    processo->setFocus();
    QTest::keyClick(processo, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), C<QWidget>("edtNaturezaRra"));
    // Going on from the nature returns to the process number, so the two steps are exact
    // opposites.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), processo);
}

// Enter in the illness box goes to the report date when it is open, else to
// the month grid; Enter in the date goes to the grid.
TEST_F(FormRra, EnterNaMolestiaENaDataSegue) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    Clica("btnPrimeiroBeneficiarioAtivo");
    auto* caixa = C<QCheckBox>("chkMolestia");
    // The date control passes the focus to an editor inside it, so the comparison needs that inner
    // widget and not the control.
    QWidget* data = C<TZorvDateEdit>("cmbDataMolestia")->Editor();
    QWidget* grade = C<QWidget>("ZorvGridRra1");
    caixa->setFocus();
    EXPECT_EQ(Enter(), grade) << "no date without the illness";
    // The first Enter left the box, so it gets the focus again before it is ticked and Enter is
    // sent once more.
    caixa->setFocus();
    caixa->click();
    ASSERT_EQ(Enter(), data);
    // The keys are the digits alone, day, month and year. The Enter that follows commits the date
    // and moves to the grid, after which the illness flag is already in the table.
    QTest::keyClicks(data, QStringLiteral("10052012"));
    hooks().reset();
    EXPECT_EQ(Enter(), grade) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(Valor(z, QStringLiteral("select in_molestia from rra_item where rra_item_id = %1")
                           .arg(m_form->Item().GetId()))
                  .toString(),
              "S");
}

// Ticking the illness box adds its column: the month names stay at the left,
// every column fits, and each month row is tall enough for its text.
TEST_F(FormRra, MolestiaMantemOsMesesLegiveis) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    auto* grade = C<TZorvGridRra>("ZorvGridRra1");
    // The cursor in the last column, as after typing a month count.
    grade->setFocus();
    // A cursor at the far right is the case in which a new column could make the grid scroll
    // sideways. Column 0 at position 0 shows that it did not.
    grade->setCurrentIndex(grade->model()->index(5, grade->ColCount() - 1));
    C<QCheckBox>("chkMolestia")->click();
    Foco();
    ASSERT_EQ(grade->ColCount(), 8);
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_molestia_marcada"));
    EXPECT_EQ(grade->GetTextoCelula(0, 0), "Mês");
    EXPECT_EQ(grade->columnViewportPosition(0), 0) << "the month names are not scrolled aside";
    int largura = 0;
    for (int c = 0; c < grade->ColCount(); ++c)
        largura += grade->columnWidth(c);
    // The widths of all eight columns must fit the visible area. The heights below are added up
    // with the heading row included, though the minimum of the font height plus 2 applies from
    // January on.
    EXPECT_LE(largura, grade->viewport()->width());
    int altura = 0;
    for (int l = 0; l < grade->RowCount(); ++l) {
        altura += grade->rowHeight(l);
        if (l > 0) {
            EXPECT_GE(grade->rowHeight(l), grade->fontMetrics().height() + 2) << "row " << l;
        }
    }
    EXPECT_LE(altura, grade->viewport()->height());
}

// An item marked with serious illness (imported) shows its illness column to
// a person declarant too, who has neither the box nor the date.
TEST_F(FormRra, ItemComMolestiaMostraAColunaAoDeclarantePF) {
    TZorv& pf = DeclaracaoCpf();
    // The item is saved through the DAO because a CPF declarant's page has no box with which to
    // mark the illness. It is saved before Abre, so the page finds it when it opens.
    auto rra = TRraTipoFactory::CriaRraSemDeclaracao(1);
    rra->Beneficiario.AtribuiNi(niCompleto(kSoRra));
    rra->Beneficiario.Nome.SetTexto(QStringLiteral("DANIEL SO RRA"));
    rra->Natureza.SetTexto(QStringLiteral("APOSENTADORIA"));
    rra->InMolestia.SetTexto(QStringLiteral("S"));
    rra->Valores.GetMolestia(3).SetValor(300 * R);
    TwkzRraDAO().IncluiAtualiza(*rra);
    Abre(pf, 1);
    Clica("btnPrimeiroBeneficiarioAtivo");
    ASSERT_EQ(m_form->Item().InMolestia.GetTexto(), "S");
    EXPECT_FALSE(C<QCheckBox>("chkMolestia")->isVisibleTo(m_form.get()));
    auto* grade = C<TZorvGridRra>("ZorvGridRra1");
    EXPECT_EQ(grade->ColCount(), 8);
    // The illness takes column 2 and moves the later columns one to the right, so the month count
    // goes from column 6 to 7. The heading breaks its line at the carriage return.
    EXPECT_EQ(grade->GetTextoCelula(2, 0), "Rend Isento\rMoléstia Grave");
    // Row 3 is March, the month filled above; the cell shows two decimals and a comma.
    EXPECT_EQ(grade->GetTextoCelula(2, 3), "300,00");
}

// The beneficiary is a person: his number takes 11 digits, typed or pasted;
// the lawyer's still takes a CNPJ's 14.
TEST_F(FormRra, CpfDoBeneficiarioTemOnzeDigitos) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 1);
    auto* cpf = C<TZorvEditNi>("edtCpfBeneficiario");
    cpf->setFocus();
    // Fifteen digits are typed and the first eleven stay. Pasting differs: a number that is too
    // long is refused whole, not cut, and the old text remains even though it was selected.
    digita(cpf, QStringLiteral("123456789012345"));
    EXPECT_EQ(cpf->text(), "12345678901");
    cpf->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("98765432100999"));
    cpf->Cola();
    EXPECT_EQ(cpf->text(), "12345678901") << "a longer number is not pasted";
    QApplication::clipboard()->setText(QStringLiteral("52998224725"));
    // The text is not selected again before this paste, so the refused one has to leave it
    // replaceable.
    cpf->Cola();
    EXPECT_EQ(cpf->text(), "52998224725");
    auto* advogado = C<TZorvEditNi>("edtNIAdvogado");
    advogado->setFocus();
    // Again fifteen digits, of which the lawyer's edit keeps fourteen.
    digita(advogado, QStringLiteral("555666770001834"));
    EXPECT_EQ(advogado->text(), "55566677000183");
}

// The name the CPF brings is selected on entering its edit, by Enter or by
// Tab, so the name typed next replaces it.
TEST_F(FormRra, NomeTrazidoPeloCpfSelecionado) {
    TZorv& z = DeclaracaoCnpj();
    for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(int(tecla));
        Abre(z, 2);
        auto* cpf = C<QLineEdit>("edtCpfBeneficiario");
        cpf->setFocus();
        QTest::keyClicks(cpf, niCompleto(QStringLiteral("100000002")));
        QTest::keyClick(cpf, tecla);
        auto* nome = C<QLineEdit>("edtNomeBeneficiario");
        // The selection is checked before typing: unselected, the stored name would stay and the
        // new one would be added to it.
        ASSERT_EQ(Foco(), nome);
        EXPECT_EQ(nome->selectedText(), "BRUNO PESSOA");
        QTest::keyClicks(nome, QStringLiteral("BRUNO P SILVA"));
        EXPECT_EQ(nome->text(), "BRUNO P SILVA");
        // The next round opens a fresh page on the same declaration and expects BRUNO PESSOA
        // again, so the name typed in this round must not have been stored.
        m_form.reset();
    }
}

// Every way out of the page: the tree beside it (the main form then asks the
// page), the leave check alone (a command, the close box) and the page's
// navigation. A complete item, its last month still in the cell's editor, is
// stored; an incomplete one, also one with month values only, is said once
// and keeps the focus on the field to fix.
TEST_F(FormRra, CadaSaidaDaPaginaGravaOuRecusa) {
    enum class Esperado { Grava, Recusa };
    struct Caso {
        const char* nome;
        std::function<void()> digita;
        Esperado esperado;
        // Run before and after the exit; the difference has to be 1 for Grava and 0 for Recusa.
        QString consulta; // counts the row the case stores
        // The message and the focus are left null for Grava, whose branch does not read them.
        const char* mensagem = nullptr;
        const char* foco = nullptr;
    };
    // Each setFocus commits the field before it. The number must be unknown to the declaration, or
    // its stored name would be filled in and the case without a name would be complete.
    auto identifica = [this](bool comNome) {
        auto* cpf = C<QLineEdit>("edtCpfBeneficiario");
        cpf->setFocus();
        digita(cpf, QStringLiteral("11144477735"));
        if (comNome) {
            C<QWidget>("edtNomeBeneficiario")->setFocus();
            digita(QApplication::focusWidget(), QStringLiteral("JOSE DO RRA"));
        }
        C<QWidget>("edtNaturezaRra")->setFocus();
        digita(QApplication::focusWidget(), QStringLiteral("SALARIOS ATRASADOS"));
        Foco();
    };
    const QString jose = QStringLiteral("select count(*) from rra_item where nr_pf_pj = '111444777'");
    const Caso casos[] = {
        {"completo",
         [&] {
             identifica(true);
             // The month count goes in first and the income last, so the income is still in the
             // cell's editor at the exit. The query asks for 1500 in January: a row stored without
             // that last value would not be counted.
             DigitaCelula(6, 1, QStringLiteral("2"));
             DigitaCelula(1, 1, QStringLiteral("1500,0"));
         },
         Esperado::Grava, jose + QStringLiteral(" and vl_rendime_jan = 1500")},
        {"sem nome", [&] { identifica(false); }, Esperado::Recusa, jose,
         "Nome deve ter no mínimo duas letras.", "edtNomeBeneficiario"},
        {"só valores",
         [&] {
             // The month count is typed too, because a month with income and no count brings a
             // warning of its own, and exactly one message is expected.
             DigitaCelula(1, 1, QStringLiteral("1500,0"));
             DigitaCelula(6, 1, QStringLiteral("1,0"));
         },
         Esperado::Recusa, QStringLiteral("select count(*) from rra_item"), "CPF não informado.",
         "edtCpfBeneficiario"},
    };
    for (const Caso& c : casos) {
        for (const char* saida : {"árvore", "verificação", "navegação"}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + saida);
            // Three cases by three exits make nine rounds, each on a new declaration. gtest has
            // already run SetUp once, so a round starts by undoing the previous state, and gtest's
            // own TearDown closes the last.
            TearDown();
            SetUp();
            TZorv& z = DeclaracaoComRra();
            Abre(z, 1, true);
            c.digita();
            const QString contador = Contador();
            const int antes = Valor(z, c.consulta).toInt();
            hooks().reset();
            bool ok = true;
            // Comparing with a std::string compares the characters; two plain pointers would
            // compare addresses.
            if (saida == std::string("árvore")) {
                // The click takes the focus from the page, and the check is then asked as the main
                // form would ask it. An incomplete item is seen at both moments but may be
                // reported once.
                QTest::mouseClick(m_arvore->viewport(), Qt::LeftButton);
                ok = m_form->ValidacaoOk();
            } else if (saida == std::string("verificação")) {
                ok = m_form->ValidacaoOk();
            } else {
                Clica("btnPrimeiroBeneficiarioAtivo");
                // The new item shows 3/3 beside two stored ones. Once it is stored, the first
                // button shows 1/3; a refusal leaves 3/3.
                ok = Contador() != contador;
            }
            Foco();
            EXPECT_EQ(Valor(z, c.consulta).toInt(), antes + (c.esperado == Esperado::Grava ? 1 : 0));
            EXPECT_EQ(ok, c.esperado != Esperado::Recusa);
            if (c.esperado == Esperado::Recusa) {
                EXPECT_EQ(Mensagens(), QStringList(QString::fromUtf8(c.mensagem)));
                EXPECT_EQ(QApplication::focusWidget(), C<QWidget>(c.foco));
                // What was typed is still there to complete.
                if (c.nome == std::string("só valores")) {
                    // The income was in a closed cell by then and has to survive the refusal in
                    // the item.
                    EXPECT_EQ(m_form->Item().Valores.GetRendimento(1).GetValor(), 1500 * R);
                }
            } else {
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
            }
        }
    }
}

TEST_F(FormRra, SoOCpfDigitadoRecusaMesmoSemAJanelaAtiva) {
    // A box up over the window, or no window manager to give the focus back:
    // the window is not the active one, its own focus still on the number.
    for (const bool ativa : {true, false}) {
        SCOPED_TRACE(ativa ? "ativa" : "inativa");
        TearDown();
        SetUp();
        TZorv& z = DeclaracaoComRra();
        Abre(z, 1, true);
        auto* cpf = C<QLineEdit>("edtCpfBeneficiario");
        cpf->setFocus();
        // The nature is missing as well, but the check stops at the first gap and reports the name
        // alone.
        digita(cpf, QStringLiteral("11144477735"));
        Foco();
        if (!ativa)
            QApplication::setActiveWindow(nullptr);
        hooks().reset();
        EXPECT_FALSE(m_form->ValidacaoOk());
        EXPECT_EQ(Mensagens(), QStringList(QStringLiteral("Nome deve ter no mínimo duas letras.")));
        // With no active window QApplication::focusWidget() is null, so the window is asked for
        // the focus that it remembers itself.
        EXPECT_EQ(m_janela->focusWidget(), C<QWidget>("edtNomeBeneficiario"));
        EXPECT_EQ(
            Valor(z, QStringLiteral("select count(*) from rra_item where nr_pf_pj = '111444777'")).toInt(),
            0);
    }
}

TEST_F(FormRra, AvisoDoMesUmaVezAoDeixarALinha) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z, 1);
    // Counts the messages by a fragment of their text, so other messages do not matter. Nothing is
    // cleared after the first reset below, so the expected numbers are running totals: 0, 1, 2, 2.
    auto avisos = [] {
        return Mensagens()
            .filter(QStringLiteral("preenchido sem a informação da quantidade de meses"))
            .size();
    };
    hooks().reset();
    // March: income and tax typed, no month count; nothing said while the row is typed.
    DigitaCelula(1, 3, QStringLiteral("100,0"));
    DigitaCelula(4, 3, QStringLiteral("10,0"));
    DigitaCelula(5, 3, QStringLiteral("1,0"));
    EXPECT_EQ(avisos(), 0) << Mensagens().join(u'|').toStdString();
    // Down to April: once.
    DigitaCelula(1, 4, QString());
    EXPECT_EQ(avisos(), 1) << Mensagens().join(u'|').toStdString();
    // April's income, then out of the grid with the edit still open: once more.
    DigitaCelula(1, 4, QStringLiteral("50,0"));
    // This leaves April's row and the grid at once. The total of 2 is one warning for March and
    // one for April, so March, still without its count, is not reported again.
    C<QWidget>("edtCpfBeneficiario")->setFocus();
    Foco();
    EXPECT_EQ(avisos(), 2) << Mensagens().join(u'|').toStdString();
    // A row with its month count says nothing.
    DigitaCelula(1, 5, QStringLiteral("70,0"));
    DigitaCelula(6, 5, QStringLiteral("1"));
    DigitaCelula(1, 6, QString());
    EXPECT_EQ(avisos(), 2) << Mensagens().join(u'|').toStdString();
}

// One name per number: a known number typed over a stored item's shows the
// name stored for it however the edit is committed, here by the leave check
// with the focus still in the number, so the item never stores another
// person's name for it (which would rename that person on every page).
TEST_F(FormRra, NumeroConhecidoMostraONomeGuardado) {
    // The base is the number without its check digits, as stored; the tipo column is 1 for a CPF
    // and 2 for a CNPJ.
    const struct {
        const char* numero;
        const char* nome;
        QString base;
        const char* tipo;
    } casos[] = {{"edtCpfBeneficiario", "edtNomeBeneficiario", QStringLiteral("100000002"), "1"},
                 {"edtNIAdvogado", "edtNomeAdvogado", QStringLiteral("223334440001"), "2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        TearDown();
        SetUp();
        TZorv& z = DeclaracaoComRra();
        const QString sqlNome =
            QStringLiteral("select nm_nm_empr from beneficiarios where in_pf_pj = '%1' and nr_pf_pj = '%2'")
                .arg(QString::fromLatin1(c.tipo), c.base);
        // The stored name is read before the page opens, so it can be compared with both the edit
        // and the table afterwards. An empty one would let those comparisons pass without proving
        // anything.
        const QString guardado = Valor(z, sqlNome).toString();
        ASSERT_FALSE(guardado.isEmpty());
        Abre(z, 1);
        // Daniel's item, with its CPF lawyer.
        m_form->Posiciona(Valor(z, QStringLiteral("select rra_item_id from rra_item where in_tipo_rra = 1 "
                                                  "and nr_pf_pj = '%1'")
                                       .arg(kSoRra))
                              .toString(),
                          QString());
        auto* numero = C<QLineEdit>(c.numero);
        numero->setFocus();
        numero->selectAll();
        // The number is typed over Daniel's or his lawyer's and the focus stays in the edit, so
        // ValidacaoOk alone has to commit it.
        digita(numero, niCompleto(c.base));
        hooks().reset();
        EXPECT_TRUE(m_form->ValidacaoOk()) << Mensagens().join(u'|').toStdString();
        EXPECT_EQ(C<QLineEdit>(c.nome)->text(), guardado);
        // The table still has the old name for this number: the name that stood beside the
        // replaced number was not written over it.
        EXPECT_EQ(Valor(z, sqlNome).toString(), guardado);
        // arg replaces both places marked %1. No RRA item of the fixture uses these numbers, so
        // the single row is the one just edited.
        EXPECT_EQ(Valor(z, QStringLiteral("select count(*) from rra_item where nr_pf_pj = '%1' or "
                                          "nr_advogado = '%1'")
                               .arg(c.base))
                      .toInt(),
                  1);
    }
}

// The law firm's masked CNPJ is read whole outside its edit.
TEST_F(FormRra, CnpjDoEscritorioCabeNaCaixa) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 2);
    m_form->Posiciona(
        Valor(z, QStringLiteral("select rra_item_id from rra_item where in_tipo_rra = 2")).toString(),
        QString());
    auto* cnpj = C<QLineEdit>("edtNIAdvogado");
    // The mask shows when the edit does not have the focus. Fourteen digits with two dots, a slash
    // and a hyphen make the 18 characters checked below.
    ASSERT_FALSE(cnpj->hasFocus());
    ASSERT_EQ(cnpj->text(), m_form->Item().Advogado.GetNiFormatado());
    ASSERT_EQ(cnpj->text().size(), 18);
    EXPECT_TRUE(cabeNaCaixa(cnpj, cnpj->text())) << cnpj->width();
    salvaTela(m_form.get(), QStringLiteral("TfrmRra_justica_advogado_cnpj"));
}

TEST_F(FormRra, PosicionarPelaPendenciaFocaOCampo) {
    TZorv& z = DeclaracaoComRra();
    Abre(z, 2);
    const QString id =
        Valor(z, QStringLiteral("select rra_item_id from rra_item where in_tipo_rra = 2")).toString();
    // The second argument names the field to focus: "valores" goes to the grid and "-1" to the
    // beneficiary's CPF. Moving to the stored item drops the blank one, so the counter shows 1/1.
    m_form->Posiciona(id, QStringLiteral("valores"));
    EXPECT_EQ(m_form->Item().Processo.GetTexto(), "0001234");
    EXPECT_EQ(Contador(), "1/1");
    EXPECT_TRUE(C<QWidget>("ZorvGridRra1")->hasFocus());
    m_form->Posiciona(id, QStringLiteral("-1"));
    EXPECT_TRUE(C<QWidget>("edtCpfBeneficiario")->hasFocus());
}

// ---- The RRA search ---------------------------------------------------------------

class PesquisaRra : public RraFixture {
protected:
    // One search: the criteria as typed, each with the number of its comparison rule, and the
    // names expected. The fields are copied one by one into TCriteriosPesquisaRra below.
    struct Caso {
        int modo;
        const char* cpf;
        int regraCpf;
        const char* nome;
        int regraNome;
        const char* niAdv;
        int regraNiAdv;
        QStringList nomes; // the beneficiaries found, in order
    };
};

TEST_F(PesquisaRra, CriteriosPorLinhas) {
    DeclaracaoComRra();
    Rra(1, QStringLiteral("123456001"), QStringLiteral("MARIA JOSE SILVA"), QStringLiteral("DIFERENCAS"),
        QString(), QString(), QString());
    Rra(1, QStringLiteral("123457001"), QStringLiteral("JOSE DA SILVA"), QStringLiteral("DIFERENCAS"),
        QString(), QString(), QString());
    // Eleven digits become the form 123.456.001-dd. The table holds the first nine, so the search
    // has to drop both the mask and the check digits before comparing.
    const QString cheio = niCompleto(QStringLiteral("123456001"));
    const QString mascarado =
        cheio.left(3) + u'.' + cheio.mid(3, 3) + u'.' + cheio.mid(6, 3) + u'-' + cheio.right(2);
    // The cases keep plain pointers to these bytes, so the array has to live as long as they do.
    const QByteArray mascara = mascarado.toLatin1();
    // The table gives each rule a near miss. The prefix 123.456 finds 123456001 and not 123457001;
    // "jose" under rule 1 finds the name that starts with it, whatever the case of the letters;
    // "JOSE SILVA" under rule 2 finds it inside a name, but not when split by DA. With no lawyer's
    // number, rule 3 finds the item whose lawyer has a CPF and rule 4 the one with a CNPJ. The
    // percent sign finds nothing, so it counts as plain text.
    const Caso casos[] = {
        {0, "", 0, "", 1, "", 0, {"DANIEL SO RRA", "ANA PESSOA", "MARIA JOSE SILVA", "JOSE DA SILVA"}},
        {1, "", 0, "", 1, "", 0, {"DANIEL SO RRA"}},
        {0, "123.456", 1, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {0, mascara.constData(), 1, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {0, mascara.constData(), 0, "", 1, "", 0, {"MARIA JOSE SILVA"}},
        {1, "", 0, "", 1, "", 4, {"DANIEL SO RRA"}},
        {0, "", 0, "", 1, "", 4, {}},
        {0, "", 0, "", 1, "", 3, {"DANIEL SO RRA"}},
        {0, "", 0, "JOSE SILVA", 2, "", 0, {"MARIA JOSE SILVA"}},
        {0, "", 0, "jose", 1, "", 0, {"JOSE DA SILVA"}},
        {0, "", 0, "ANA PESSOA", 0, "", 0, {"ANA PESSOA"}},
        {0, "", 0, "%", 2, "", 0, {}},
    };
    for (const Caso& c : casos) {
        TCriteriosPesquisaRra k;
        k.modo = c.modo;
        k.cpf = QString::fromLatin1(c.cpf);
        k.regraCpf = c.regraCpf;
        k.nome = QString::fromLatin1(c.nome);
        k.regraNome = c.regraNome;
        k.niAdvogado = QString::fromLatin1(c.niAdv);
        k.regraNiAdvogado = c.regraNiAdv;
        std::vector<TLinhaPesquisaRra> linhas;
        ASSERT_TRUE(TConsultaPesquisaRra::Executa(TConsultaPesquisaRra::Monta(k), linhas));
        QStringList nomes;
        for (const auto& l : linhas)
            nomes << l.nome;
        // The order is compared as well: the names come in the order in which the items were
        // saved, not alphabetically.
        EXPECT_EQ(nomes, c.nomes) << "modo " << c.modo << " cpf " << c.cpf << " nome " << c.nome << " adv "
                                  << c.regraNiAdv;
    }
    // A prefix with the full mask becomes the first nine digits.
    EXPECT_EQ(TConsultaPesquisaRra::LimpaNiPesquisa(mascarado), cheio.left(9));
    EXPECT_EQ(TConsultaPesquisaRra::LimpaNiPesquisa(QStringLiteral("123.456")), "123456");
}

TEST_F(PesquisaRra, JanelaPosicionaEFicaAberta) {
    DeclaracaoComRra();
    // The callback records each request to position the page, so the test needs no main form. The
    // first argument of the window selects the texts and the items of type 2.
    std::vector<std::tuple<QString, QString, int>> chamadas;
    TfrmPesquisarRra janela(true, [&](const QString& id, const QString& campo, Obj objeto) {
        chamadas.emplace_back(id, campo, NumeroObjeto(objeto));
    });
    janela.resize(900, 480);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), "Pesquisar beneficiário/processo/advogado/escritório de advocacias de "
                                    "rendimentos recebidos acumuladamente");
    EXPECT_EQ(controle<QLabel>(&janela, "Label1")->text(), "Processo");
    auto* posicionar = controle<TZorvButton>(&janela, "btnTbLocalizar");
    EXPECT_FALSE(posicionar->isEnabled());

    // An invalid complete CPF: its error, nothing runs.
    controle<QComboBox>(&janela, "cbbCPF")->setEditText(QStringLiteral("111.111.111-12"));
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().caption, "Erro");
    EXPECT_TRUE(janela.Linhas().empty());

    // Nothing found: message 297, "Posicionar" off.
    hooks().reset();
    // The CPF is emptied first, or its error would come up again before the name is searched.
    controle<QComboBox>(&janela, "cbbCPF")->setEditText(QString());
    controle<QComboBox>(&janela, "cbbNome")->setEditText(QStringLiteral("NINGUEM"));
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.first().text,
              "Nenhum registro encontrado para o critério de pesquisa informado.");
    EXPECT_EQ(hooks().messages.first().caption, "Aviso");
    EXPECT_FALSE(posicionar->isEnabled());

    // Clearing removes NINGUEM, and the search without criteria then lists the one type 2 item of
    // the fixture.
    controle<TZorvButton>(&janela, "btnlimpar")->click();
    controle<TZorvButton>(&janela, "btnTbExecutar")->click();
    ASSERT_EQ(janela.Linhas().size(), 1u);
    EXPECT_TRUE(posicionar->isEnabled());
    salvaTela(&janela, QStringLiteral("TfrmPesquisarRra_justica"));
    posicionar->click();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(std::get<0>(chamadas[0]), QString::number(janela.Linhas()[0].id));
    // The field "-1" is the one for which Posiciona focuses the beneficiary's CPF.
    EXPECT_EQ(std::get<1>(chamadas[0]), "-1");
    EXPECT_EQ(std::get<2>(chamadas[0]), 58);
    EXPECT_TRUE(janela.isVisible());

    // The callback is empty here, which is enough because just the texts are read and no button is
    // clicked.
    TfrmPesquisarRra declarante(false, {});
    EXPECT_EQ(controle<QLabel>(&declarante, "Label1")->text(), "Processo/Requerimento");
    EXPECT_EQ(declarante.windowTitle(), "Pesquisar beneficiário de rendimentos recebidos acumuladamente");
}

} // namespace
} // namespace zorv::test
