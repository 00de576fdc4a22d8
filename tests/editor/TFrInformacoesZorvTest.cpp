// The declarant information page driven through its named controls, over a
// real catalogue (two recorded responsible persons) and declaration database.

#include "editor/ui/TFrInformacoesZorv.h"

#include <optional>

#include "support/CatalogoListaFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "widgets/PaletaEditor.h"
#include "editor/ui/TFrDeclaracao.h"
#include "widgets/TSaidaFoco.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TErro.h"
#include "model/TFabricaColecoes.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "widgets/TZorvEdit.h"
#include "support/ConsultaDeTeste.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

constexpr qint64 R = 10000; // one real in ten-thousandths
// Fourteen digits, check digits included; gravada tells a company from a person by this length.
// The catalogue and declaration rows keep shorter bases without the two check digits.
const QString kCnpj = QStringLiteral("11222333000181");
// Eleven digits, shown by the page as 111.444.777-35. The first test also types it as the
// responsible person's CPF, so that declarant and responsible person are the same.
const QString kCpf = QStringLiteral("11144477735");

// The annex pages record what the information page asks of them.
class RraFalsoInformacoes final : public QWidget, public IFormRra {
public:
    // The list belongs to the fixture and is held by reference, so it has to outlive the page.
    RraFalsoInformacoes(QWidget* pai, quint8 tipo, QStringList& chamadas)
        : QWidget(pai), m_tipo(tipo), m_chamadas(chamadas) {}
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv*, quint8) override {}
    void Mostra() override {}
    void Posiciona(const QString&, const QString&) override {}
    bool ValidacaoOk() override { return true; }
    // Tags the call with the page's type, so a reload of the page built with type 1 is logged as
    // "Rra1.Recarrega" and the order between pages can be compared.
    void Recarrega() override { m_chamadas << QStringLiteral("Rra%1.Recarrega").arg(m_tipo); }

private:
    quint8 m_tipo;
    QStringList& m_chamadas;
};

// Plays the shipment page and its controller in one object, so a call made through Controlador()
// lands in the same log as one made on the page.
class RemessaFalsaInformacoes final : public QWidget, public IFormRemessa, public IControladorRemessa {
public:
    RemessaFalsaInformacoes(QWidget* pai, QStringList& chamadas) : QWidget(pai), m_chamadas(chamadas) {}
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void FocaTipoBeneficiario() override {}
    void FocaNi() override {}
    void atualizaFormExterno() override { m_chamadas << QStringLiteral("Remessa.atualizaFormExterno"); }
    IControladorRemessa& Controlador() override { return *this; }
    void Posiciona(const QString&, const QString&, const QString&) override {}
    void PosicionaFicha(int) override {}

private:
    QStringList& m_chamadas;
};

// Drives the page inside a real declaration frame. A test usually calls gravada to store a
// declaration, then abre to show it, then types through digitaCpf or digita and moves the focus
// with foca, because the page takes most input when a control or group is left. Results are read
// back from the model, the boxes, the recorded calls, the message hooks and the database files.
class PaginaInformacoes : public CatalogoListaFixture {
protected:
    void SetUp() override {
        CatalogoListaFixture::SetUp();
        // The services keep a pointer to m_fabrica, so the factory must live as long as they are
        // in use. The optional lets TearDown end that use at a chosen moment.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        // NR_PF holds the nine digits before the check digits: typing 52998224725 finds the row
        // 529982247. The fax has a number but no area code column, which is why a test expects it
        // to take the phone's.
        executaComandos(
            TServicoBancos::CaminhoCatalogo(),
            {QStringLiteral(
                 "insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, "
                 "ED_EMAIL) values ('529982247', 'MARIA RESPONSAVEL', '61', '33334444', '12', "
                 "'33335555', 'maria@empresa.com.br')"),
             QStringLiteral(
                 "insert into RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, "
                 "ED_EMAIL) values ('987654321', 'JOAO CONTADOR', '11', '55556666', '', "
                 "'55557777', 'joao@escritorio.com.br')")});
        // A company named "EMPRESA FALHA LTDA" cannot be stored: the store's failure path.
        executaComandos(TServicoBancos::CaminhoCatalogo(),
                        {QStringLiteral("alter table ZORVS add constraint CK_TESTE_FALHA check "
                                        "(NM_NM_EMPR is distinct from 'EMPRESA FALHA LTDA')")});
        // The handler is set on the class and not on an object, so one left by earlier code would
        // still be in force here; an empty one replaces it.
        TSaidaFoco::SetAoRecusar({});
    }
    void TearDown() override {
        // The frame goes first because it was given raw pointers to the declaration and the
        // collection. The database is closed after those are gone, and the services end before the
        // base fixture takes down what SetUp built first.
        m_frame.reset();
        m_colecao.reset();
        m_declaracoes.Limpa();
        TServicoBancos::EmUso().FechaBancoDeclaracao();
        m_usoServicos.reset();
        CatalogoListaFixture::TearDown();
    }

