// The declaration frame with fake pages: routing, the page-change veto, the
// optional tabs and the leave check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/TRegrasDeclaracao.h"
#include "editor/TRotasFicha.h"
#include "editor/ui/TFrDeclaracao.h"
#include "model/TZorv.h"
#include "widgets/TZorvEdit.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

// Every fake writes "<name>.<call>" into one list.
struct Registro {
    // One list for every fake of a fixture, so the order of calls across different pages can be
    // checked too. The tests mostly compare it whole: an extra, missing or swapped call fails
    // them.
    QStringList chamadas;
    // The answer each BenefFalso gives from SalvaAlteracoes. One value serves all the beneficiary
    // frames that share this Registro.
    bool salva = true;
    // Keyed by the frame's object name. The pointers are only observed here, not owned, and stay
    // out of chamadas so that the wiring does not show up in the compared lists.
    QHash<QString, TSecaoMostrada*> secoes; // the shown section each frame was given
};

// Stands in for all three beneficiary frames. The name given by the factory is the only difference
// between them, and it prefixes each log entry, as in "FrBeneficiariosAdv.FrameEnter".
class BenefFalso final : public QWidget, public IFrBeneficiarios {
public:
    BenefFalso(const QString& nome, QWidget* pai, Registro& r) : QWidget(pai), m_r(r) {
        // The name must be set before any interface call, because reg and SetSecaoMostrada read
        // objectName() to tell the frames apart.
        setObjectName(nome);
        auto* l = new QVBoxLayout(this);
        // These object names are what the focus checks expect. Each instance has all three fields,
        // so a route that picks the wrong one for its page still lands on a real widget and is
        // caught by foco().
        for (const char* e : {"DeCpfCnpjBenef", "DeCnpjFundo", "DeNrProcesso"}) {
            auto* w = new QLineEdit(this);
            w->setObjectName(QString::fromLatin1(e));
            l->addWidget(w);
        }
    }
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void SetSincroniza(bool) override {}
    void SetSecaoMostrada(TSecaoMostrada* secao) override { m_r.secoes.insert(objectName(), secao); }
    // The type goes into the entry, so a test can ask for "Inicializa(1)" exactly. The positioning
    // callback is ignored.
    void Inicializa(int tipo, const PosicionaCampoFn&) override {
        reg(QStringLiteral("Inicializa(%1)").arg(tipo));
    }
    void Finaliza() override { reg(QStringLiteral("Finaliza")); }
    void FrameEnter() override { reg(QStringLiteral("FrameEnter")); }
    void MostraSecao(int c) override { reg(QStringLiteral("MostraSecao(%1)").arg(c)); }
    // Logged before answering, so a test can also prove that the page was not consulted at all.
    bool SalvaAlteracoes() override {
        reg(QStringLiteral("SalvaAlteracoes"));
        return m_r.salva;
    }
    // This and the next answers are fixed and not logged, so calls to them leave the compared
    // lists unchanged.
    bool PosicionaZorvItem(const QString&) override { return false; }
    bool PosicionaAnexo(const QString&, int) override { return false; }
    int TipoDaFonte(const QString&) override { return -1; }
    void SetDescricao(const QString&) override {}

private:
    void reg(const QString& c) { m_r.chamadas << objectName() + QLatin1Char('.') + c; }
    // A reference, so the Registro has to outlive the widget. The fixture declares m_reg before
    // m_frame for that reason.
    Registro& m_r;
};

// The object name is "FrComprovante", which the page test searches for, while the log entries use
// the shorter prefix "Comprovante.".
class ComprovanteFalso final : public QWidget, public IFrComprovante {
public:
    ComprovanteFalso(QWidget* pai, Registro& r) : QWidget(pai), m_r(r) {
        setObjectName(QStringLiteral("FrComprovante"));
    }
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void Inicializa() override { reg("Inicializa"); }
    void Libera() override { reg("Libera"); }
    void AtualizaBeneficiarios() override { reg("AtualizaBeneficiarios"); }
    void Reposiciona() override { reg("Reposiciona"); }
    void MostraSecao(int c) override { m_r.chamadas << QStringLiteral("Comprovante.MostraSecao(%1)").arg(c); }
    // Kept in a field instead of being logged. That is why the expected lists for sections 700 and
    // 707 hold only three calls, and why the receipt question test reads gera directly.
    void SetGeraComprovantes(bool v) override { gera = v; }
    bool GeraComprovantes() const override { return gera; }
    void SetAtualizaAoEntrar(bool) override {}
    void Posiciona(const QString&) override {}
    void CarregaComprovante() override {}
    bool ValidaESalva() override { return true; }
    void SalvaComprovante() override {}
    bool gera = false;

private:
    void reg(const char* c) { m_r.chamadas << QStringLiteral("Comprovante.") + QString::fromLatin1(c); }
    Registro& m_r;
};

