/*
 * Drives the remittance page through its real widgets against a database, checking both what the
 * page shows and what reaches TB_REMESSA and TB_VALOR_REMESSA. A test usually stores rows through
 * the DAOs, opens the form, acts by button, key or focus change, and then reads the recorded
 * messages, the focus and the tables. The form keeps a pointer to the fixture's declaration, so
 * the declaration is set up before the form opens and outlives it. Message boxes go to a shared
 * recorder whose list grows until reset, so tests clear it just before the step they judge. A
 * table of ways to leave the page is shared by the tests on pending payments and pending
 * beneficiaries, which expect each exit to store the row, refuse it or drop it silently.
 */
#include "editor/ui/TfrmRemessa.h"

#include "DeclaracaoTeste.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmPesquisarRemessa.h"
#include "editor/ui/TfrmRelFonteBeneficiario.h"
#include "model/CodecNi.h"
#include "model/TZorv.h"
#include "model/exterior/TwkzPais.h"
#include "model/exterior/TwkzRemessa.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "shell/TArvoreDeclaracao.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"

namespace zorv::test {
namespace {

using M = TModeloValoresRemessa;

// Fourteen digits make the declarant a company. The relation between payer and beneficiary is open
// to such a declarant, so tests that fill cbbRelFonteBeneficiario depend on this value; the first
// test swaps in an eleven-digit CPF to see the relation turned off.
const QString kCnpjDeclarante = QStringLiteral("11222333000181");

// Holds the declaration, the form under test and the helpers that act on it. The form is not
// opened in SetUp, because tests store rows first and the page reads them when it opens.
class RemessaForm : public DeclaracaoFixture {
protected:
    // The base fixture goes first, as the rest builds on what it prepares. The declaration gets a
    // CNPJ and the sports-event indicator set to 1, so income types 240 and 250 are on offer
    // unless a test sets it to 0.
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        hooks().reset();
        m_zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        m_zorv.AtualizaNaturezas();
        m_zorv.SetCodigoNaturezaRegistrandoErro(0);
        m_zorv.SetCopa(1);
        // The callback captures this fixture, and the setter is static, so the callback would
        // outlive the test if TearDown did not replace it with an empty one.
        TSaidaFoco::SetAoRecusar([this] { ++m_recusas; });
    }
    // The form is destroyed while the declaration and database it works with still exist, before
    // the base fixture takes its part down.
    void TearDown() override {
        m_form.reset();
        // DigitadoAposRecusaVaiParaACelula installs a hook object that is local to its body and
        // gone by now. Putting the shared recorder back keeps later messages from reaching a dead
        // object.
        installUiHooks(&hooks());
        TSaidaFoco::SetAoRecusar({});
        DeclaracaoFixture::TearDown();
    }
    // Stores a beneficiary through the DAO, so none of the page's checks or focus rules take part.
    // The returned key is what tests compare with IdAtual() and use in their queries. Both NIF
    // exemption flags are "N", which makes the given NIF the row's identification.
    qint32 Grava(const char* tipo, const char* pais, const char* nif, const char* nome) {
        TwkzRemessa r;
        r.SetInTipoBeneficiario(QString::fromLatin1(tipo));
        r.SetCdPais(QString::fromLatin1(pais));
        r.SetNif(QString::fromLatin1(nif));
        r.SetInBenefDispensaNif(QStringLiteral("N"));
        r.SetInPaisDispensaNif(QStringLiteral("N"));
        // A company (type "2") needs a relation code to pass the page's checks, so it gets 500;
        // for another type the field stays empty. Without it, leaving a stored company after an
        // edit could be refused for a reason the test is not about.
        r.SetCdRelFonteBeneficiario(QString::fromLatin1(*tipo == '2' ? "500" : ""));
        r.Nome.SetTextoRegistrandoErro(QString::fromLatin1(nome));
        r.SetLogradouro(QStringLiteral("MAIN STREET"));
        TwkzRemessaDAO dao;
        return dao.Inclui(r);
    }
    // Stores a payment under an existing beneficiary, again without the page. Amounts are text
    // with a decimal comma, as in "2000,5". The fixed date 15/05/2012 matters: two tests check
    // that row 0 still holds it after keys were typed into a new row.
    qint32 Pagamento(qint32 remessa, const char* valor, const char* irrf) {
        TwkzValorRemessa v;
        v.SetIdRemessa(remessa);
        v.SetData(QStringLiteral("15/05/2012"));
        v.SetCdRetencao(QStringLiteral("0422"));
        v.SetCdTipoRendimento(QStringLiteral("120"));
        v.SetCdFormaTributacao(QStringLiteral("10"));
        v.SetVlRendimentoPago(QString::fromLatin1(valor));
        v.SetVlIRRF(QString::fromLatin1(irrf));
        TwkzValorRemessaDAO dao;
        return dao.Inclui(v);
    }
    // Opens a fresh form that has read the tables as they are now, so rows must be stored before
    // this call. It comes up on a new, empty beneficiary placed after the stored ones. Pointers to
    // widgets or models of an earlier form are invalid afterwards.
    TfrmRemessa& Abre() {
        m_form = std::make_unique<TfrmRemessa>();
        m_form->resize(980, 800);
        // The declaration is handed over before show(), so the page has its data when it first
        // appears.
        m_form->SetZorv(&m_zorv);
        m_form->show();
        // Qt reports a focus widget just for the active window. Without this activation Foco()
        // could return null and the focus checks would mean nothing.
        QApplication::setActiveWindow(m_form.get());
        QApplication::processEvents();
        return *m_form;
    }
    // Looks up a control of the open form by object name, so it can be used after Abre() and until
    // m_form is reset.
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_form.get(), QString::fromLatin1(nome));
    }
    // click() fires the button without a mouse press, so the focus stays where it was, and it does
    // nothing on a disabled button. Tests about leaving a field use Clique instead, where the
    // mouse press takes part.
    void Clica(const char* botao) {
        C<TBotaoFerramenta>(botao)->click();
        QApplication::processEvents();
    }
    // Fills just the four fields that most checks turn on. The relation code is left out on
    // purpose for the case that expects it missing, so a company meant to be stored needs it set
    // separately. findData gives -1 for an unknown code, which would clear the combo instead of
    // failing here.
    void Preenche(const char* tipo, const char* pais, const char* nif, const char* nome) {
        auto* t = C<QComboBox>("cbbInTipoBeneficiario");
        t->setCurrentIndex(t->findData(QString::fromLatin1(tipo)));
        auto* p = C<QComboBox>("cbbCdPais");
        p->setCurrentIndex(p->findData(QString::fromLatin1(pais)));
        C<QLineEdit>("edtNIF")->setText(QString::fromLatin1(nif));
        C<QLineEdit>("edtNome")->setText(QString::fromLatin1(nome));
    }
    QString Contador() { return C<QLabel>("lblContador")->text(); }
    // The texts in the order they were shown, since the last hooks().reset(). Comparing the whole
    // list with one expected text also proves that no second message followed.
    QStringList Mensagens() {
        QStringList r;
        for (const auto& m : hooks().messages)
            r << m.text;
        return r;
    }
    // A result that is null or not a number reads as 0, so a zero count is best paired with
    // another check.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // The grid's open editor of that name (closed ones wait for their deletion).
    template <typename T> T* Editor(QTableView* grade, const char* nome) {
        // A delegate's closed editor is removed by deleteLater, which a plain processEvents() at
        // the same loop level does not carry out. Sending the deferred deletions here keeps an old
        // editor of the same name from being found. Pointers from an earlier call may be dangling
        // after this, so tests fetch the editor again for each cell.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T* e : grade->findChildren<T*>(QString::fromLatin1(nome)))
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // The date picker's edit, where its keys go.
    QLineEdit* EditorData(QTableView* grade) {
        // Null when no date cell is in edit; callers assert on it before sending keys.
        auto* data = Editor<TZorvDateEdit>(grade, "wwDBDateTimePicker1");
        return data ? data->Editor() : nullptr;
    }

    // Focus moves may still be waiting in the event queue when a step returns, so the queue is run
    // before the focus is read. The result can be null while no window is active.
    QWidget* Foco() {
        QApplication::processEvents();
        return QApplication::focusWidget();
    }

    // Declared before m_form, so even without TearDown the form, which holds a pointer to it,
    // would be destroyed first.
    TZorv m_zorv;
    std::unique_ptr<TfrmRemessa> m_form;
    // Refusals told to the main form (its command is cancelled).
    int m_recusas = 0;
};