    // A declaration recorded in the catalogue with its own database file.
    TZorv& gravada(const QString& ni, const std::function<void(TZorv&)>& ajusta = {}) {
        TZorv& z = m_declaracoes.Nova(ni);
        // A company gets the nature with code 0 before it is stored; an eleven-digit person is
        // left without one.
        if (ni.size() == 14)
            z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(0));
        // Runs before the store, so whatever the caller sets here is part of the recorded row.
        if (ajusta)
            ajusta(z);
        // Replaces the collection of any former call, so a frame opened with that one must not
        // still be in use.
        m_colecao = std::make_unique<TColecaoZorv>();
        m_colecao->Inclui(z);
        m_colecao->Grava(z);
        // The key is filled by a successful store. EXPECT is used because ASSERT needs a function
        // returning void, and this one returns the declaration.
        EXPECT_FALSE(z.GetZorvDk().isEmpty());
        return z;
    }

    // Opens the declaration in the declaration frame, as the main form does.
    void abre(TZorv& z, TColecaoZorv* colecao) {
        // The frame asks these factories for its annex pages, so the fakes stand in for them and
        // log into m_chamadas. The frame gets the declaration and the collection before
        // Inicializa. A null collection opens a declaration that was not stored through gravada.
        TFabricasDeclaracao f;
        f.Rra = [this](QWidget* pai, quint8 tipo) {
            return std::make_unique<RraFalsoInformacoes>(pai, tipo, m_chamadas);
        };
        f.Remessa = [this](QWidget* pai) {
            return std::make_unique<RemessaFalsaInformacoes>(pai, m_chamadas);
        };
        // On a second call the new frame is built before the old one is destroyed. Control
        // pointers taken from the old frame are dead afterwards and must be looked up again.
        m_frame = std::make_unique<TFrDeclaracao>(f, nullptr);
        m_frame->resize(1000, 780);
        m_frame->SetZorv(&z);
        m_frame->SetColecaoZorv(colecao);
        m_frame->Inicializa({});
        m_frame->EscondeFichas();
        m_frame->show();
        m_frame->activateWindow();
        // Without an active window QApplication::focusWidget() returns null and the focus checks
        // mean nothing. A failure here leaves only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        // Drops the calls made while opening, so a test sees just those its own actions cause.
        m_chamadas.clear();
    }

    // Looks the control up by object name in the current frame each time, so nothing is cached
    // across calls to abre.
    template <typename T> T* c(const char* nome) {
        return controle<T>(m_frame.get(), QString::fromLatin1(nome));
    }
    TZorvLookupCombo* combo() { return c<TZorvLookupCombo>("DblcResponsavel"); }
    TZorvEdit* edit(const char* nome) { return c<TZorvEdit>(nome); }

    // Moves the focus as the Tab key would and then runs pending events, so that work the page
    // queued on leaving the former control is done before the test goes on.
    static void foca(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Counts a focused child too: in a combo or date control it is the inner line edit that may
    // hold the focus.
    static bool temFoco(QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }
    // Types a CPF into the responsible combo, replacing what it held.
    void digitaCpf(const QString& cpf) {
        // The text is typed but the combo is not left. Callers follow with foca on another control
        // to have the CPF looked up, or press Esc to undo it.
        foca(combo());
        combo()->lineEdit()->selectAll();
        digita(combo()->lineEdit(), cpf);
    }

    // Stores one beneficiary under 0561 with income in every month.
    void itemComDozeMeses(TZorv& z) {
        // The declaration should already be stored, since the item is written to its database. The
        // collection is set non-interactive so the store runs without the user.
        TColecaoZorvItem itens(z, z);
        itens.SetInterativo(false);
        TZorvItem i(&z, &z);
        i.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
        i.GetCodigoRetencao().Ano = z.GetAnoCalendario();
        i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
        // Nine digits, the CPF without its check digits.
        i.GetBeneficiario().AtribuiBase(QStringLiteral("300000001"));
        i.GetBeneficiario().Nome.SetTexto(QStringLiteral("FULANO DE TAL"));
        // Gives each month its own amount, so a wrong month shows up in a comparison. March gets 3
        // * 100 * 10000 = 3000000 in the model, which reads back from the database as 300.
        for (int m = 1; m <= 12; ++m)
            i.GetTributaveis().GetRendimento(m).SetValor(m * 100 * R);
        // Incluido proves that the item was new and did not change one already there.
        ASSERT_EQ(itens.Grava(i), TResultadoGravacao::Incluido);
    }
    // The income of every month of the stored item, in reais.
    QList<int> meses() const {
        // The file name is built from kCnpj and 2012, so this helper serves just the tests that
        // store that declaration.
        const QString arquivo =
            QDir(folders::dataFolder())
                .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
        const QList<QVariantList> linhas = linhasDoBanco(
            arquivo, QStringLiteral("select VL_RENDIME_JAN, VL_RENDIME_FEV, VL_RENDIME_MAR, VL_RENDIME_ABR, "
                                    "VL_RENDIME_MAI, VL_RENDIME_JUN, VL_RENDIME_JUL, VL_RENDIME_AGO, "
                                    "VL_RENDIME_SET, VL_RENDIME_OUT, VL_RENDIME_NOV, VL_RENDIME_DEZ "
                                    "from ZORV_ITENS"));
        // Stays empty unless there is exactly one item, so a lost or doubled row fails the
        // comparison with twelve values.
        QList<int> valores;
        if (linhas.size() == 1)
            for (const QVariant& v : linhas.first())
                valores << qRound(v.toDouble());
        return valores;
    }

    TFabricaColecoesBanco m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
    DeclaracoesDeTeste m_declaracoes;
    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TFrDeclaracao> m_frame;
    // The fake pages write here by reference. TearDown destroys the frame before this list goes
    // away.
    QStringList m_chamadas;
};