// One class for both RRA forms. The type becomes part of the prefix: section 150 logs
// "Rra1.Mostra" and section 450 logs "Rra2.Mostra".
class RraFalso final : public QWidget, public IFormRra {
public:
    RraFalso(QWidget* pai, quint8 tipo, Registro& r) : QWidget(pai), m_tipo(tipo), m_r(r) {}
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv*, quint8) override {}
    void Mostra() override { reg("Mostra"); }
    void Posiciona(const QString& id, const QString& campo) override {
        // The first arg fills %1 with the type as a number, then the two-argument form fills %2
        // and %3 in a single pass. Type 1 with "5" and "-1" gives "Rra1.Posiciona(5,-1)".
        m_r.chamadas << QStringLiteral("Rra%1.Posiciona(%2,%3)").arg(m_tipo).arg(id, campo);
    }
    bool ValidacaoOk() override {
        reg("ValidacaoOk");
        return true;
    }
    void Recarrega() override { reg("Recarrega"); }

private:
    void reg(const char* c) { m_r.chamadas << QStringLiteral("Rra%1.").arg(m_tipo) + QString::fromLatin1(c); }
    quint8 m_tipo;
    Registro& m_r;
};

// Plays both the form and its controller, so calls made through either interface land in the same
// list in their real order. Section 601 shows this: FocaNi comes from the form, then
// PosicionaFicha(601) from the controller.
class RemessaFalsa final : public QWidget, public IFormRemessa, public IControladorRemessa {
public:
    RemessaFalsa(QWidget* pai, Registro& r) : QWidget(pai), m_r(r) {}
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv*) override {}
    void FocaTipoBeneficiario() override { m_r.chamadas << "Remessa.FocaTipoBeneficiario"; }
    void FocaNi() override { m_r.chamadas << "Remessa.FocaNi"; }
    void atualizaFormExterno() override { m_r.chamadas << "Remessa.atualizaFormExterno"; }
    // Returning the widget itself ties the controller's lifetime to the form's.
    IControladorRemessa& Controlador() override { return *this; }
    void Posiciona(const QString& id, const QString& ficha, const QString& campo) override {
        m_r.chamadas << QStringLiteral("Remessa.Posiciona(%1,%2,%3)").arg(id, ficha, campo);
    }
    void PosicionaFicha(int c) override {
        m_r.chamadas << QStringLiteral("Remessa.PosicionaFicha(%1)").arg(c);
    }

private:
    Registro& m_r;
};

class PlanoFalso final : public QWidget, public IFormPlanoSaude {
public:
    PlanoFalso(QWidget* pai, Registro& r) : QWidget(pai), m_r(r) {}
    QWidget* Widget() override { return this; }
    void Inicializa(TZorv*) override {}
    void MostraAtual() override { m_r.chamadas << "Plano.MostraAtual"; }
    void Posicionar(const QString& id, Obj ficha, const QString& campo) override {
        // The object is logged by its number, so Obj::Operadora appears as 54 in the expected
        // text.
        m_r.chamadas << QStringLiteral("Plano.Posicionar(%1,%2,%3)")
                            .arg(id, QString::number(NumeroObjeto(ficha)), campo);
    }

private:
    Registro& m_r;
};