// The counter shows position and total with the new row included: an empty table gives "1/1", and
// three stored rows plus the new one give "4/4". Stepping back from there gives "3/3", as the
// untouched new row no longer counts.
TEST_F(RemessaForm, ContadorNovaLinhaERelacaoDoDeclarante) {
    Abre();
    EXPECT_EQ(Contador(), QStringLiteral("1/1"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-vazio"));
    // On a short screen no edit of the panel is squashed below the height it needs.
    m_form->resize(860, 520);
    QApplication::processEvents();
    for (QLineEdit* e : C<QWidget>("Panel3")->findChildren<QLineEdit*>())
        EXPECT_GE(e->height(), e->minimumSizeHint().height()) << e->objectName().toStdString();
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-baixa"));
    // Closed before the rows are stored, so the second Abre() reads them on opening.
    m_form.reset();
    Grava("2", "249", "A1", "ACME LTD");
    Grava("1", "105", "A2", "JOHN SMITH");
    const qint32 ultimo = Grava("2", "249", "A3", "GLOBAL TRADING CORP");
    Pagamento(ultimo, "1000", "150");
    Pagamento(ultimo, "2000,5", "300");
    Abre();
    EXPECT_EQ(Contador(), QStringLiteral("4/4"));
    EXPECT_EQ(m_form->Regras().GetEstado(), TRegrasRemessa::Estado::Insere);
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("0,00"));

    // A company of a CNPJ declarant picks its relation from the dialog.
    Clica("btnBbPrior");
    EXPECT_EQ(Contador(), QStringLiteral("3/3"));
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("GLOBAL TRADING CORP"));
    // The totals cover both stored payments: 1000 + 2000,5 shows as 3.000,50, and 150 + 300 as
    // 450,00.
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("3.000,50"));
    EXPECT_EQ(C<QLabel>("lblTotalIrrf")->text(), QStringLiteral("450,00"));
    EXPECT_TRUE(C<QToolButton>("btnRelFonteBeneficiario")->isEnabled());
    EXPECT_TRUE(C<QLabel>("lblTextoRelacao")->text().startsWith(QStringLiteral("Fonte pagadora é matriz")));
    EXPECT_EQ(m_form->Valores().rowCount(), 2);
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-preenchido"));
    // A long legal text keeps every line it wraps to, also on a short screen.
    C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("550"));
    m_form->resize(860, 520);
    QApplication::processEvents();
    auto* legal = C<QLabel>("lblTextoRelacao");
    // heightForWidth gives the height the wrapped text needs at the label's present width, so a
    // smaller height would mean cut lines. The check after it proves that the text really wrapped,
    // without which this one would pass on a single line.
    EXPECT_GE(legal->height(), legal->heightForWidth(legal->width()));
    EXPECT_GT(legal->height(), legal->fontMetrics().height()) << "wrapped over lines";
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-textolegal"));
    // Gives up the relation just typed, so the form closes with no change pending.
    Clica("btnBbDesfazer");

    // For a CPF declarant the relation stays off.
    m_form.reset();
    // The beneficiary shown next is the same stored company as before; just the declarant changed,
    // to an eleven-digit CPF. The disabled button therefore depends on the declarant and not on
    // the beneficiary's type.
    m_zorv.GetContribuinte().AtribuiNi(QStringLiteral("52998224725"));
    Abre();
    Clica("btnBbPrior");
    EXPECT_FALSE(C<QToolButton>("btnRelFonteBeneficiario")->isEnabled());
}

// Runs each check made before a beneficiary is stored, then a row that passes them. All cases
// share one open form, which works because a refused row is not stored and undo empties the panel
// again.
TEST_F(RemessaForm, ChecagensAntesDeGravar) {
    Abre();
    using F = CampoRemessa;
    // prepara must leave exactly one fault in the panel, since the loop expects a single message.
    // A company case about something else therefore sets a relation code too, or the missing
    // relation would be reported as well or instead.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        F foco;
    } casos[] = {
        {"NIF e motivo",
         [&] {
             Preenche("1", "249", "N1", "JOHN SMITH");
             C<QCheckBox>("CheckBox1")->setChecked(true);
         },
         QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento."), F::Nif},
        {"nem NIF nem motivo", [&] { Preenche("1", "249", "", "JOHN SMITH"); },
         QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento."), F::Nif},
        {"empresa sem relação", [&] { Preenche("2", "249", "N1", "ACME LTD"); },
         QStringLiteral("Informe a relação fonte pagadora/beneficiário"), F::Relacao},
        {"CNPJ inválido",
         [&] {
             Preenche("2", "249", "N1", "ACME LTD");
             C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
             // Differs from the valid 11222333000181 in its last two digits alone, so the length
             // is right and just the check digits fail. The CPF case does the same with
             // 52998224725 and 52998224700.
             C<QLineEdit>("edtNI")->setText(QStringLiteral("11222333000100"));
         },
         QStringLiteral("CNPJ inválido"), F::Ni},
        {"CPF inválido",
         [&] {
             Preenche("1", "249", "N1", "JOHN SMITH");
             C<QLineEdit>("edtNI")->setText(QStringLiteral("52998224700"));
         },
         QStringLiteral("CPF inválido"), F::Ni},
        {"sem nome de empresa",
         [&] {
             Preenche("2", "249", "N1", "");
             C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
         },
         QStringLiteral("Informe o nome empresarial"), F::Nome},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The undo comes before the recorder is cleared, so anything it might say about the
        // previous case is not counted against this one.
        Clica("btnBbDesfazer");
        hooks().reset();
        caso.prepara();
        EXPECT_FALSE(m_form->SalvaAlteracoes());
        EXPECT_EQ(Mensagens(), QStringList{caso.mensagem});
        // A refusal also puts the user in the field at fault, so the focus is compared with the
        // control the form itself names for that field.
        EXPECT_EQ(Foco(), m_form->ControleDoCampo(caso.foco));
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 0);
    }

    // An empty CNPJ is accepted; the key comes from the generator.
    Clica("btnBbDesfazer");
    hooks().reset();
    Preenche("2", "249", "N1", "ACME LTD");
    C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("510"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-relacao"));
    EXPECT_TRUE(m_form->SalvaAlteracoes()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_CD_REL_FONTE_BENEFICIARIO FROM TB_REMESSA")).toString(),
              QStringLiteral("510"));
    // GEN_ID with a step of 0 reads the generator without advancing it, so it still holds the key
    // just handed out. RDB$DATABASE serves as a table with a single row to select from.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_ID FROM TB_REMESSA")).toInt(),
              Valor(QStringLiteral("SELECT GEN_ID(GEN_TB_REMESSA, 0) FROM RDB$DATABASE")).toInt());
}

// Covers repeated beneficiaries, positioning by key and deletion on the same two rows. Only the
// second has a payment, and it is deleted last, so the final count of payments shows that they go
// with their owner.
TEST_F(RemessaForm, DuplicidadeExclusaoEPosicionamento) {
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    const qint32 b = Grava("2", "249", "B1", "BETA LTD");
    Pagamento(b, "10", "1");
    Abre();

    // A new row repeating a stored one is announced, then the stored one shown.
    Preenche("2", "249", "A1", "OUTRA");
    // The typed name "OUTRA" differs from the stored "ACME LTD", yet the row counts as repeated,
    // because type, country and NIF are what is compared. Saving returns false, and the page
    // leaves the new row for the stored one with key a.
    EXPECT_FALSE(m_form->SalvaAlteracoes());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Informação"));
    EXPECT_EQ(m_form->Regras().IdAtual(), a);
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("ACME LTD"));

    // A stored one changed to repeat another is refused and its NIF comes back.
    hooks().reset();
    // Beta was stored last, so this button lands on it. Changing its NIF to A1 makes it collide
    // with the first row; the page then stays on Beta, restores "B1" and uses the caption "Erro"
    // instead of "Informação".
    Clica("btnBbLast");
    C<QLineEdit>("edtNIF")->setText(QStringLiteral("A1"));
    EXPECT_FALSE(m_form->SalvaAlteracoes());
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF")});
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(C<QLineEdit>("edtNIF")->text(), QStringLiteral("B1"));

    // A pending issue with field code "0" focuses the street.
    Clica("btnBbDesfazer");
    // The key travels as text. The undo before this leaves nothing pending, so the move is not
    // held back by a refused row.
    m_form->Controlador().Posiciona(QString::number(a), QStringLiteral("6"), QStringLiteral("0"));
    QApplication::processEvents();
    EXPECT_EQ(m_form->Regras().IdAtual(), a);
    EXPECT_EQ(QApplication::focusWidget(), C<QLineEdit>("edtLogradouro"));
    // A key of 0 belongs to no stored row, so the request leaves the page on the beneficiary it
    // was showing.
    m_form->Controlador().Posiciona(QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("3"));
    EXPECT_EQ(m_form->Regras().IdAtual(), a);

    // Deleting: "No" keeps it; the last one goes with its payments and a new row starts.
    hooks().reset();
    // Answers are set before the click, because the question is asked and answered inside it. With
    // "No" both rows must still be there.
    hooks().answers = {UiHooks::ResultNo};
    Clica("btnBbDelete");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 2);
    hooks().answers = {UiHooks::ResultYes};
    Clica("btnBbDelete");
    // The first deletion removed row a, on which the page stood. Moving explicitly to b makes the
    // next deletion independent of where the page went after the first.
    m_form->Controlador().Posiciona(QString::number(b), QStringLiteral("6"), QStringLiteral("3"));
    hooks().answers = {UiHooks::ResultYes};
    Clica("btnBbDelete");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 0);
    EXPECT_EQ(m_form->Regras().GetEstado(), TRegrasRemessa::Estado::Insere);
    EXPECT_EQ(Contador(), QStringLiteral("1/1"));
}