TEST_F(PaginaInformacoes, DeclaranteCpfResponsavelTemONomeCopiadoTravadoEEspelhado) {
    TZorv& z = gravada(kCpf);
    abre(z, m_colecao.get());
    // A person shows the notarial panel and hides the two that belong to companies.
    EXPECT_TRUE(c<QFrame>("pnlServicoNotarial")->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(c<QFrame>("pnlFC")->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(c<QWidget>("GbRespCnpj")->isVisibleTo(m_frame.get()));
    EXPECT_EQ(combo()->QuantidadeLinhas(), 2);
    EXPECT_TRUE(combo()->BotaoVisivel());

    // The declarant's own CPF as the responsible person: leaving the combo copies the declarant's
    // name and locks its box, which loses its focus policy and takes the read-only colour.
    digitaCpf(kCpf);
    foca(edit("DeDDD"));
    TResponsavel& r = z.GetResponsavel();
    EXPECT_EQ(r.GetNiFormatado(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(r.Nome.GetTexto(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(edit("DeNomeResp")->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_TRUE(edit("DeNomeResp")->isReadOnly());
    EXPECT_EQ(edit("DeNomeResp")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit("DeNomeResp")->palette().color(QPalette::Base), paleta::SomenteLeitura);
    salvaTela(m_frame.get(), QStringLiteral("TFrInformacoesZorv-cpf"));

    // The copy follows the declarant's name in two steps: the box changes with each key, while the
    // model is checked after the field is left.
    foca(edit("DeNome"));
    edit("DeNome")->selectAll();
    digita(edit("DeNome"), QStringLiteral("JOSE SOUZA"));
    EXPECT_EQ(edit("DeNomeResp")->text(), QStringLiteral("JOSE SOUZA")) << "mirrored while typing";
    foca(edit("DeDDD"));
    EXPECT_EQ(z.GetContribuinte().Nome.GetTexto(), QStringLiteral("JOSE SOUZA"));
    EXPECT_EQ(r.Nome.GetTexto(), QStringLiteral("JOSE SOUZA"));
    // Guards the call to last() below, which is not allowed on an empty list.
    ASSERT_FALSE(hooks().titles.isEmpty());
    // The caption keeps the program's name and version around the declarant.
    EXPECT_EQ(hooks().titles.last(), QStringLiteral("Zorv 2013 - 111.444.777-35 - JOSE SOUZA - Versão 1.3"));

    // Another responsible person unlocks the name.
    digitaCpf(QStringLiteral("52998224725"));
    foca(edit("DeDDD"));
    EXPECT_FALSE(edit("DeNomeResp")->isReadOnly());
    EXPECT_EQ(edit("DeNomeResp")->text(), QStringLiteral("MARIA RESPONSAVEL"));
    EXPECT_NE(edit("DeNomeResp")->palette().color(QPalette::Base), paleta::SomenteLeitura);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
}

TEST_F(PaginaInformacoes, RetificadoraAvisaPorAnoETipoEControlaORecibo) {
    struct Caso {
        QString ni;
        QString ano;
        quint16 codigo;
    };
    // 24 belongs to years this program cannot open; its rule is proven without the page.
    const Caso casos[] = {{kCnpj, QStringLiteral("2012"), 22}, {kCpf, QStringLiteral("2003"), 23}};
    // Each case gets a fresh declaration that is not stored and opens without a collection,
    // because the rule depends on the document and the year alone: 2012 for a company expects
    // message 22, 2003 for a person expects 23.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString() + " " + caso.ano.toStdString());
        TZorv& z = m_declaracoes.Nova(caso.ni, caso.ano);
        abre(z, nullptr);
        hooks().reset();
        auto* sim = c<QRadioButton>("RbSimRetificadora");
        auto* nao = c<QRadioButton>("RbNaoRetificadora");
        TZorvEdit* recibo = edit("DeNrRecibo");
        EXPECT_TRUE(nao->isChecked());
        EXPECT_FALSE(recibo->isEnabled());

        QTest::mouseClick(sim, Qt::LeftButton);
        // Stops the test here if no message came, since at(0) on an empty list would abort the
        // program.
        ASSERT_EQ(hooks().messages.size(), 1);
        EXPECT_EQ(hooks().messages.at(0).text,
                  TErro::FormataMensagem(caso.codigo, caso.codigo == 24 ? caso.ano : QString()));
        EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Aviso"));
        EXPECT_EQ(z.GetTipo(), QStringLiteral("R"));
        EXPECT_TRUE(recibo->isEnabled());

        // Going back to "no" must empty the receipt number in the box and in the model, so that an
        // original declaration does not carry one.
        recibo->setText(QStringLiteral("123"));
        QTest::mouseClick(nao, Qt::LeftButton);
        EXPECT_EQ(z.GetTipo(), QStringLiteral("O"));
        EXPECT_TRUE(recibo->text().isEmpty());
        EXPECT_TRUE(z.GetNrRecibo().GetTexto().isEmpty());
        EXPECT_FALSE(recibo->isEnabled());
        EXPECT_EQ(recibo->palette().color(QPalette::Base), paleta::SomenteLeitura);

        // Choosing "yes" again warns again, hence two messages since the reset, and the number
        // typed before does not come back.
        QTest::mouseClick(sim, Qt::LeftButton);
        EXPECT_TRUE(recibo->isEnabled());
        EXPECT_TRUE(recibo->text().isEmpty());
        EXPECT_EQ(hooks().messages.size(), 2);

        // A rectifying declaration opens without a warning.
        hooks().reset();
        // The declaration is now of type "R". This call destroys the former frame, so sim, nao and
        // recibo must not be used after it.
        abre(z, nullptr);
        EXPECT_TRUE(hooks().messages.isEmpty());
        EXPECT_TRUE(c<QRadioButton>("RbSimRetificadora")->isChecked());
        EXPECT_TRUE(edit("DeNrRecibo")->isEnabled());
    }
}

// Enter in either radio button of "Retificadora" moves on as Tab does, and
// Ctrl+B goes back as Shift+Tab does.
// Enter moves on from the rectifying buttons, the event type and the event
// date as Tab does; Ctrl+B goes back as Shift+Tab does.
TEST_F(PaginaInformacoes, EnterNosBotoesDaRetificadoraENoEventoSegue) {
    // The company serves the rectifying buttons. The person has a special situation so that the
    // event type and date are shown; the event type stays hidden for a company.
    TZorv& empresa = m_declaracoes.Nova(kCnpj, QStringLiteral("2012"));
    TZorv& pessoa = m_declaracoes.Nova(kCpf, QStringLiteral("2012"));
    pessoa.SetSituacaoEspecial(1);
    // Key_Enter with the keypad modifier is the numeric keypad's Enter, which Qt reports apart
    // from Key_Return. adiante says whether the key should move forward, as Tab does, or back.
    const struct {
        TZorv* zorv;
        const char* controle;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        bool adiante;
    } casos[] = {
        {&empresa, "RbSimRetificadora", Qt::Key_Return, Qt::NoModifier, true},
        {&empresa, "RbNaoRetificadora", Qt::Key_Enter, Qt::KeypadModifier, true},
        {&empresa, "RbNaoRetificadora", Qt::Key_B, Qt::ControlModifier, false},
        {&pessoa, "CbTipoEvento", Qt::Key_Return, Qt::NoModifier, true},
        {&pessoa, "CbTipoEvento", Qt::Key_B, Qt::ControlModifier, false},
        {&pessoa, "EdDataEvento", Qt::Key_Return, Qt::NoModifier, true},
        {&pessoa, "EdDataEvento", Qt::Key_Enter, Qt::KeypadModifier, true},
        {&pessoa, "EdDataEvento", Qt::Key_B, Qt::ControlModifier, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.controle);
        abre(*caso.zorv, nullptr);
        QWidget* campo = c<QWidget>(caso.controle);
        // The date control is made of parts; focus and keys go to its inner editor.
        if (auto* data = qobject_cast<TZorvDateEdit*>(campo))
            campo = data->Editor();
        ASSERT_TRUE(campo->isVisible());
        // Where Tab or Shift+Tab goes from the control.
        campo->setFocus(Qt::TabFocusReason);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. The real
        // tab order is measured here, so the test needs no list of neighbours.
        QTest::keyClick(campo, caso.adiante ? Qt::Key_Tab : Qt::Key_Backtab,
                        caso.adiante ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* esperado = QApplication::focusWidget();
        // If Tab left the focus where it was, a key that does nothing would pass the check below.
        ASSERT_NE(esperado, campo);
        campo->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QTest::keyClick(campo, caso.tecla, caso.mod);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), esperado)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        // The keys may move the focus but must not choose: the "yes" button stays unchecked and
        // the event type stays 0, even when the key was pressed on one of them.
        EXPECT_FALSE(c<QRadioButton>("RbSimRetificadora")->isChecked()) << "nothing chosen";
        EXPECT_EQ(caso.zorv->TipoEvento, 0);
        m_frame.reset();
    }
}

TEST_F(PaginaInformacoes, CpfDoResponsavelConhecidoDesconhecidoEApagado) {
    TZorv& z = gravada(kCnpj);
    abre(z, m_colecao.get());
    TResponsavel& r = z.GetResponsavel();
    // Seven values from the model, against six boxes in naTela: the fax's area code is kept in the
    // model but has no box of its own here.
    auto dados = [&] {
        return QStringList{
            r.Nome.GetTexto(),           r.Telefone.DDD.GetTexto(), r.Telefone.Numero.GetTexto(),
            r.Telefone.Ramal.GetTexto(), r.Fax.DDD.GetTexto(),      r.Fax.Numero.GetTexto(),
            r.Email.GetTexto()};
    };
    // Joins the six boxes with bars, so an empty page reads as five bars with nothing between
    // them.
    auto naTela = [&] {
        QStringList t;
        for (const char* n : {"DeNomeResp", "DeDDD", "DeTelefone", "DeRamal", "DeFax", "DeEmail"})
            t << edit(n)->text();
        return t.join(QLatin1Char('|'));
    };
    const QStringList vazios(7, QString());

    // Before any CPF the phone cannot be typed.
    QTest::mouseClick(edit("DeTelefone"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(temFoco(combo())) << "the focus went back to the CPF";

    // Leaving the combo fills the person from the catalogue. The model keeps bare digits such as
    // 33334444, while the boxes show them with their mask, 3333-4444.
    digitaCpf(QStringLiteral("52998224725"));
    foca(edit("DeNomeResp"));
    EXPECT_EQ(r.GetNiFormatado(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(dados(), (QStringList{"MARIA RESPONSAVEL", "61", "33334444", "12", "61", "33335555",
                                    "maria@empresa.com.br"}))
        << "the fax takes the phone's area code";
    EXPECT_EQ(naTela(), QStringLiteral("MARIA RESPONSAVEL|(61)|3333-4444|12|3333-5555|maria@empresa.com.br"));

    // A CPF absent from the catalogue is accepted but must not keep MARIA's data under another
    // person's number.
    digitaCpf(QStringLiteral("12345678909"));
    foca(edit("DeNomeResp"));
    EXPECT_EQ(r.GetNiFormatado(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(dados(), vazios) << "a CPF not in the list empties the other data";
    EXPECT_EQ(naTela(), QStringLiteral("|||||"));

    // Naming the new person and leaving the group stores it: the list shows it.
    digita(edit("DeNomeResp"), QStringLiteral("PEDRO ALVES"));
    foca(edit("DeNome"));
    EXPECT_EQ(combo()->QuantidadeLinhas(), 3);
    // Row 0 shows that the list follows the CPF and not the name or the order of storing:
    // 123456789 comes before 529982247 and 987654321, while PEDRO would come last by name.
    EXPECT_EQ(combo()->Procura(QStringLiteral("123.456.789-09")), 0);
    EXPECT_EQ(combo()->ValorDaLinha(0, 1), QStringLiteral("PEDRO ALVES"));

    digitaCpf(QStringLiteral("98765432100"));
    foca(edit("DeNomeResp"));
    EXPECT_EQ(r.Nome.GetTexto(), QStringLiteral("JOAO CONTADOR"));

    // Esc undoes the typing: the person's CPF comes back and leaving changes nothing.
    digitaCpf(QStringLiteral("111"));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("111"));
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("987.654.321-00"));
    foca(edit("DeNomeResp"));
    EXPECT_EQ(r.GetNiFormatado(), QStringLiteral("987.654.321-00"));
    EXPECT_EQ(r.Nome.GetTexto(), QStringLiteral("JOAO CONTADOR"));

    // Emptying the CPF clears the person at once.
    combo()->lineEdit()->selectAll();
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(r.GetNi().isEmpty());
    EXPECT_EQ(dados(), vazios);
    EXPECT_EQ(naTela(), QStringLiteral("|||||"));
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
}

// No responsible person stored yet: the CPF typed still shows whole.
TEST_F(PaginaInformacoes, CpfDoResponsavelCabeAntesDaPrimeiraGravacao) {
    TZorv& z = gravada(kCnpj);
    // Must come before abre, so that the page opens on an empty list; the assertion below confirms
    // it.
    executaComandos(TServicoBancos::CaminhoCatalogo(), {QStringLiteral("delete from RESPONSAVEIS")});
    abre(z, m_colecao.get());
    ASSERT_EQ(combo()->QuantidadeLinhas(), 0);
    digitaCpf(QStringLiteral("12345678909"));
    foca(edit("DeNomeResp"));
    QLineEdit* cpf = combo()->lineEdit();
    ASSERT_EQ(cpf->text(), QStringLiteral("123.456.789-09"));
    salvaTela(m_frame.get(), QStringLiteral("FrInformacoesZorv_sem_responsaveis"));
    // The width of the formatted text plus a margin of 6 pixels has to fit the editor, otherwise
    // digits would be cut off.
    EXPECT_LE(cpf->fontMetrics().horizontalAdvance(cpf->text()) + 6, cpf->width());
}

TEST_F(PaginaInformacoes, DataDoEventoForaDeDezembroPerguntaEExcluiOsMesesSeguintes) {
    // The special situation brings up the event date. It is set before the store so that the
    // recorded declaration has it too.
    TZorv& z = gravada(kCnpj, [](TZorv& d) {
        d.SetSituacaoEspecial(1);
        d.SetCopa(1);
    });
    itemComDozeMeses(z);
    const QList<int> todos = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200};
    ASSERT_EQ(meses(), todos);
    abre(z, m_colecao.get());
    auto* data = c<TZorvDateEdit>("EdDataEvento");
    EXPECT_TRUE(data->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(c<QComboBox>("CbTipoEvento")->isVisibleTo(m_frame.get())) << "no event type for a company";
    EXPECT_EQ(c<QLabel>("lblEspecial")->text(), QStringLiteral("Sim"));
    EXPECT_EQ(c<QLabel>("lblCopa")->text(), QStringLiteral("Sim"));
    EXPECT_TRUE(c<QFrame>("pnlSocioOstensivo")->isVisibleTo(m_frame.get()));
    EXPECT_FALSE(c<QFrame>("pnlServicoNotarial")->isVisibleTo(m_frame.get()));
    // The date is limited to the calendar year of the declaration.
    EXPECT_EQ(data->Minimo(), QDate(2012, 1, 1));
    EXPECT_EQ(data->Maximo(), QDate(2012, 12, 31));
    salvaTela(m_frame.get(), QStringLiteral("TFrInformacoesZorv-cnpj-especial"));

    // Answers are queued before typing because the question appears while the last foca leaves the
    // date. The log is cleared as well, so each call is judged on its own reloads.
    auto digitaData = [&](const QString& texto, QList<int> respostas) {
        hooks().reset();
        hooks().answers = respostas;
        m_chamadas.clear();
        foca(data->Editor());
        data->Limpa();
        data->Editor()->setCursorPosition(0);
        digita(data->Editor(), texto);
        foca(edit("DeNome"));
    };
    // The order counts: the shipment page is refreshed first, then the annex pages of types 1 and
    // 2.
    const QStringList recargas = {"Remessa.atualizaFormExterno", "Rra1.Recarrega", "Rra2.Recarrega"};

    // No month follows December, so nothing would be lost and no question is needed; the date is
    // stored and the annexes still reload.
    digitaData(QStringLiteral("15122012"), {});
    EXPECT_TRUE(hooks().messages.isEmpty()) << "December asks nothing";
    EXPECT_EQ(z.GetDataEvento(), QStringLiteral("15/12/2012"));
    EXPECT_EQ(meses(), todos);
    EXPECT_EQ(m_chamadas, recargas);

    // Refusing has to leave no trace: the former date returns to box and model, the amounts stay
    // and no annex page reloads.
    digitaData(QStringLiteral("15032012"), {UiHooks::ResultNo});
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.at(0).text,
              QStringLiteral("Todos os valores posteriores ao mês março serão excluídos. Deseja continuar?"));
    EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Confirmação"));
    EXPECT_EQ(data->Texto(), QStringLiteral("15/12/2012")) << "the former date is back";
    EXPECT_EQ(z.GetDataEvento(), QStringLiteral("15/12/2012"));
    EXPECT_EQ(meses(), todos);
    EXPECT_TRUE(m_chamadas.isEmpty());

    // The month of the event itself is kept: for 15/03 January to March remain and the nine months
    // from April on become zero.
    digitaData(QStringLiteral("15032012"), {UiHooks::ResultYes});
    EXPECT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(z.GetDataEvento(), QStringLiteral("15/03/2012"));
    EXPECT_EQ(meses(), (QList<int>{100, 200, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_chamadas, recargas);

    // Emptying the date stores none and asks nothing.
    digitaData(QString(), {});
    EXPECT_TRUE(hooks().messages.isEmpty());
    EXPECT_TRUE(data->Vazia());
    EXPECT_EQ(z.GetDataEvento(), QStringLiteral("30/12/1899"));
    EXPECT_TRUE(m_fins.isEmpty());
}

// The phone's parts take the digits their columns hold, however many are
// typed: leaving the group stores them in the catalogue and the declaration,
// and the longest number shows whole in its box.
TEST_F(PaginaInformacoes, TelefoneTemOsDigitosQueSuaColunaGuarda) {
    TZorv& z = gravada(kCnpj);
    abre(z, m_colecao.get());
    digitaCpf(QStringLiteral("52998224725"));
    foca(edit("DeNomeResp"));
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* guardado;
        const char* mostrado;
        const char* coluna;
    };
    // Each entry is typed with more digits than its column holds: 6112 is cut to 61, and
    // 3333444455 to the nine digits 333344445. A nine-digit number is shown with five digits
    // before the dash.
    const Caso casos[] = {{"DeDDD", "6112", "61", "(61)", "ED_DDD"},
                          {"DeTelefone", "3333444455", "333344445", "33334-4445", "ED_TELEFONE"},
                          {"DeFax", "5555666677", "555566667", "55556-6667", "ED_FAX"}};
    hooks().reset();
    for (const Caso& c : casos) {
        foca(edit(c.campo));
        edit(c.campo)->selectAll();
        digita(edit(c.campo), QString::fromLatin1(c.digitado));
        // While the box has the focus it shows bare digits, already cut; the mask returns once it
        // is left, as checked further down.
        EXPECT_EQ(edit(c.campo)->text().toStdString(), c.guardado);
    }
    // Out of the group: the person and the declaration are stored.
    foca(edit("DeNome"));
    const QString declaracao =
        QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(edit(c.campo)->text().toStdString(), c.mostrado);
        const QString coluna = QString::fromLatin1(c.coluna);
        // The same digits must be in both places, the person's catalogue row and the declaration's
        // own file. value(0) yields an empty value when a row is missing, so the comparison fails
        // without a crash.
        for (const auto& [banco, sql] :
             {std::pair{TServicoBancos::CaminhoCatalogo(),
                        QStringLiteral("select %1 from RESPONSAVEIS where NR_PF = '529982247'").arg(coluna)},
              std::pair{declaracao, QStringLiteral("select %1 from ZORVS").arg(coluna)}})
            EXPECT_EQ(linhasDoBanco(banco, sql).value(0).value(0).toString().toStdString(), c.guardado);
    }
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
}

TEST_F(PaginaInformacoes, GravacaoQueFalhaEMostradaEOUsuarioFicaNaPagina) {
    TZorv& z = gravada(kCnpj);
    abre(z, m_colecao.get());
    hooks().reset();
    foca(edit("DeNome"));
    edit("DeNome")->selectAll();
    digita(edit("DeNome"), QStringLiteral("EMPRESA FALHA LTDA"));

    QTabWidget* pg = m_frame->PgDeclaracao();
    // Changing the tab makes the page store what was typed. The store fails, so the tab control
    // must return to the information page, where the user can correct the name.
    pg->setCurrentWidget(pg->findChild<QWidget*>(QStringLiteral("TsBeneficiariosZorv")));
    EXPECT_EQ(pg->currentWidget()->objectName(), QStringLiteral("TsInformacoes"));
    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(QLatin1Char('|')).toStdString();
    // The constraint's name in the text proves that the database's own error reaches the user, and
    // not some other message.
    EXPECT_TRUE(hooks().messages.at(0).text.contains(QStringLiteral("CK_TESTE_FALHA")))
        << hooks().messages.at(0).text.toStdString();
    // The name is still the rejected one, so asking directly must report failure again.
    EXPECT_FALSE(m_frame->SalvaInformacoes());
}

} // namespace
} // namespace zorv::test