// Builds the real frame around the fakes. The tests then either open a declaration with abre or,
// when the opening calls themselves matter, call SetZorv and the single step under test.
class FrDeclaracao : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorded messages and prepared answers must not carry over from an earlier test,
        // since many tests here check that no message appeared.
        hooks().reset();
        TFabricasDeclaracao f;
        // The factories hand each fake a reference to this fixture's m_reg, which is how all the
        // pages come to write into one list.
        f.Beneficiarios = [this](const QString& nome, QWidget* pai) {
            return std::make_unique<BenefFalso>(nome, pai, m_reg);
        };
        f.Comprovante = [this](QWidget* pai) { return std::make_unique<ComprovanteFalso>(pai, m_reg); };
        f.Rra = [this](QWidget* pai, quint8 tipo) { return std::make_unique<RraFalso>(pai, tipo, m_reg); };
        f.Remessa = [this](QWidget* pai) { return std::make_unique<RemessaFalsa>(pai, m_reg); };
        f.PlanoSaude = [this](QWidget* pai) { return std::make_unique<PlanoFalso>(pai, m_reg); };
        // The frame is only constructed here and stays closed: no declaration is set until a test
        // does so.
        m_frame = std::make_unique<TFrDeclaracao>(f, nullptr);
        // The pages are fakes: the statement count must not reach a shared
        // connection an earlier test of the process left behind.
        m_frame->ContaComprovantes = [] { return qint64(0); };
        m_frame->resize(900, 700);
    }
    // Destroys the frame while the declarations and the Registro that its pages refer to are still
    // alive.
    void TearDown() override { m_frame.reset(); }

    // Opens the declaration in the main form's order.
    void abre(TZorv& z) {
        m_zorv = &z;
        m_frame->SetZorv(&z);
        m_frame->Inicializa({});
        // The rules decide on the receipt tab, whereas the funds and justice tabs are switched on
        // regardless, so that the 300 and 400 sections can be reached in every opened declaration.
        m_frame->MostraComprovante(TRegrasDeclaracao::UsaComprovante(z));
        m_frame->MostraFundos(true);
        m_frame->MostraJusticaTrabalho(true);
        m_frame->EscondeFichas();
        m_frame->show();
        m_frame->activateWindow();
        // Qt reports a focus widget only for an active window. Without showing and activating the
        // frame, foco() would return an empty text.
        QApplication::setActiveWindow(m_frame.get());
        // Opening makes calls of its own, such as Inicializa. They are dropped along with any
        // messages, so a test sees only what it causes after abre.
        m_reg.chamadas.clear();
        hooks().reset();
    }
    QString pagina() const { return m_frame->PgDeclaracao()->currentWidget()->objectName(); }
    // Gives "parent.object" for the focused widget, or an empty text when nothing has focus. The
    // parent is needed because the three beneficiary frames hold fields with identical names.
    QString foco() const {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return {};
        return f->parentWidget() ? f->parentWidget()->objectName() + QLatin1Char('.') + f->objectName()
                                 : f->objectName();
    }

    // Declared before m_frame, as members are destroyed in reverse order and the pages hold
    // references to it.
    Registro m_reg;
    DeclaracoesDeTeste m_declaracoes;
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TFrDeclaracao> m_frame;
};