// One payment for the check made before storing. The first character of tipoBenef decides whether
// the beneficiary counts as a company ('2'). coluna is compared when a refusal is expected, and
// has no meaning for a payment that passes.
struct CasoValor {
    const char* nome;
    const char* tipoBenef;
    const char* tipo;
    const char* forma;
    const char* valor;
    const char* irrf;
    const char* mensagem; // empty: stored
    int coluna;
};

// Tests the payment rules as plain functions, with no form open. Taxation forms 40 and 41 take an
// empty or zero IRRF but refuse 5, while form 10 refuses 0. An IRRF of 101 on an amount of 100 is
// refused with the amount's column, not the IRRF's, as the one to correct.
TEST_F(RemessaForm, ChecagensDosPagamentos) {
    const CasoValor casos[] = {
        {"forma 40 com IRRF vazio", "2", "120", "40", "100", "", "", 0},
        {"forma 40 com IRRF zero", "2", "120", "41", "100", "0", "", 0},
        {"forma 40 com IRRF", "2", "120", "40", "100", "5",
         "O IRRF não pode ser maior que zero para essa forma de tributação", M::ColIRRF},
        {"forma abaixo de 40 com IRRF zero", "2", "120", "10", "100", "0", "Valor de IRRF inválido",
         M::ColIRRF},
        {"IRRF acima do valor", "2", "120", "10", "100", "101", "O IRRF não pode ser maior que o valor pago",
         M::ColRendimentoPago},
        {"240 para empresa", "2", "240", "10", "100", "1",
         "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física",
         M::ColTipoRendimento},
        {"240 para pessoa", "1", "240", "10", "100", "1", "", 0},
        {"sem valor", "1", "120", "10", "", "1", "Valor rendimento pago inválido", M::ColRendimentoPago},
    };
    for (const CasoValor& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaValorRemessa l;
        l.Data = QDate(2012, 3, 1);
        l.CdRetencao = QStringLiteral("0422");
        l.CdTipoRendimento = QString::fromLatin1(c.tipo);
        l.CdFormaTributacao = QString::fromLatin1(c.forma);
        l.RendimentoPago = QString::fromLatin1(c.valor);
        l.IRRF = QString::fromLatin1(c.irrf);
        // The row is passed as something the check may change: a payment that passes with an empty
        // IRRF comes back with "0", as the block after the loop shows. Each case therefore builds
        // its own row.
        const auto recusa = M::VerificaAntesDeGravar(l, *c.tipoBenef == '2');
        if (!*c.mensagem) {
            EXPECT_FALSE(recusa.has_value()) << recusa->Mensagem.toStdString();
            continue;
        }
        // ASSERT rather than EXPECT, because the lines below read the refusal and there would be
        // none to read.
        ASSERT_TRUE(recusa.has_value());
        EXPECT_EQ(recusa->Mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->Coluna, c.coluna);
    }
    TLinhaValorRemessa l;
    l.Data = QDate(2012, 3, 1);
    l.CdRetencao = QStringLiteral("0422");
    l.CdTipoRendimento = QStringLiteral("120");
    l.CdFormaTributacao = QStringLiteral("40");
    l.RendimentoPago = QStringLiteral("100");
    EXPECT_FALSE(M::VerificaAntesDeGravar(l, false));
    EXPECT_EQ(l.IRRF, QStringLiteral("0")) << "stored with 0";

    int selecao = 0;
    // The first digit typed into an empty date guesses the rest. No day begins with 7, so "7" is
    // complete as 7 January and the selection starts at 3, the month in dd/mm/yyyy. "2" may still
    // become 20 to 29 and gives day 20, and "0" gives day 1, since day 0 does not exist.
    EXPECT_EQ(M::DataPorDigito(u'7', 2012, &selecao), QDate(2012, 1, 7));
    EXPECT_EQ(selecao, 3);
    EXPECT_EQ(M::DataPorDigito(u'2', 2012, &selecao), QDate(2012, 1, 20));
    EXPECT_EQ(M::DataPorDigito(u'0', 2012, &selecao), QDate(2012, 1, 1));
    // A character that is no digit yields an invalid date, which the caller has to test for before
    // using it.
    EXPECT_FALSE(M::DataPorDigito(u'x', 2012, &selecao).isValid());
    // The integer part holds eleven digits. The next digit is neither refused nor appended there
    // but opens the decimals, giving "12345678901,2". A second comma, on the line after, leaves
    // the text as it was.
    EXPECT_EQ(M::DigitaValor(QStringLiteral("12345678901"), u'2'), QStringLiteral("12345678901,2"));
    EXPECT_EQ(M::DigitaValor(QStringLiteral("1,5"), u','), QStringLiteral("1,5"));
    EXPECT_EQ(M::FormataValor(0), QStringLiteral("0,00"));
}

// Follows one payment from an empty new row to the table, then tries to spoil it. The delegate's
// setModelData is called directly for the refusals, which keeps the same editor open so another
// value can be tried in it.
TEST_F(RemessaForm, GradeDePagamentos) {
    const qint32 id = Grava("2", "249", "A1", "ACME LTD");
    Abre();
    Clica("btnBbPrior");
    auto* grade = C<QTableView>("grdValores");
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("0,00"));

    // A company is offered codes of kinds "J" and "A" only.
    Clica("SpeedButton9");
    ASSERT_EQ(m_form->Valores().GetEstado(), M::Estado::Insere);
    QApplication::processEvents();
    grade->setCurrentIndex(m_form->Valores().index(0, M::ColCdRetencao));
    grade->edit(grade->currentIndex());
    auto* codigos = Editor<QComboBox>(grade, "wwDBLookupCombo1");
    ASSERT_TRUE(codigos);
    EXPECT_GT(codigos->count(), 0);
    for (int i = 0; i < codigos->count(); ++i)
        EXPECT_NE(codigos->itemData(i).toString(), QString()) << "every code has its value";
    QApplication::processEvents();

    // The date editor: "7" into an empty date gives 07/01 with the month selected.
    grade->setCurrentIndex(m_form->Valores().index(0, M::ColData));
    grade->edit(grade->currentIndex());
    auto* data = EditorData(grade);
    ASSERT_TRUE(data);
    QTest::keyClick(data, Qt::Key_7);
    // The year comes from the declaration's calendar year, 2012, as nothing but the day was typed.
    EXPECT_EQ(data->text(), QStringLiteral("07/01/2012"));
    EXPECT_EQ(data->selectedText(), QStringLiteral("01"));

    // A refused taxation form is said, and the next valid payment is stored.
    auto& v = m_form->Valores();
    // The model is filled column by column so that just the taxation form is left to the editor,
    // and the row would be complete as soon as that is accepted.
    v.setData(v.index(0, M::ColData), QStringLiteral("07/01/2012"));
    v.setData(v.index(0, M::ColCdRetencao), QStringLiteral("0422"));
    v.setData(v.index(0, M::ColTipoRendimento), QStringLiteral("120"));
    v.setData(v.index(0, M::ColRendimentoPago), QStringLiteral("1000"));
    v.setData(v.index(0, M::ColIRRF), QStringLiteral("150"));
    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColFormaTributacao));
    grade->edit(grade->currentIndex());
    auto* forma = Editor<QComboBox>(grade, "wwDBLookupCombo3");
    ASSERT_TRUE(forma);
    forma->setEditText(QStringLiteral("4x"));
    grade->itemDelegate()->setModelData(forma, &v, grade->currentIndex());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Forma de tributação inválida")});
    // A refused text must not reach the row: after "4x" the cell is still empty, not half filled.
    EXPECT_TRUE(v.Linha(0).CdFormaTributacao.isEmpty());
    forma->setEditText(QStringLiteral("10"));
    grade->itemDelegate()->setModelData(forma, &v, grade->currentIndex());
    // A false result here does not mean failure. It stands for no refusal, as the next line finds
    // the payment in the table.
    EXPECT_FALSE(m_form->Regras().SalvaValor());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA WHERE TREM_ID = %1").arg(id)), 1);
    EXPECT_EQ(C<QLabel>("lblTotalRendimento")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(C<QLabel>("lblTotalIrrf")->text(), QStringLiteral("150,00"));

    // A date outside the year is refused by its editor.
    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColData));
    grade->edit(grade->currentIndex());
    // Fetched again because the earlier date editor was closed when the current cell moved; the
    // old pointer must not be used.
    data = EditorData(grade);
    ASSERT_TRUE(data);
    data->setText(QStringLiteral("01/01/2013"));
    grade->itemDelegate()->setModelData(data, &v, grade->currentIndex());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Data da remessa deve ser do ano-calendário.")});
    // The refused date leaves the earlier one in place, 7 January, which is also what the table
    // holds.
    EXPECT_EQ(v.Linha(0).Data, QDate(2012, 1, 7));
    // Refused, it stays until given up.
    m_form->IncluiValor();
    // Asking for another payment while this one is refused adds no row. After DesfazValor the same
    // request takes the count from 1 to 2.
    EXPECT_EQ(v.rowCount(), 1);
    m_form->DesfazValor();

    // An empty new row is dropped on leaving the grid.
    m_form->IncluiValor();
    EXPECT_EQ(v.rowCount(), 2);
    // Moving the focus out of the grid is what makes the page deal with the row in edit. Nothing
    // was typed in it, so it goes without a check and the stored payment remains.
    C<QLineEdit>("edtNome")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(v.rowCount(), 1);
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-pagamentos"));
}

// The income types 240 and 250 are offered, and taken when typed, only in a
// declaration with the sports-event indicator.
TEST_F(RemessaForm, Tipos240E250SoComIndicadorDaCopa) {
    // The beneficiary is a person because type 240 is refused for a company in any case. That
    // leaves the indicator as the one thing that decides the outcome.
    Grava("1", "249", "P1", "JOHN DOE");
    for (const int copa : {1, 0}) {
        SCOPED_TRACE(copa);
        // Set before the form opens, since the list of types offered is judged on that form. The
        // form is closed at the end of each round so that the next one starts with the other
        // value.
        m_zorv.SetCopa(quint8(copa));
        Abre();
        Clica("btnBbPrior");
        Clica("SpeedButton9");
        auto& v = m_form->Valores();
        ASSERT_EQ(v.GetEstado(), M::Estado::Insere);
        auto* grade = C<QTableView>("grdValores");
        grade->setCurrentIndex(v.index(0, M::ColTipoRendimento));
        grade->edit(grade->currentIndex());
        auto* tipos = Editor<QComboBox>(grade, "wwDBLookupCombo2");
        ASSERT_TRUE(tipos);
        // Type 120 is offered in both rounds, which shows that with the indicator at 0 the list is
        // narrowed and not empty.
        EXPECT_GE(tipos->findData(QStringLiteral("120")), 0);
        for (const char* tipo : {"240", "250"}) {
            EXPECT_EQ(tipos->findData(QString::fromLatin1(tipo)) >= 0, copa == 1) << tipo;
            hooks().reset();
            // Typing is tested apart from the list, because an editable combo accepts text that is
            // not among its items. With the indicator at 0 the typed code must be refused and the
            // cell stay empty.
            tipos->setEditText(QString::fromLatin1(tipo));
            grade->itemDelegate()->setModelData(tipos, &v, grade->currentIndex());
            if (copa) {
                EXPECT_TRUE(Mensagens().isEmpty()) << tipo;
                EXPECT_EQ(v.Linha(0).CdTipoRendimento, QString::fromLatin1(tipo));
            } else {
                EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Tipo de rendimento inválido")}) << tipo;
                EXPECT_TRUE(v.Linha(0).CdTipoRendimento.isEmpty()) << tipo;
            }
        }
        m_form.reset();
    }
}

// The dialog is tested alone. Cancelling keeps the code it was given, and a double click on a row
// accepts without a further button.
TEST_F(RemessaForm, DialogoDeRelacao) {
    TfrmRelFonteBeneficiario d;
    auto* grade = controle<QTableWidget>(&d, QStringLiteral("grdRelFonteBeneficiario"));
    ASSERT_TRUE(grade);
    ASSERT_EQ(grade->rowCount(), 9);
    EXPECT_EQ(grade->item(8, 0)->text(), QStringLiteral("900"));
    d.resize(640, 520);
    d.show();
    salvaTela(&d, QStringLiteral("TfrmRelFonteBeneficiario"));
    d.hide();
    d.Seleciona(QStringLiteral("530"));
    // exec() blocks in its own event loop, so what is to happen inside the dialog has to be
    // arranged beforehand. The same goes for the double click below.
    aoAbrirModal([](QWidget* w) { controle<QPushButton>(w, QStringLiteral("CancelBtn"))->click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_EQ(d.CodigoSelecionado(), QStringLiteral("530"));
    aoAbrirModal([grade](QWidget*) { Q_EMIT grade->cellDoubleClicked(2, 1); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
}

// Searches by different criteria, then sends the page to a result. The second name holds an
// apostrophe and an ampersand, so the search also has to cope with a quote inside the text it
// looks for.
TEST_F(RemessaForm, PesquisaPosicionaNoFormulario) {
    const QString cnpj = codecni::ComDigitosCnpj(QStringLiteral("112223330001"));
    Grava("2", "249", "AB-1", "ACME LTD");
    const qint32 b = Grava("2", "105", "XY-2", "O'HARA & SONS");
    Grava("1", "249", "AB-3", "JOHN SMITH");
    Abre();
    // An owner that fits on the test screen, away from its corner.
    m_form->resize(700, 500);
    m_form->move(50, 50);
    Clica("btnPesquisar");
    auto* pesquisa = m_form->findChild<TfrmPesquisarRemessa*>();
    ASSERT_TRUE(pesquisa);
    // Over the middle of its owner, not at the screen's corner.
    const QPoint meio = pesquisa->frameGeometry().center() - m_form->frameGeometry().center();
    // The two centres may differ by rounding when the sizes are odd, so a combined distance of two
    // pixels is allowed.
    EXPECT_LE(meio.manhattanLength(), 2) << meio.x() << "," << meio.y();
    auto* executar = controle<QPushButton>(pesquisa, QStringLiteral("btnTbExecutar"));
    auto* posicionar = controle<QPushButton>(pesquisa, QStringLiteral("btnTbLocalizar"));
    // There is nothing to go to before a search has found rows; the same button is checked again
    // after the search that finds none.
    EXPECT_FALSE(posicionar->isEnabled());
    executar->click();
    EXPECT_EQ(pesquisa->Linhas(), 3);
    pesquisa->resize(760, 480);
    salvaTela(pesquisa, QStringLiteral("TfrmPesquisarRemessa"));

    auto* tipo = controle<QComboBox>(pesquisa, QStringLiteral("cbbInTipoBeneficiario"));
    tipo->setCurrentIndex(2);
    // "AB" alone matches two of the rows, AB-1 and AB-3, one a company and the other a person. The
    // type chosen above is what brings the result down to one.
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNIF"))->setText(QStringLiteral("AB"));
    executar->click();
    EXPECT_EQ(pesquisa->Linhas(), 1);

    hooks().reset();
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNIF"))->setText(QStringLiteral("ZZ"));
    executar->click();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                               "Nenhum registro encontrado para o critério de pesquisa informado.")});
    EXPECT_FALSE(posicionar->isEnabled());

    // Clears the type and the NIF "ZZ" left by the earlier searches, which would otherwise still
    // limit the search by name.
    controle<QPushButton>(pesquisa, QStringLiteral("btnTbLimpar"))->click();
    controle<QLineEdit>(pesquisa, QStringLiteral("edtNome"))->setText(QStringLiteral("O'HARA"));
    executar->click();
    ASSERT_EQ(pesquisa->Linhas(), 1);
    // Going to a result may hide the search window or delete it. QPointer turns null on deletion,
    // so the last check is valid in both cases.
    QPointer<TfrmPesquisarRemessa> guarda(pesquisa);
    posicionar->click();
    QApplication::processEvents();
    EXPECT_EQ(m_form->Regras().IdAtual(), b);
    EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("O'HARA & SONS"));
    EXPECT_TRUE(!guarda || !guarda->isVisible());
}

// ---- every way out posts or refuses -----------------------------------------

// A real mouse click: a button that takes no focus must not hand it to a
// container of the page either.
void Clique(TfrmRemessa& f, const char* botao) {
    // Press and release are sent to the widget itself, so its focus policy applies as it does for
    // a user.
    QTest::mouseClick(controle<TBotaoFerramenta>(&f, QString::fromLatin1(botao)), Qt::LeftButton);
    QApplication::processEvents();
}