// Before a declaration opens: the pages in their order with their captions,
// each frame on its page, the optional tabs hidden and off, the frame off.
TEST_F(FrDeclaracao, PaginasNaOrdemComSuasLegendasEFrames) {
    struct Pagina {
        const char* nome;
        const char* legenda;
        const char* frame; // the frame on the page, if any
        // One flag for two checks: an optional tab has to be both hidden and disabled, the others
        // both visible and enabled.
        bool disponivel;
    };
    // The order matters: indexes 0 and 5 are used directly further on. The TsAdvogado caption here
    // is the one set at construction; MostraJusticaTrabalho replaces it with one that depends on
    // the calendar year.
    const Pagina paginas[] = {
        {"TsInformacoes", "&Informações", "FrInformacoesZorv", true},
        {"tsResponsavel", "Responsável", nullptr, true},
        {"TsBeneficiariosZorv", "&Beneficiários", "FrBeneficiariosZorv", true},
        {"TsFundos", "F&undos ou Clubes", "FrBeneficiariosAnexo", false},
        {"TsAdvogado", "&Just Trab./Fed.", "FrBeneficiariosAdv", false},
        {"TsResumo", "&Resumo", "PnEspaco", true},
        {"TsComprovante", "&Comprovante de Rendimentos", "FrComprovante", false},
        {"tsRemessa", "Remessa", nullptr, true},
        {"tsPlanoSaude", "PlanoSaude", nullptr, true},
        {"tsRraDeclarante", "RraDeclarante", nullptr, true},
        {"tsRraJustica", "RraJustica", nullptr, true},
    };
    QTabWidget* pg = m_frame->PgDeclaracao();
    // An assertion that stops the test, because the loop runs over the tabs and indexes this
    // table. One page too many would read past its end.
    ASSERT_EQ(pg->count(), int(std::size(paginas)));
    EXPECT_EQ(m_frame->objectName(), QStringLiteral("FrDeclaracao"));
    EXPECT_FALSE(m_frame->isEnabled());
    EXPECT_FALSE(pg->isEnabled());
    EXPECT_EQ(pg->focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < pg->count(); ++i) {
        const Pagina& p = paginas[i];
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(pg->widget(i)->objectName(), QString::fromLatin1(p.nome));
        // The captions hold accented letters and need UTF-8, while the object names are plain
        // ASCII.
        EXPECT_EQ(pg->tabText(i), QString::fromUtf8(p.legenda));
        EXPECT_EQ(pg->isTabVisible(i), p.disponivel);
        EXPECT_EQ(pg->isTabEnabled(i), p.disponivel);
        if (p.frame) {
            EXPECT_TRUE(pg->widget(i)->findChild<QWidget*>(QString::fromLatin1(p.frame)));
        }
    }
    EXPECT_EQ(m_frame->Frame(QStringLiteral("FrInformacoesZorv")),
              pg->widget(0)->findChild<QWidget*>(QStringLiteral("FrInformacoesZorv")));
    // The summary sits below the gap.
    QLayout* resumo = pg->widget(5)->layout();
    // Stops here on a different count, since itemAt(1) would otherwise return null and be
    // dereferenced below.
    ASSERT_EQ(resumo->count(), 2);
    EXPECT_EQ(resumo->itemAt(0)->widget()->objectName(), QStringLiteral("PnEspaco"));
    EXPECT_EQ(resumo->itemAt(0)->widget()->maximumHeight(), 6);
    EXPECT_EQ(resumo->itemAt(1)->widget(), m_frame->Frame(QStringLiteral("FrResumo")));
}