// Whether the page stands on a new row with nothing typed in it.
bool NovaLinhaVazia(TfrmRemessa& f) {
    // The name stands for the whole panel, which is enough here because both pending cases in
    // these tests type a name.
    return f.Regras().GetEstado() == TRegrasRemessa::Estado::Insere &&
           controle<QLineEdit>(&f, QStringLiteral("edtNome"))->text().isEmpty();
}

// The ways out of the page a pending row meets, and the beneficiary each
// ends on when it lets the user go (0: a new row).
struct Saida {
    const char* nome;
    // Performs the exit and tells whether it succeeded, judged by what the page shows afterwards
    // and not by the messages. outro is the key of the beneficiary to reach; exits that lead
    // elsewhere ignore it.
    std::function<bool(TfrmRemessa&, qint32 outro)> sai; // whether the user went where he asked
    // With both flags false, the payment test expects the page to stay on the beneficiary it was
    // on.
    bool vaiParaOutro;                                   // ends on `outro`
    bool novaLinha;                                      // ends on a new row
};

// The order counts: BeneficiarioPendenteEmCadaSaida picks entries 0, 3, 4 and 5 by index. A new
// exit belongs at the end, or those indexes have to be changed with it.
const Saida kSaidas[] = {
    {"SalvaAlteracoes", [](TfrmRemessa& f, qint32) { return f.SalvaAlteracoes(); }, false, false},
    {"próxima remessa",
     [](TfrmRemessa& f, qint32 outro) {
         Clique(f, "btnBbNext");
         return f.Regras().IdAtual() == outro;
     },
     true, false},
    {"última remessa",
     [](TfrmRemessa& f, qint32 outro) {
         Clique(f, "btnBbLast");
         return f.Regras().IdAtual() == outro;
     },
     true, false},
    {"inclui remessa",
     [](TfrmRemessa& f, qint32) {
         Clique(f, "btnBbAdd");
         return NovaLinhaVazia(f);
     },
     false, true},
    {"Posicionar da pesquisa",
     [](TfrmRemessa& f, qint32 outro) { return f.Posicionar(QString::number(outro), QStringLiteral("-1")); },
     true, false},
    {"pendência",
     [](TfrmRemessa& f, qint32 outro) {
         f.Controlador().Posiciona(QString::number(outro), QStringLiteral("8"), QStringLiteral("3"));
         return f.Regras().IdAtual() == outro;
     },
     true, false},
    {"outro campo da página",
     [](TfrmRemessa& f, qint32) {
         auto* nome = controle<QLineEdit>(&f, QStringLiteral("edtNome"));
         // The reason given is that of a mouse click, as when the user points at another field. A
         // refusal may give the focus back through events posted while the first pass runs, so two
         // passes are made before it is read.
         nome->setFocus(Qt::MouseFocusReason);
         QApplication::processEvents();
         QApplication::processEvents();
         return QApplication::focusWidget() == nome;
     },
     false, false},
};

// A payment typed in the grid, its IRRF still in the open cell editor.
TEST_F(RemessaForm, PagamentoPendenteEmCadaSaida) {
    // Completo must be stored, SemTipo lacks the income type and must be refused, and Intocado is
    // a new row nobody typed in, which must vanish without a message. Each is tried with every
    // entry of kSaidas.
    enum class Pagamento { Completo, SemTipo, Intocado };
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    // Stored after the first one, so from a both the next and the last beneficiary are b, and one
    // expected destination serves both exits.
    const qint32 b = Grava("2", "249", "B1", "BETA LTD");
    for (const Saida& saida : kSaidas) {
        for (const Pagamento caso : {Pagamento::Completo, Pagamento::SemTipo, Pagamento::Intocado}) {
            SCOPED_TRACE(std::string(saida.nome) + " / " + std::to_string(int(caso)));
            // The complete case stores a payment, which would upset the counts of the cases that
            // follow. The two beneficiaries stay, so a and b are valid all through.
            Executa({QStringLiteral("DELETE FROM TB_VALOR_REMESSA")});
            Abre();
            Clica("btnBbFirst");
            ASSERT_EQ(m_form->Regras().IdAtual(), a);
            Clica("SpeedButton9");
            auto& v = m_form->Valores();
            auto* grade = C<QTableView>("grdValores");
            ASSERT_EQ(v.LinhaEditada(), 0);
            if (caso != Pagamento::Intocado) {
                v.setData(v.index(0, M::ColData), QStringLiteral("10/03/2012"));
                v.setData(v.index(0, M::ColCdRetencao), QStringLiteral("0422"));
                if (caso == Pagamento::Completo)
                    v.setData(v.index(0, M::ColTipoRendimento), QStringLiteral("120"));
                v.setData(v.index(0, M::ColFormaTributacao), QStringLiteral("10"));
                v.setData(v.index(0, M::ColRendimentoPago), QStringLiteral("1000"));
                grade->setCurrentIndex(v.index(0, M::ColIRRF)); // opens its editor
                auto* irrf = Editor<QLineEdit>(grade, "edttvre_vl_irrf");
                ASSERT_TRUE(irrf);
                irrf->setFocus();
                // The text goes into the open editor and not into the model. Finding 150 in the
                // table later proves that the exit committed the editor before checking and
                // storing the row.
                irrf->setText(QStringLiteral("150"));
            }
            hooks().reset();
            const bool deixou = saida.sai(*m_form, b);
            QWidget* foco = Foco();
            const QString pagos =
                QStringLiteral(
                    "SELECT COUNT(*) FROM TB_VALOR_REMESSA WHERE TREM_ID = %1 AND TVRE_VL_IRRF = 150")
                    .arg(a);
            // 0 is the key of a beneficiary not stored yet, which is what IdAtual() gives on a new
            // row.
            const qint32 destino = saida.novaLinha ? 0 : saida.vaiParaOutro ? b : a;
            switch (caso) {
            case Pagamento::Completo:
                EXPECT_TRUE(deixou);
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
                EXPECT_EQ(Conta(pagos), 1);
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 1)
                    << "no other row";
                EXPECT_EQ(m_form->Regras().IdAtual(), destino);
                break;
            // The refusal comes after the editor's text was taken in: the row keeps the IRRF of
            // 150 although nothing was stored. The page stays on a, with the focus inside the grid
            // and the income type as the current column, so the user can fill what is missing.
            case Pagamento::SemTipo:
                EXPECT_EQ(Mensagens(),
                          QStringList{QStringLiteral("O tipo de rendimento deve ser informado")});
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 0);
                EXPECT_EQ(m_form->Regras().IdAtual(), a) << "nothing moved";
                EXPECT_EQ(v.LinhaEditada(), 0) << "the payment is still there";
                EXPECT_EQ(v.Linha(0).IRRF, QStringLiteral("150"));
                // The focus may be on the grid or on a cell editor inside it; both count as being
                // back at the payment.
                EXPECT_TRUE(foco == grade || grade->isAncestorOf(foco));
                EXPECT_EQ(grade->currentIndex().column(), int(M::ColTipoRendimento));
                EXPECT_FALSE(deixou);
                break;
            case Pagamento::Intocado:
                EXPECT_TRUE(deixou);
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
                EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 0);
                EXPECT_EQ(m_form->Regras().IdAtual(), destino);
                // The state shows that the empty row was really dropped and is not just absent
                // from the table.
                EXPECT_EQ(v.GetEstado(), M::Estado::Navega);
                break;
            }
            m_form.reset();
        }
    }
}