// Checks four things for each section code: the page reached, the exact calls made, the focused
// field where one is given, and the section reported afterwards.
TEST_F(FrDeclaracao, CadaCodigoLevaASuaPaginaComSeuFocoOuOperacao) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    struct Caso {
        int codigo;
        const char* pagina;
        // The calls in order. The frame entry caused by the page change may be left out for the
        // beneficiary pages; the loop adds it.
        QStringList chamadas;
        const char* foco; // parent.object, "" when not checked
    };
    // Sections 205, 305 and 405 only move the focus and call no MostraSecao. Among the 600s, 600
    // only focuses, 601 focuses and positions, and 602 only positions.
    const QList<Caso> casos = {
        {100, "TsInformacoes", {}, "PnIdentificacao.DeNome"},
        {101, "TsInformacoes", {}, "PnIdentificacao.DeNome"},
        {102, "tsResponsavel", {}, ""},
        {150, "tsRraDeclarante", {"FrBeneficiariosZorv.MostraSecao(150)", "Rra1.Mostra"}, ""},
        {201,
         "TsBeneficiariosZorv",
         {"FrBeneficiariosZorv.FrameEnter", "FrBeneficiariosZorv.MostraSecao(201)"},
         ""},
        {204, "TsBeneficiariosZorv", {"FrBeneficiariosZorv.MostraSecao(204)"}, ""},
        {205, "TsBeneficiariosZorv", {}, "FrBeneficiariosZorv.DeCpfCnpjBenef"},
        {206, "TsBeneficiariosZorv", {"FrBeneficiariosZorv.MostraSecao(206)"}, ""},
        {300, "TsFundos", {"FrBeneficiariosAnexo.FrameEnter"}, "FrBeneficiariosAnexo.DeCnpjFundo"},
        {301, "TsFundos", {"FrBeneficiariosAnexo.MostraSecao(301)"}, ""},
        {305, "TsFundos", {}, "FrBeneficiariosAnexo.DeCnpjFundo"},
        {306, "TsFundos", {"FrBeneficiariosAnexo.MostraSecao(306)"}, ""},
        {400, "TsAdvogado", {"FrBeneficiariosAdv.FrameEnter"}, "FrBeneficiariosAdv.DeNrProcesso"},
        {403, "TsAdvogado", {"FrBeneficiariosAdv.MostraSecao(403)"}, ""},
        {405, "TsAdvogado", {}, "FrBeneficiariosAdv.DeNrProcesso"},
        {406, "TsAdvogado", {"FrBeneficiariosAdv.MostraSecao(406)"}, ""},
        {450, "tsRraJustica", {"FrBeneficiariosZorv.MostraSecao(450)", "Rra2.Mostra"}, ""},
        {600, "tsRemessa", {"Remessa.FocaTipoBeneficiario"}, ""},
        {601, "tsRemessa", {"Remessa.FocaNi", "Remessa.PosicionaFicha(601)"}, ""},
        {602, "tsRemessa", {"Remessa.PosicionaFicha(602)"}, ""},
        {700,
         "TsComprovante",
         {"Comprovante.AtualizaBeneficiarios", "Comprovante.Reposiciona", "Comprovante.MostraSecao(700)"},
         ""},
        {707,
         "TsComprovante",
         {"Comprovante.AtualizaBeneficiarios", "Comprovante.Reposiciona", "Comprovante.MostraSecao(707)"},
         ""},
        {800, "tsPlanoSaude", {"Plano.MostraAtual"}, ""},
        {801, "tsPlanoSaude", {"Plano.MostraAtual"}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // From a page of another code, so that each case changes page.
        m_frame->MostraFicha(c.codigo == 102 ? 100 : 102);
        // Leaves out the calls made while moving to the starting page.
        m_reg.chamadas.clear();
        m_frame->MostraFicha(c.codigo);
        EXPECT_EQ(pagina(), QString::fromLatin1(c.pagina));
        // Entering a beneficiaries page first runs its frame's entry.
        QStringList esperadas = c.chamadas;
        static const QHash<QString, QString> frames = {{"TsBeneficiariosZorv", "FrBeneficiariosZorv"},
                                                       {"TsFundos", "FrBeneficiariosAnexo"},
                                                       {"TsAdvogado", "FrBeneficiariosAdv"}};
        // For a page outside the map this yields just ".FrameEnter", which is harmless because the
        // condition below checks the map first.
        const QString entrada = frames.value(QString::fromLatin1(c.pagina)) + QStringLiteral(".FrameEnter");
        // Section 204 lists only MostraSecao(204), so FrameEnter is put in front. Section 201
        // already lists it and gets no second one, which means the entry must run exactly once in
        // both cases.
        if (frames.contains(QString::fromLatin1(c.pagina)) && !esperadas.contains(entrada))
            esperadas.prepend(entrada);
        EXPECT_EQ(m_reg.chamadas, esperadas);
        if (*c.foco) {
            EXPECT_EQ(foco(), QString::fromLatin1(c.foco));
        }
        // The reported section is the requested code even where the page belongs to another form,
        // as with 150 on the RRA page.
        EXPECT_EQ(m_frame->SecaoAtual(), c.codigo);
    }
    // The fund CNPJ typed: section 305 goes to the beneficiary's number.
    m_frame->Frame(QStringLiteral("FrBeneficiariosAnexo"))
        ->findChild<QLineEdit*>(QStringLiteral("DeCnpjFundo"))
        ->setText(QStringLiteral("11222333000181"));
    // The same code ended on DeCnpjFundo in the table above, where the fund field was still empty.
    m_frame->MostraFicha(305);
    EXPECT_EQ(foco(), QStringLiteral("FrBeneficiariosAnexo.DeCpfCnpjBenef"));

    // Codes without a route: 304 and 404 fall inside groups that do have pages, the others outside
    // them. Starting from 201, such a code must leave the page as it is, call no frame and show no
    // message.
    for (int nenhum : {304, 404, 99, 500, 708}) {
        SCOPED_TRACE(nenhum);
        m_frame->MostraFicha(201);
        m_reg.chamadas.clear();
        m_frame->MostraFicha(nenhum);
        EXPECT_EQ(pagina(), QStringLiteral("TsBeneficiariosZorv"));
        EXPECT_TRUE(m_reg.chamadas.isEmpty());
    }
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// The shown section belongs to one editor: its three frames share it, and
// a section a frame moves to is the one the editor reports.
TEST_F(FrDeclaracao, SecaoMostradaEDoEditorEDeSeusFrames) {
    // The sections are handed out during construction, before any declaration is opened.
    ASSERT_EQ(m_reg.secoes.size(), 3);
    TSecaoMostrada* secao = m_reg.secoes.value(QStringLiteral("FrBeneficiariosZorv"));
    ASSERT_NE(secao, nullptr);
    for (const char* f : {"FrBeneficiariosAnexo", "FrBeneficiariosAdv"})
        EXPECT_EQ(m_reg.secoes.value(QString::fromLatin1(f)), secao) << f;

    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    m_frame->MostraFicha(203);
    EXPECT_EQ(secao->Codigo, 203);
    // Writes through the shared pointer as a frame would when it moves by itself. The editor must
    // read this value and not a copy of its own.
    secao->Codigo = 201;
    EXPECT_EQ(m_frame->SecaoAtual(), 201);

    // The second editor needs its own Registro: its frames have the same names and would overwrite
    // the first editor's entries in m_reg.
    Registro outro;
    TFabricasDeclaracao f;
    f.Beneficiarios = [&outro](const QString& nome, QWidget* pai) {
        return std::make_unique<BenefFalso>(nome, pai, outro);
    };
    // Only the beneficiaries factory is set, so this also requires that the frame can be
    // constructed without the other page factories.
    TFrDeclaracao segundo(f, nullptr);
    // Zero is the section of an editor that has not shown any yet, although the first editor is at
    // 201 by now.
    EXPECT_EQ(segundo.SecaoAtual(), 0);
    ASSERT_NE(outro.secoes.value(QStringLiteral("FrBeneficiariosZorv")), nullptr);
    EXPECT_NE(outro.secoes.value(QStringLiteral("FrBeneficiariosZorv")), secao);
}

TEST_F(FrDeclaracao, ComprovantesPerguntamSoAcimaDe50000) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    // The cast is valid because the fixture's factory creates exactly this type.
    auto& comprovante = static_cast<ComprovanteFalso&>(m_frame->FrComprovante());
    struct Caso {
        qint64 quantidade;
        QList<int> respostas;
        bool pergunta;
        bool gera;
    };
    // Covers both sides of the limit: 50000 generates without asking, 50001 asks and follows the
    // answer. The zero case comes after a "No", which shows that a refusal does not stick to the
    // next visit.
    for (const Caso& c : {Caso{50000, {}, false, true}, Caso{50001, {UiHooks::ResultYes}, true, true},
                          Caso{50001, {UiHooks::ResultNo}, true, false}, Caso{0, {}, false, true}}) {
        SCOPED_TRACE(c.quantidade);
        hooks().reset();
        hooks().answers = c.respostas;
        m_frame->ContaComprovantes = [&c] { return c.quantidade; };
        // From the second case on, the receipt page is already the current one, so the question
        // has to come from the request for the section and not from a change of page.
        m_frame->MostraFicha(701);
        EXPECT_EQ(hooks().messages.size(), c.pergunta ? 1 : 0);
        if (c.pergunta) {
            EXPECT_EQ(
                hooks().messages.at(0).text,
                QStringLiteral("A geração de comprovante pode demorar vários minutos. Deseja continuar?"));
            EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Geração de Comprovante"));
        }
        EXPECT_EQ(comprovante.gera, c.gera);
    }
}