// A new beneficiary typed in the panel, with the focus in its first field.
TEST_F(RemessaForm, BeneficiarioPendenteEmCadaSaida) {
    // The same three situations for the beneficiary itself: complete, refused for want of a NIF,
    // and untouched. The two stored rows remain throughout, so a total of 3 means the new one was
    // stored and 2 that it was not.
    enum class Linha { Completa, SemNif, Intocada };
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    Grava("2", "249", "B1", "BETA LTD");
    // The page opens on the new row behind the stored ones, so first and previous replace next and
    // last here. Moving to another field is left out as well, since this list is about leaving the
    // beneficiary.
    const Saida saidas[] = {
        kSaidas[0],
        kSaidas[3],
        kSaidas[4],
        kSaidas[5],
        {"primeira remessa",
         [](TfrmRemessa& f, qint32 outro) {
             Clique(f, "btnBbFirst");
             return f.Regras().IdAtual() == outro;
         },
         true, false},
        {"remessa anterior",
         [](TfrmRemessa& f, qint32) {
             // Where the step back ends depends on whether the new row was stored first, so it is
             // enough that the page is no longer inserting.
             Clique(f, "btnBbPrior");
             return f.Regras().GetEstado() != TRegrasRemessa::Estado::Insere;
         },
         false, false},
        {"pesquisar",
         [](TfrmRemessa& f, qint32) {
             Clique(f, "btnPesquisar");
             auto* pesquisa = f.findChild<TfrmPesquisarRemessa*>();
             return pesquisa && pesquisa->isVisible();
         },
         false, false},
    };
    for (const Saida& saida : saidas) {
        for (const Linha caso : {Linha::Completa, Linha::SemNif, Linha::Intocada}) {
            SCOPED_TRACE(std::string(saida.nome) + " / " + std::to_string(int(caso)));
            // Removes the row a complete case stored. Left there, it would make the next one a
            // repeated type, country and NIF, and raise the totals.
            Executa({QStringLiteral("DELETE FROM TB_REMESSA WHERE TREM_NIF = 'NOVO'")});
            Abre();
            ASSERT_EQ(m_form->Regras().GetEstado(), TRegrasRemessa::Estado::Insere);
            if (caso != Linha::Intocada) {
                Preenche("2", "249", caso == Linha::Completa ? "NOVO" : "", "NOVA EMPRESA");
                C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
            }
            // The focus starts away from the NIF, so finding it on edtNIF after a refusal shows
            // that the page moved it there.
            C<QComboBox>("cbbInTipoBeneficiario")->setFocus();
            QApplication::processEvents();
            hooks().reset();
            const bool deixou = saida.sai(*m_form, a);
            QWidget* foco = Foco();
            // Closed after the exit was judged and the focus read, because closing it would move
            // the focus again.
            if (auto* pesquisa = m_form->findChild<TfrmPesquisarRemessa*>())
                pesquisa->close();
            const int total = Conta(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA"));
            switch (caso) {
            case Linha::Completa:
                EXPECT_TRUE(deixou);
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
                EXPECT_EQ(total, 3);
                // No CNPJ was typed, so the person or company indicator cannot come from the
                // number; it has to follow the beneficiary's type.
                EXPECT_EQ(
                    Valor(QStringLiteral("SELECT TREM_IN_PF_PJ FROM TB_REMESSA WHERE TREM_NIF = 'NOVO'"))
                        .toString(),
                    QStringLiteral("2"))
                    << "a company without CNPJ";
                break;
            case Linha::SemNif:
                EXPECT_EQ(Mensagens(), QStringList{QStringLiteral(
                                           "Informe o NIF ou selecione o motivo do não preenchimento.")});
                EXPECT_EQ(total, 2);
                EXPECT_EQ(m_form->Regras().GetEstado(), TRegrasRemessa::Estado::Insere) << "nothing moved";
                EXPECT_EQ(C<QLineEdit>("edtNome")->text(), QStringLiteral("NOVA EMPRESA"));
                EXPECT_EQ(foco, C<QLineEdit>("edtNIF"));
                EXPECT_FALSE(deixou);
                break;
            case Linha::Intocada:
                EXPECT_TRUE(deixou);
                EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
                EXPECT_EQ(total, 2);
                if (saida.vaiParaOutro) {
                    EXPECT_EQ(m_form->Regras().IdAtual(), a);
                }
                break;
            }
            m_form.reset();
        }
    }

    // A stored beneficiary changed and left by the toolbar is stored.
    Abre();
    Clica("btnBbFirst");
    // Changes a stored row rather than a new one. Nothing calls a save here: the move to the next
    // beneficiary has to store the street first.
    C<QLineEdit>("edtLogradouro")->setText(QStringLiteral("HIGH STREET"));
    Clica("btnBbNext");
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TREM_LOGRADOURO FROM TB_REMESSA WHERE TREM_ID = %1").arg(a)).toString(),
        QStringLiteral("HIGH STREET"));
}

// After moving to a beneficiary with a payment, the first "+" opens a new
// payment and what is typed goes into it, not into the stored one.
TEST_F(RemessaForm, PrimeiroMaisAposNavegarDigitaNaNovaLinha) {
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    Pagamento(a, "1000", "150");
    Abre();
    Clica("btnBbPrior");
    ASSERT_EQ(m_form->Regras().IdAtual(), a);
    Clica("SpeedButton9");
    auto& v = m_form->Valores();
    ASSERT_EQ(v.rowCount(), 2);
    // The key goes to whatever has the focus after "+", with no cell chosen and no editor opened
    // by the test. The stored payment is row 0 and the new one row 1, so a focus left on the old
    // row would show up as a changed date.
    QTest::keyClick(Foco(), Qt::Key_7);
    EXPECT_EQ(v.LinhaEditada(), 1);
    EXPECT_EQ(v.Linha(0).Data, QDate(2012, 5, 15)) << "the stored payment keeps its date";
    auto* data = EditorData(C<QTableView>("grdValores"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("07/01/2012"));
}

// A message box as the screen shows one: it takes the window's activation,
// which comes back only after the page has moved its focus.
class CaixaQueDesativa final : public HooksRepassados {
public:
    // Drops the activation before passing the message on, so the page's attempt to place the focus
    // happens while no window is active. The message still reaches the shared recorder, where
    // Mensagens() finds it.
    int showMessage(const QString& t, const QString& c, int f) override {
        QApplication::setActiveWindow(nullptr);
        return HooksRepassados::showMessage(t, c, f);
    }
};

// After a payment refused at its end, the cell the message names is in
// edit: the amount typed there goes into it and the payment is stored.
TEST_F(RemessaForm, DigitadoAposRecusaVaiParaACelula) {
    // The values follow the grid's columns, each ended with Enter. The empty fifth one skips the
    // amount, so the Enter after "150" completes the row and the check refuses it.
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    Abre();
    Clica("btnBbFirst");
    Clica("SpeedButton9");
    CaixaQueDesativa caixa;
    installUiHooks(&caixa);
    // The amount left empty.
    for (const char* t : {"7", "0422", "120", "10", "", "150"}) {
        digita(Foco(), QString::fromLatin1(t));
        QTest::keyClick(Foco(), Qt::Key_Return);
    }
    QApplication::processEvents();
    // Plays the part of the window manager, which makes the window active again once the box is
    // closed.
    QApplication::setActiveWindow(m_form.get());
    ASSERT_EQ(Mensagens(), QStringList{QStringLiteral("Valor rendimento pago inválido")});
    auto* grade = C<QTableView>("grdValores");
    EXPECT_EQ(grade->currentIndex().column(), int(M::ColRendimentoPago));
    digita(Foco(), QStringLiteral("2000,00"));
    // Two Enters: the first leaves the amount for the IRRF, which still holds 150, and the second
    // leaves the last column and stores the payment. The message count of 1 is the earlier
    // refusal, as the recorder was not cleared.
    QTest::keyClick(Foco(), Qt::Key_Return);
    QTest::keyClick(Foco(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Mensagens().size(), 1) << Mensagens().join(u'|').toStdString();
    const auto pagos = Linhas(
        QStringLiteral("SELECT TVRE_VL_RENDIMENTO_PAGO FROM TB_VALOR_REMESSA WHERE TREM_ID = %1").arg(a));
    ASSERT_EQ(pagos.size(), 1);
    EXPECT_EQ(pagos[0].value(0).toDouble(), 2000.0);
}

// The payments' columns as they are left: entering the grid shows node 601
// in the tree; an income type only a person may have is said when its column
// is left on a company's payment, the taxation form next; an income type
// taken away is said; the date is a picker whose calendar keeps to the year.
TEST_F(RemessaForm, ColunasDosPagamentos) {
    // The beneficiary is a company, so the income type 240 typed further down is one it may not
    // have.
    Grava("2", "249", "A1", "ACME LTD");
    TArvoreDeclaracao arvore;
    arvore.AtualizaArvore(m_zorv);
    arvore.SetmostraRemessa(true);
    Abre();
    m_form->SetArvore(&arvore);
    Clica("btnBbFirst");
    // The phone is the panel's last field, so Enter there leads into the grid, and that entry is
    // what selects the node in the tree.
    C<QLineEdit>("edtTelefone")->setFocus();
    QTest::keyClick(Foco(), Qt::Key_Return);
    auto* grade = C<QTableView>("grdValores");
    ASSERT_TRUE(grade->isAncestorOf(Foco())) << Mensagens().join(u'|').toStdString();
    ASSERT_TRUE(arvore.NoSelecionado());
    EXPECT_EQ(arvore.NoSelecionado()->Codigo, 601);

    hooks().reset();
    for (const char* t : {"7", "0422", "240"}) {
        digita(Foco(), QString::fromLatin1(t));
        QTest::keyClick(Foco(), Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral(
                  "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física")});
    // The refusal is also reported through the callback set in SetUp, once for the one message.
    EXPECT_EQ(m_recusas, 1);
    // The user is told but not held: the current cell moves on to the taxation form. The emptied
    // type further down behaves differently, and keeps the user in its column.
    EXPECT_EQ(grade->currentIndex().column(), int(M::ColFormaTributacao));
    EXPECT_TRUE(grade->isAncestorOf(Foco()));

    auto& v = m_form->Valores();
    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColTipoRendimento));
    QApplication::processEvents();
    auto* tipo = Editor<QComboBox>(grade, "wwDBLookupCombo2");
    ASSERT_TRUE(tipo);
    tipo->setFocus();
    tipo->lineEdit()->selectAll();
    QTest::keyClick(Foco(), Qt::Key_Backspace);
    QTest::keyClick(Foco(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Tipo de rendimento inválido")});
    // The old value is not put back; the cell is empty even though the empty text was refused.
    EXPECT_TRUE(v.Linha(0).CdTipoRendimento.isEmpty());
    EXPECT_EQ(grade->currentIndex().column(), int(M::ColTipoRendimento));

    hooks().reset();
    grade->setCurrentIndex(v.index(0, M::ColData));
    QApplication::processEvents();
    auto* data = Editor<TZorvDateEdit>(grade, "wwDBDateTimePicker1");
    ASSERT_TRUE(data);
    data->Editor()->setFocus();
    // Alt+Down is the keyboard way to open the calendar, so no click on the button is needed.
    QTest::keyClick(data->Editor(), Qt::Key_Down, Qt::AltModifier);

    ASSERT_TRUE(data->CalendarioAberto());
    EXPECT_EQ(data->Calendario()->minimumDate(), QDate(2012, 1, 1));
    EXPECT_EQ(data->Calendario()->maximumDate(), QDate(2012, 12, 31));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-calendario"));
    // Emits what the calendar sends when a day is chosen, which avoids having to find the day's
    // cell on the screen.
    Q_EMIT data->Calendario()->activated(QDate(2012, 2, 15));
    QApplication::processEvents();
    // The window active again once the calendar is gone (as a window manager gives it back).
    QApplication::setActiveWindow(m_form.get());
    EXPECT_FALSE(data->CalendarioAberto());
    // Choosing a day fills the editor; Enter then leaves the cell, after which the row holds 15
    // February.
    QTest::keyClick(Foco(), Qt::Key_Return);
    EXPECT_EQ(v.Linha(0).Data, QDate(2012, 2, 15));
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    // The form was given a pointer to the tree, which is a local of this test and dies before
    // TearDown runs. Closing the form here keeps it from outliving the tree.
    m_form.reset();
}

// A date in a payment's cell shows whole while typed, beside the calendar's
// button: its first digit is not scrolled out of sight.
TEST_F(RemessaForm, DataInteiraNaCelula) {
    Grava("2", "249", "A1", "ACME LTD");
    Abre();
    Clica("btnBbFirst");
    m_form->IncluiValor();
    QApplication::processEvents();
    auto& v = m_form->Valores();
    ASSERT_GE(v.LinhaEditada(), 0);
    auto* grade = C<QTableView>("grdValores");
    grade->setCurrentIndex(v.index(v.LinhaEditada(), M::ColData));
    grade->edit(grade->currentIndex());
    QApplication::processEvents();
    auto* data = Editor<TZorvDateEdit>(grade, "wwDBDateTimePicker1");
    ASSERT_TRUE(data);
    QLineEdit* e = data->Editor();
    e->setText(QStringLiteral("20/04/2012"));
    // The cursor at the end is the hardest case, as a line edit too narrow for its text scrolls to
    // keep the cursor in view.
    e->end(false);
    e->grab(); // the edit scrolls its text as it paints
    // Asks which character lies one pixel from the left edge. Position 0 means the first digit is
    // there; a higher one means the text was scrolled.
    EXPECT_EQ(e->cursorPositionAt(QPoint(1, e->height() / 2)), 0)
        << "the edit is " << e->width() << " px wide in a column of " << grade->columnWidth(M::ColData);
    m_form.reset();
}

// A company's CNPJ is shown with its mask once left and as digits while it
// is typed; the relation's button is in the Tab order, after the code.
TEST_F(RemessaForm, CnpjMascaradoEBotaoDaRelacaoNoTab) {
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    // Grava sets no CNPJ, so it is written straight to the table, before the form reads it. The
    // column holds twelve digits without the check digits; the page shows fourteen, having worked
    // out the final 61.
    Executa({QStringLiteral("UPDATE TB_REMESSA SET TREM_NI = '114447770001', TREM_IN_PF_PJ = '2' WHERE "
                            "TREM_ID = %1")
                 .arg(a)});
    Abre();
    Clica("btnBbFirst");
    auto* ni = C<QLineEdit>("edtNI");
    EXPECT_EQ(ni->text(), QStringLiteral("11.444.777/0001-61"));
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-cnpj"));
    C<QLineEdit>("cbbRelFonteBeneficiario")->setFocus();
    QTest::keyClick(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco(), C<QToolButton>("btnRelFonteBeneficiario"));
    QTest::keyClick(Foco(), Qt::Key_Tab);
    EXPECT_EQ(Foco(), ni);
    EXPECT_EQ(ni->text(), QStringLiteral("11444777000161"));
    QTest::keyClick(Foco(), Qt::Key_Tab);
    EXPECT_EQ(ni->text(), QStringLiteral("11.444.777/0001-61"));
    // Adding and removing the mask changes the text of the edit. That must not count as an edit by
    // the user, or passing through the field would leave a change pending.
    EXPECT_EQ(m_form->Regras().GetEstado(), TRegrasRemessa::Estado::Navega) << "showing it changed nothing";
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
}

// Every edit of the panel is as tall as its text needs, the NIF too.
TEST_F(RemessaForm, EditsDoPainelComAlturaInteira) {
    Abre();
    for (const char* nome : {"edtNIF", "edtNI", "edtNome", "edtLogradouro", "edtNumero", "edtComplemento",
                             "edtBairro", "edtCxdPostal", "edtCidade", "edtEstado", "edtTelefone"}) {
        auto* e = C<QLineEdit>(nome);
        // At the roomy size Abre() gives, the preferred height is asked for. The first test, on a
        // short screen, settles for the minimum one.
        EXPECT_GE(e->height(), e->sizeHint().height()) << nome;
        EXPECT_EQ(e->height(), C<QLineEdit>("edtNome")->height()) << nome;
    }
}

// Digits typed into a date overwrite it place by place; "/" moves on to the
// next part unless one has just begun.
TEST_F(RemessaForm, DataDigitadaPorCima) {
    // posicao is the cursor before the key and proxima after it. In "10/01/2012" a 5 at 1 replaces
    // the 0, and the cursor skips the "/" to 3. A 3 at 2 lands on the month's first place, giving
    // "15/31/2012": the text is not checked as a date here. At 10 the date is full and the digit
    // is dropped. A shorter text grows, so "1" and 5 give "15/".
    const struct {
        const char* texto;
        int posicao;
        char digito;
        const char* fica;
        int proxima;
    } casos[] = {
        {"10/01/2012", 1, '5', "15/01/2012", 3},
        {"15/01/2012", 3, '0', "15/01/2012", 4},
        {"15/01/2012", 2, '3', "15/31/2012", 4},
        {"15/01/2012", 9, '3', "15/01/2013", 10},
        {"15/01/2012", 10, '4', "15/01/2012", 10},
        {"15/01/201", 9, '3', "15/01/2013", 10},
        {"1", 1, '5', "15/", 3},
        {"15/01/2012", 1, '/', "15/01/2012", 3},
        {"15/01/2012", 4, '/', "15/01/2012", 6},
        {"15/01/2012", 3, '/', "15/01/2012", 3},
        {"15/01/2012", 7, '/', "15/01/2012", 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " @" + std::to_string(c.posicao));
        // Starts at a value no case expects, so a position that was left unset would fail the
        // check.
        int proxima = -1;
        EXPECT_EQ(
            M::SobrescreveData(QString::fromLatin1(c.texto), c.posicao, QLatin1Char(c.digito), &proxima),
            QString::fromLatin1(c.fica));
        EXPECT_EQ(proxima, c.proxima);
    }

    // In the grid: a new payment's date typed whole, then typed over.
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    Pagamento(a, "1000", "150");
    Abre();
    Clica("btnBbFirst");
    Clica("SpeedButton9");
    auto* grade = C<QTableView>("grdValores");
    // The first key opens the cell's editor; the others go to it.
    for (QChar c : QStringLiteral("15032012"))
        digita(Foco(), QString(c));
    auto* data = EditorData(grade);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("15/03/2012"));
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(m_form->Valores().Linha(1).Data, QDate(2012, 3, 15));
    // The payment stored by the helper is row 0, and keeps its own date while the new row 1 is
    // typed.
    EXPECT_EQ(m_form->Valores().Linha(0).Data, QDate(2012, 5, 15));

    grade->setFocus();
    grade->setCurrentIndex(m_form->Valores().index(1, M::ColData));
    grade->edit(grade->currentIndex());
    data = EditorData(grade);
    ASSERT_TRUE(data);
    data->selectAll();
    // With everything selected, the typed day and month replace theirs and the year stays 2012, so
    // the user need not type it again.
    QTest::keyClicks(data, QStringLiteral("20/06"));
    EXPECT_EQ(data->text(), QStringLiteral("20/06/2012"));
}

// Undoing a refused payment drops it without showing its message again.
TEST_F(RemessaForm, DesfazerPagamentoRecusadoSemRepetirAMensagem) {
    // Both the payment's own undo and the beneficiary's are tried, each on a freshly opened form.
    const qint32 a = Grava("2", "249", "A1", "ACME LTD");
    for (const char* botao : {"SpeedButton11", "btnBbDesfazer"}) {
        SCOPED_TRACE(botao);
        Abre();
        Clica("btnBbFirst");
        Clica("SpeedButton9");
        auto& v = m_form->Valores();
        v.setData(v.index(0, M::ColData), QStringLiteral("10/03/2012"));
        v.setData(v.index(0, M::ColCdRetencao), QStringLiteral("0422"));
        hooks().reset();
        // Leaving the grid for the name triggers the check, which refuses the payment and brings
        // the focus back. This is the state the undo starts from, so it is asserted before going
        // on.
        C<QLineEdit>("edtNome")->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(C<QTableView>("grdValores")->isAncestorOf(Foco()) ||
                    Foco() == C<QTableView>("grdValores"));
        ASSERT_EQ(Mensagens(), QStringList{QStringLiteral("O tipo de rendimento deve ser informado")});
        // Cleared after the expected refusal, so that a repeated message caused by the undo would
        // stand out.
        hooks().reset();
        Clica(botao);
        QApplication::processEvents();
        EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
        EXPECT_EQ(v.rowCount(), 0);
        EXPECT_EQ(v.GetEstado(), M::Estado::Navega);
        // Undoing the payment does not take the page away from its beneficiary, even with the
        // beneficiary's own undo button.
        EXPECT_EQ(m_form->Regras().IdAtual(), a);
        m_form.reset();
    }
}

// What each field of the panel takes from the keyboard and from a paste.
TEST_F(RemessaForm, FiltrosDeTeclas) {
    Abre();
    // edtNI, edtCxdPostal and edtTelefone keep digits alone. The NIF keeps letters too and does
    // not change their case, so "AB-12 x/9" becomes "AB12x9". The name keeps its apostrophe,
    // ampersand and spaces.
    const struct {
        const char* campo;
        const char* digitado;
        const char* fica;
    } casos[] = {
        {"edtNI", "529.982.247-25", "52998224725"},
        {"edtCxdPostal", "AB 12-3", "123"},
        {"edtTelefone", "+55 (11) 4", "55114"},
        {"edtNIF", "AB-12 x/9", "AB12x9"},
        {"edtNumero", "12/B", "12B"},
        {"edtNome", "O'HARA & SONS", "O'HARA & SONS"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        auto* e = C<QLineEdit>(caso.campo);
        e->clear();
        e->setFocus();
        digita(e, QString::fromLatin1(caso.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(caso.fica));
        e->clear();
        // A paste inserts the whole text at once and not key by key, so a filter that watches
        // single keys would miss it. The result has to be the same as when typed.
        QApplication::clipboard()->setText(QString::fromLatin1(caso.digitado));
        QTest::keySequence(e, QKeySequence::Paste);
        EXPECT_EQ(e->text(), QString::fromLatin1(caso.fica)) << "pasted";
        e->clear();
    }
}

// Enter walks the panel in its order, the phone hands over to the grid, and
// in the grid Enter goes column by column; the last stores the payment.
TEST_F(RemessaForm, EnterMoveDoPainelParaAGradeEPelasColunas) {
    Abre();
    auto* tipo = C<QComboBox>("cbbInTipoBeneficiario");
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("2")));
    auto* pais = C<QComboBox>("cbbCdPais");
    pais->setCurrentIndex(pais->findData(QStringLiteral("249")));
    // Set in advance, so the walk can pass through the relation field without typing. Without a
    // code the company would be refused on entering the grid.
    C<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("500"));
    tipo->setFocus();
    // Each entry names the field that Enter should reach and what to type there; an empty text
    // passes through without typing. The order is that of the page, starting after the
    // beneficiary's type, which has the focus before the loop.
    const struct {
        const char* campo;
        const char* digita;
    } ordem[] = {{"cbbCdPais", ""},
                 {"edtNIF", "NIF77"},
                 {"cbbRelFonteBeneficiario", ""},
                 {"edtNI", ""},
                 {"edtNome", "GLOBAL CORP"},
                 {"edtLogradouro", "MAIN STREET"},
                 {"edtNumero", "12"},
                 {"edtComplemento", ""},
                 {"edtBairro", ""},
                 {"edtCxdPostal", "10001"},
                 {"edtCidade", "NEW YORK"},
                 {"edtEstado", "NY"},
                 {"edtTelefone", "5551234"}};
    for (const auto& passo : ordem) {
        QTest::keyClick(Foco(), Qt::Key_Return);
        // Stops at the first wrong field, since later keys would go into the wrong places. The
        // messages are printed because a refusal is a likely reason for the focus not moving.
        ASSERT_EQ(Foco(), C<QWidget>(passo.campo))
            << passo.campo << " " << Mensagens().join(u'|').toStdString();
        if (*passo.digita)
            digita(Foco(), QString::fromLatin1(passo.digita));
    }
    hooks().reset();
    QTest::keyClick(Foco(), Qt::Key_Return);
    auto* grade = C<QTableView>("grdValores");
    ASSERT_TRUE(Foco() == grade || grade->isAncestorOf(Foco())) << Mensagens().join(u'|').toStdString();
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    // Payments refer to their beneficiary by key, so the new one must be stored before the grid
    // can take a payment. Until then its key is 0.
    const qint32 id = m_form->Regras().IdAtual();
    ASSERT_GT(id, 0) << "entering the grid stored the beneficiary";
    EXPECT_EQ(grade->currentIndex(), m_form->Valores().index(0, M::ColData));

    // One text per column, in the order of the model's columns, so it has to grow with
    // M::NColunas. The "7" relies on the completed date, 07/01/2012.
    const char* celulas[] = {"7", "0422", "120", "10", "1000", "150"};
    for (int coluna = 0; coluna < M::NColunas; ++coluna) {
        SCOPED_TRACE(coluna);
        EXPECT_EQ(grade->currentIndex().column(), coluna);
        if (coluna == M::ColCdRetencao) {
            // A code not in the list is said and Enter stays on it.
            digita(Foco(), QStringLiteral("9999"));
            QTest::keyClick(Foco(), Qt::Key_Return);
            EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Código de receita inválido")});
            EXPECT_EQ(grade->currentIndex().column(), coluna);
            // Cleared after the expected refusal, so the check after the loop covers the valid
            // values. The 0422 typed next takes the place of the refused 9999.
            hooks().reset();
        }
        digita(Foco(), QString::fromLatin1(celulas[coluna]));
        QTest::keyClick(Foco(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(u'|').toStdString();
    const auto pagos = Linhas(QStringLiteral("SELECT TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
                                             "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF FROM TB_VALOR_REMESSA "
                                             "WHERE TREM_ID = %1")
                                  .arg(id));
    ASSERT_EQ(pagos.size(), 1);
    EXPECT_EQ(pagos[0].value(0).toString(), QStringLiteral("07/01/2012"));
    // Trimmed so that any padding of the stored code does not count.
    EXPECT_EQ(pagos[0].value(1).toString().trimmed(), QStringLiteral("0422"));
    EXPECT_EQ(pagos[0].value(2).toInt(), 120);
    EXPECT_EQ(pagos[0].value(3).toDouble(), 1000.0);
    EXPECT_EQ(pagos[0].value(4).toDouble(), 150.0);
    EXPECT_EQ(grade->currentIndex(), m_form->Valores().index(1, M::ColData)) << "on to a new payment";
    salvaTela(m_form.get(), QStringLiteral("TfrmRemessa-teclado"));

    // The new payment nothing was typed into goes without a word.
    EXPECT_TRUE(m_form->SalvaAlteracoes());
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(m_form->Valores().rowCount(), 1);
}

} // namespace
} // namespace zorv::test