// The veto must hold on both ways to another page, the section routing and the tab control itself,
// and must end once a nature is chosen.
TEST_F(FrDeclaracao, EmpresaSemNaturezaNaoDeixaAsInformacoes) {
    TZorv& empresa = m_declaracoes.Nova(QStringLiteral("11222333000181"));
    empresa.SetNatureza(nullptr); // a new declaration starts with a default nature
    abre(empresa);
    m_frame->MostraFicha(201);
    EXPECT_EQ(pagina(), QStringLiteral("TsInformacoes"));
    // Exactly one message for one refused change. It stops the test because the first message is
    // read next.
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages.at(0).text,
              QStringLiteral("Selecione a natureza do declarante antes do preenchimento das outras fichas."));
    EXPECT_EQ(hooks().messages.at(0).caption, QStringLiteral("Informação"));
    // A refused page change must also stop the rest of the routing, or the hidden frame would be
    // told to show a section.
    EXPECT_FALSE(m_reg.chamadas.contains(QStringLiteral("FrBeneficiariosZorv.MostraSecao(201)")));
    // The main form's page keys go through the page control itself.
    m_frame->PgDeclaracao()->setCurrentIndex(5);
    EXPECT_EQ(pagina(), QStringLiteral("TsInformacoes"));
    salvaTela(m_frame.get(), QStringLiteral("TFrDeclaracao_semNatureza"));

    hooks().reset();
    // Setting a nature is enough to lift the veto; the declaration is not opened again.
    empresa.SetNatureza(empresa.GetNaturezas().BuscaPorCodigo(0));
    m_frame->MostraFicha(201);
    EXPECT_EQ(pagina(), QStringLiteral("TsBeneficiariosZorv"));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// Same missing nature, but the declarant has an 11-digit CPF instead of a 14-digit CNPJ. The veto
// applies to companies only.
TEST_F(FrDeclaracao, PessoaSemNaturezaMudaDePagina) {
    TZorv& pessoa = m_declaracoes.Nova(QStringLiteral("11144477735"));
    pessoa.SetNatureza(nullptr);
    abre(pessoa);
    m_frame->MostraFicha(201);
    EXPECT_EQ(pagina(), QStringLiteral("TsBeneficiariosZorv"));
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(FrDeclaracao, LegendaDaJusticaPeloAnoCalendario) {
    // The caption changes between 2004 and 2005, so both sides of the boundary are tested, plus a
    // later year.
    for (const auto& [ano, legenda] :
         {std::pair{"2004", "&Justiça do Trabalho"}, std::pair{"2005", "&Just. Trab./Fed"},
          std::pair{"2012", "&Just. Trab./Fed"}}) {
        SCOPED_TRACE(ano);
        TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"), QString::fromLatin1(ano));
        m_frame->SetZorv(&z);
        // The same frame serves all three years. Hiding the tab first makes each pass go from
        // hidden to shown, so the caption is worked out again for the new declaration.
        m_frame->MostraJusticaTrabalho(false);
        m_frame->MostraJusticaTrabalho(true);
        QTabWidget* pg = m_frame->PgDeclaracao();
        // Looked up by page name and not by a fixed position.
        const int i = pg->indexOf(pg->findChild<QWidget*>(QStringLiteral("TsAdvogado")));
        EXPECT_EQ(pg->tabText(i), QString::fromUtf8(legenda));
    }
}

TEST_F(FrDeclaracao, FundosMostradosDuasVezesInicializamUmaVez) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    // Does not use abre, which would already have shown the funds tab and then cleared the calls
    // counted here.
    m_frame->SetZorv(&z);
    m_frame->MostraFundos(true);
    m_frame->MostraFundos(true);
    // The second request finds the tab shown and must not initialize its frame again.
    EXPECT_EQ(m_reg.chamadas.count(QStringLiteral("FrBeneficiariosAnexo.Inicializa(1)")), 1);
    EXPECT_TRUE(m_frame->FundosVisivel());
    m_frame->MostraFundos(false);
    EXPECT_EQ(m_reg.chamadas.count(QStringLiteral("FrBeneficiariosAnexo.Finaliza")), 1);
    EXPECT_FALSE(m_frame->FundosVisivel());
    m_frame->MostraFundos(true);
    // The count goes to two because hiding finalized the frame, so showing it again needs a new
    // Inicializa.
    EXPECT_EQ(m_reg.chamadas.count(QStringLiteral("FrBeneficiariosAnexo.Inicializa(1)")), 2);
}

// The focused field has to be accepted before any page is asked to save. A refusal there ends the
// check at once with a single message.
TEST_F(FrDeclaracao, ValorRecusadoNoCampoFocadoNaoConsultaAsPaginas) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    auto* ddd =
        m_frame->Frame(QStringLiteral("FrInformacoesZorv"))->findChild<TZorvEdit*>(QStringLiteral("DeDDD"));
    ASSERT_TRUE(ddd);
    // The responsible CPF first, so that the contact fields take the focus.
    auto* combo = m_frame->Frame(QStringLiteral("FrInformacoesZorv"))
                      ->findChild<QWidget*>(QStringLiteral("DblcResponsavel"));
    ASSERT_TRUE(combo);
    ddd->setFocus();
    ddd->setText(QStringLiteral("0"));
    // Set after setText, because setText on a QLineEdit clears the modified flag. With the flag
    // the "0" counts as typed by the user.
    ddd->setModified(true);
    // If the field did not take the focus, the refusal below would prove nothing about focused
    // values.
    ASSERT_EQ(QApplication::focusWidget(), ddd);
    // Moving the focus may itself cause calls or messages, so both records are cleared just before
    // the check.
    hooks().reset();
    m_reg.chamadas.clear();
    EXPECT_FALSE(m_frame->SalvaAlteracoes());
    EXPECT_TRUE(m_reg.chamadas.isEmpty()) << m_reg.chamadas.join(u',').toStdString();
    EXPECT_EQ(hooks().messages.size(), 1);
}

// The texts must arrive unchanged, including "-1" and names that match no real field.
TEST_F(FrDeclaracao, PosicionamentosPassamOsTextosAsPaginas) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    m_frame->PosicionaRemessa(QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("campo"));
    m_frame->PosicionaPlanoSaude(QStringLiteral("3"), Obj::Operadora, QStringLiteral("cnpj"));
    m_frame->PosicionaRra(QStringLiteral("5"), QStringLiteral("-1"), Obj::RraDeclarante);
    m_frame->PosicionaRra(QStringLiteral("6"), QStringLiteral("x"), Obj::RraJustica);
    // Object 59 is neither of the two RRA kinds, so no form is called: five requests leave only
    // four entries in the list.
    m_frame->PosicionaRra(QStringLiteral("9"), QStringLiteral("y"), ObjetoDoNumero(59));
    EXPECT_EQ(m_reg.chamadas, QStringList({"Remessa.Posiciona(7,8,campo)", "Plano.Posicionar(3,54,cnpj)",
                                           "Rra1.Posiciona(5,-1)", "Rra2.Posiciona(6,x)"}));
}

// Opens everything and closes it again, expecting the hidden tabs and disabled controls that a
// newly built frame has.
TEST_F(FrDeclaracao, FinalizaVoltaAoEstadoFechado) {
    TZorv& z = m_declaracoes.Nova(QStringLiteral("11144477735"));
    abre(z);
    m_frame->Finaliza();
    EXPECT_FALSE(m_frame->FundosVisivel());
    EXPECT_FALSE(m_frame->JusticaVisivel());
    EXPECT_FALSE(m_frame->ComprovanteVisivel());
    EXPECT_FALSE(m_frame->isEnabled());
    EXPECT_FALSE(m_frame->PgDeclaracao()->isEnabled());
    // Only the presence of each call is checked, not the order in which the pages are closed. The
    // receipt page is released through Libera, as its interface has no Finaliza in use here.
    EXPECT_TRUE(m_reg.chamadas.contains(QStringLiteral("FrBeneficiariosZorv.Finaliza")));
    EXPECT_TRUE(m_reg.chamadas.contains(QStringLiteral("FrBeneficiariosAnexo.Finaliza")));
    EXPECT_TRUE(m_reg.chamadas.contains(QStringLiteral("FrBeneficiariosAdv.Finaliza")));
    EXPECT_TRUE(m_reg.chamadas.contains(QStringLiteral("Comprovante.Libera")));
}

} // namespace
} // namespace zorv::test
