// Every way out of the editor, through the real main form, with a row typed
// and not yet stored on one of its pages: a refused row shows its message,
// keeps the focus on the field to correct and moves nothing; once corrected,
// the same way out stores it and goes; an untouched new row goes without a
// word and stores nothing. A menu opened and closed first changes none of it.

#include "FluxoEditorFixture.h"

#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QPointer>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmRemessa.h"
#include "model/exterior/TwkzRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

using M = TModeloValoresRemessa;

class SaidasDoEditor;

// One page of the editor and a row typed into it.
struct Pagina {
    const char* nome;
    const char* aba;                   // the editor's page
    void (*prepara)(SaidasDoEditor&);  // the declaration made and the page shown
    void (*recusada)(SaidasDoEditor&); // a row the page refuses, its last field open
    void (*corrige)(SaidasDoEditor&);  // the refused row made complete
    void (*intocada)(SaidasDoEditor&); // a new row, nothing typed
    const char* mensagem;              // the refusal's text begins so
    const char* foco;                  // the field to correct, or one of its parents
    const char* gravada;               // counts any row the way out stored, blank or half ones too
    const char* completa;              // ... the row as corrected (null: `gravada` counts only that)
    bool noCatalogo;                   // ... in the catalogue instead of the declaration
    const char* barra;                 // the page's navigation button, if any
};

// A way out; `fecha` when it ends with the declaration closed.
struct Saida {
    const char* nome;
    void (*sai)(SaidasDoEditor&);
    bool fecha;
};

class SaidasDoEditor : public FluxoEditorSemCopia {
public:
    using FluxoEditor::clicaNoNo;
    using FluxoEditor::escolheResponsavel;
    using FluxoEditor::m_form;
    using FluxoEditor::mensagens;
    using FluxoEditor::pagina;
    using FluxoEditor::reabre;
    using FluxoEditor::usaMenu;
    using FluxoEditor::vaiParaSecao;

    // The declaration made with what the page needs ticked on the dialog.
    void cria(const char* marca = nullptr) {
        criaDeclaracao([marca](QDialog* w) {
            if (!marca)
                return;
            auto* caixa = controle<QCheckBox>(w, QString::fromLatin1(marca));
            ASSERT_TRUE(caixa) << marca;
            caixa->setChecked(true);
        });
    }
    // Closed and opened again from the list.
    // A control by name, inside the frame of `m_escopo` when one is named
    // (the three beneficiaries frames have the same names).
    QWidget* em(const char* nome) {
        QWidget* onde = m_escopo ? pagina(m_escopo) : m_form.get();
        QWidget* w = controle<QWidget>(onde, QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // The focus given as Tab gives it, and the events it queues run.
    void foca(const char* nome) {
        QWidget* w = em(nome);
        ASSERT_TRUE(w);
        w->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void preenche(const char* nome, const char* texto) {
        foca(nome);
        digita(QApplication::focusWidget(), QString::fromUtf8(texto));
    }
    void botao(const char* nome) {
        auto* b = qobject_cast<QAbstractButton*>(em(nome));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << nome;
        b->click();
        QCoreApplication::processEvents();
    }
    // Grid cells typed with Enter after each; the last one left open.
    void celulas(std::initializer_list<const char*> textos) {
        const auto* ultimo = textos.end() - 1;
        for (const char* const* t = textos.begin(); t != textos.end(); ++t) {
            digitaNoFoco(QString::fromLatin1(*t));
            if (t != ultimo)
                tecla(Qt::Key_Return);
        }
    }
    int conta(const char* sql, bool noCatalogo) const {
        const QString consulta = QString::fromUtf8(sql);
        const auto l =
            noCatalogo ? linhasDoBanco(TServicoBancos::CaminhoCatalogo(), consulta) : linhas(consulta);
        return l.value(0).value(0).toInt();
    }
    QString paginaAtiva() const { return m_form->Principal().PaginaAtiva(); }
    // The field the main window gives the focus back to.
    bool focoEm(const char* nome) const {
        for (QWidget* w = m_form->focusWidget(); w; w = w->parentWidget())
            if (w->objectName() == QString::fromLatin1(nome))
                return true;
        return false;
    }
    QString nomeDoFoco() const {
        QWidget* w = m_form->focusWidget();
        return w ? w->objectName() + u'/' + (w->parentWidget() ? w->parentWidget()->objectName() : QString())
                 : QStringLiteral("(none)");
    }

    // The close box: the question answered yes.
    bool fechaPelaCaixa() {
        hooks().answers.append(UiHooks::ResultYes);
        QCloseEvent ev;
        QApplication::sendEvent(m_form.get(), &ev);
        QCoreApplication::processEvents();
        return ev.isAccepted();
    }

    // The beneficiary search's locate, kept from when the search was opened.
    PosicionaCampoFn m_posiciona;
    int m_aberturas = 0;
    const char* m_escopo = nullptr;
};

// ---- The pages ------------------------------------------------------------------------

const Pagina kPaginas[] = {
    {"Remessa", "tsRemessa",
     [](SaidasDoEditor& t) {
         t.cria("chkRemessa");
         ASSERT_FALSE(t.HasFatalFailure());
         for (const char* nif : {"A1", "B1"}) {
             TwkzRemessa r;
             r.SetInTipoBeneficiario(QStringLiteral("2"));
             r.SetCdPais(QStringLiteral("249"));
             r.SetNif(QString::fromLatin1(nif));
             r.SetInBenefDispensaNif(QStringLiteral("N"));
             r.SetInPaisDispensaNif(QStringLiteral("N"));
             r.SetCdRelFonteBeneficiario(QStringLiteral("500"));
             r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME ") + QString::fromLatin1(nif));
             r.SetLogradouro(QStringLiteral("MAIN STREET"));
             TwkzRemessaDAO().Inclui(r);
         }
         t.reabre();
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(600);
         t.botao("btnBbFirst");
     },
     [](SaidasDoEditor& t) {
         t.botao("SpeedButton9");
         TfrmRemessa* f = t.m_form->findChild<TfrmRemessa*>();
         ASSERT_TRUE(f);
         auto& v = f->Valores();
         const int l = v.LinhaEditada();
         ASSERT_GE(l, 0);
         v.setData(v.index(l, M::ColData), QStringLiteral("10/03/2012"));
         v.setData(v.index(l, M::ColCdRetencao), QStringLiteral("0422"));
         v.setData(v.index(l, M::ColFormaTributacao), QStringLiteral("10"));
         v.setData(v.index(l, M::ColRendimentoPago), QStringLiteral("1000"));
         v.setData(v.index(l, M::ColIRRF), QStringLiteral("150"));
     },
     [](SaidasDoEditor& t) {
         auto& v = t.m_form->findChild<TfrmRemessa*>()->Valores();
         v.setData(v.index(v.LinhaEditada(), M::ColTipoRendimento), QStringLiteral("120"));
     },
     [](SaidasDoEditor& t) { t.botao("SpeedButton9"); }, "O tipo de rendimento deve ser informado",
     "grdValores", "select count(*) from TB_VALOR_REMESSA",
     "select count(*) from TB_VALOR_REMESSA where TVRE_VL_IRRF = 150 and TVRE_CD_TIPO_RENDIMENTO = 120",
     false, "btnBbNext"},

    {"Dependente", "tsPlanoSaude",
     [](SaidasDoEditor& t) {
         t.cria("chkPlanoSaude");
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(800);
         t.preenche("edtCNPJOperadora", "12345678000195");
         t.preenche("edtRegistroANS", "123455");
         t.preenche("edtNomeOperadora", "OPERADORA EXEMPLO SA");
         t.preenche("edtCPFTitular", "52998224725");
         t.preenche("edtNomeTitular", "MARIA DA SILVA");
         t.preenche("edtTitularValor", "1000,00");
         t.foca("edtCNPJOperadora");
         ASSERT_EQ(t.conta("select count(*) from TB_PS_TITULAR", false), 1)
             << t.mensagens().join(u'|').toStdString();
     },
     [](SaidasDoEditor& t) {
         t.botao("btnIncluiDependente");
         t.celulas({"", "PEDRO", "", "", ""});
     },
     [](SaidasDoEditor& t) {
         QWidget* foco = QApplication::focusWidget();
         ASSERT_TRUE(foco) << t.nomeDoFoco().toStdString();
         digita(foco, QStringLiteral("250"));
     },
     [](SaidasDoEditor& t) { t.botao("btnIncluiDependente"); },
     "O valor pago no ano para o(a) dependente PEDRO não pode ser igual a zero.", "edtValorDependente",
     "select count(*) from TB_PS_DEPENDENTE", "select count(*) from TB_PS_DEPENDENTE where TPD_VL_PAGO = 250",
     false, nullptr},

    {"Operadora", "tsPlanoSaude",
     [](SaidasDoEditor& t) {
         t.cria("chkPlanoSaude");
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(800);
     },
     [](SaidasDoEditor& t) { t.preenche("edtCNPJOperadora", "00000000000191"); },
     [](SaidasDoEditor& t) {
         t.preenche("edtRegistroANS", "200000");
         t.preenche("edtNomeOperadora", "SAUDE TRES SA");
     },
     [](SaidasDoEditor& t) { t.foca("edtCNPJOperadora"); }, "Número de registro na ANS ausente.",
     "edtRegistroANS", "select count(*) from TB_PS_OPERADORA",
     "select count(*) from TB_PS_OPERADORA where TPO_REGISTRO_ANS = '200000'", false, nullptr},

    {"MesesRra", "tsRraDeclarante",
     [](SaidasDoEditor& t) {
         t.cria();
         ASSERT_FALSE(t.HasFatalFailure());
         t.m_escopo = "frmRraDeclarante";
         t.vaiParaSecao(150);
     },
     // A beneficiary's CPF without the name; the name typed makes it complete.
     [](SaidasDoEditor& t) { t.preenche("edtCpfBeneficiario", "11144477735"); },
     [](SaidasDoEditor& t) { t.preenche("edtNomeBeneficiario", "JOSE DO RRA"); },
     [](SaidasDoEditor& t) { t.foca("edtCpfBeneficiario"); }, "Nome deve ter no mínimo duas letras",
     "edtNomeBeneficiario", "select count(*) from RRA_ITEM where NR_PF_PJ = '111444777'", nullptr, false,
     nullptr},

    {"ItemDeFundo", "TsFundos",
     [](SaidasDoEditor& t) {
         t.cria("chkFC");
         ASSERT_FALSE(t.HasFatalFailure());
         t.m_escopo = "FrBeneficiariosAnexo";
         t.vaiParaSecao(300);
         t.preenche("DeCnpjFundo", "12345678000195");
         t.preenche("DeNomeFundo", "FUNDO ALFA RENDA");
         t.foca("DblcCodRet");
         ASSERT_EQ(t.conta("select count(*) from FONTES where NR_PF_PJ = '123456780001'", false), 1)
             << t.mensagens().join(u'|').toStdString();
     },
     [](SaidasDoEditor& t) { t.preenche("DeCpfCnpjBenef", "11144477735"); },
     [](SaidasDoEditor& t) {
         t.preenche("DeNomeBenef", "JOSE COTISTA");
         t.preenche("DblcCodRet", "0924");
         tecla(Qt::Key_Tab);
         auto* grade = controle<TZorvCustomGrid>(t.pagina("FrBeneficiariosAnexo"),
                                                 QStringLiteral("DgrRendimentosDeducoes"));
         digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 1, QStringLiteral("1500,00"));
     },
     [](SaidasDoEditor& t) { t.foca("DeCpfCnpjBenef"); }, "Nome deve ter no mínimo duas letras",
     "DeNomeBenef", "select count(*) from ZORV_ITENS where E_NR_PF_PJ = '111444777'", nullptr, false,
     nullptr},

    {"Email", "TsInformacoes",
     [](SaidasDoEditor& t) {
         t.cria();
         ASSERT_FALSE(t.HasFatalFailure());
         t.escolheResponsavel();
     },
     [](SaidasDoEditor& t) { t.preenche("DeEmail", "fulano"); },
     [](SaidasDoEditor& t) {
         t.foca("DeEmail");
         qobject_cast<QLineEdit*>(t.em("DeEmail"))->selectAll();
         digitaNoFoco(QStringLiteral("fulano@empresa.com.br"));
     },
     [](SaidasDoEditor& t) { t.foca("DeEmail"); }, "Correio eletrônico(e-mail) inválido", "DeEmail",
     // Any address stored but the one picked with the responsible person.
     "select count(*) from ZORVS where ED_EMAIL is distinct from 'maria@empresa.com.br'",
     "select count(*) from ZORVS where ED_EMAIL = 'fulano@empresa.com.br'", false, nullptr},
};

// ---- The ways out ---------------------------------------------------------------------

const Saida kSaidas[] = {
    {"Arvore",
     [](SaidasDoEditor& t) { t.clicaNoNo(t.paginaAtiva() == QStringLiteral("TsInformacoes") ? 201 : 100); },
     false},
    {"BarraDaPagina", [](SaidasDoEditor&) {}, false}, // the page's own button, below
    {"Posicionar",
     [](SaidasDoEditor& t) {
         ASSERT_TRUE(t.m_posiciona);
         // A pending issue of the contact fields, or of an RRA item.
         const bool info = t.paginaAtiva() == QStringLiteral("TsInformacoes");
         t.m_posiciona(QString(), QString(), info ? Obj::RraDeclarante : Obj::Ni);
         QCoreApplication::processEvents();
     },
     false},
    {"Fechar", [](SaidasDoEditor& t) { t.m_form->Acao(Cmd::MiFecharDeclaracao)->trigger(); }, true},
    {"Abrir",
     [](SaidasDoEditor& t) {
         PontosEntrada().ExibeAbreDeclaracao = [&t](TZorv&, TColecaoZorv&, const QString&) {
             ++t.m_aberturas;
             return false;
         };
         t.m_form->Acao(Cmd::MiAbrir)->trigger();
     },
     true},
    {"CaixaDeFechar", [](SaidasDoEditor& t) { t.fechaPelaCaixa(); }, true},
    {"Sair",
     [](SaidasDoEditor& t) {
         hooks().answers.append(UiHooks::ResultYes);
         t.m_form->Acao(Cmd::MiSair)->trigger();
         QCoreApplication::processEvents();
     },
     true},
    {"Sinal", [](SaidasDoEditor& t) { t.m_form->FechaPorSinal(); }, true},
};

struct Caso {
    int pagina;
    int saida;
    UsoMenu menu = UsoMenu::Nenhum;
};

class SaidaDaPagina : public SaidasDoEditor, public ::testing::WithParamInterface<std::tuple<Caso, bool>> {
protected:
    const Pagina& pg() const { return kPaginas[std::get<0>(GetParam()).pagina]; }
    const Saida& sd() const { return kSaidas[std::get<0>(GetParam()).saida]; }
    bool barra() const { return QString::fromLatin1(sd().nome) == QStringLiteral("BarraDaPagina"); }

    void prepara() {
        // The search opened before the row is typed: its locate is kept for later.
        PontosEntrada().ExibePesquisa = [this](TZorv&, TEscopoPesquisa, const PosicionaCampoFn& f) {
            m_posiciona = f;
        };
        pg().prepara(*this);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(paginaAtiva(), QString::fromLatin1(pg().aba));
        if (QString::fromLatin1(sd().nome) == QStringLiteral("Posicionar")) {
            const QPointer<QWidget> foco = QApplication::focusWidget();
            m_form->Acao(Cmd::MiPesquisar)->trigger();
            if (foco)
                foco->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(m_posiciona);
        }
        hooks().reset();
        installUiHooks(&m_caixa);
    }
    void sai() {
        usaMenu(std::get<0>(GetParam()).menu);
        ASSERT_FALSE(HasFatalFailure());
        if (barra())
            botao(pg().barra);
        else
            sd().sai(*this);
        QCoreApplication::processEvents();
        // The user back in the window once the boxes are gone.
        if (m_form->isVisible()) {
            QApplication::setActiveWindow(m_form.get());
            ativa();
        }
    }
    // The way out went where it leads.
    void foi(const QString& pagina) {
        if (sd().fecha) {
            EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
        } else if (!barra()) {
            EXPECT_NE(paginaAtiva(), pagina);
        }
        if (QString::fromLatin1(sd().nome) == QStringLiteral("Abrir")) {
            EXPECT_EQ(m_aberturas, 1);
        }
    }
    int gravadas() const { return conta(pg().gravada, pg().noCatalogo); }
    int completas() const { return conta(pg().completa ? pg().completa : pg().gravada, pg().noCatalogo); }

    CaixaQueTiraOFoco m_caixa;
};

TEST_P(SaidaDaPagina, Linha) {
    prepara();
    ASSERT_FALSE(HasFatalFailure());
    const QString aba = paginaAtiva();
    if (!std::get<1>(GetParam())) {
        // An untouched new row: the way out goes, nothing stored, nothing asked
        // but the closing's own question.
        pg().intocada(*this);
        ASSERT_FALSE(HasFatalFailure());
        hooks().reset();
        sai();
        EXPECT_EQ(mensagens().filter(QStringLiteral("Confirma sair")).size(), mensagens().size())
            << mensagens().join(u'|').toStdString();
        EXPECT_EQ(gravadas(), 0);
        foi(aba);
        return;
    }
    pg().recusada(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(gravadas(), 0) << "stored before the way out";
    if (QString::fromLatin1(sd().nome) == QStringLiteral("Sinal")) {
        // Nobody can answer a box (a refusal goes to the log): the row made
        // complete, still being typed, is stored without a word.
        pg().corrige(*this);
        ASSERT_FALSE(HasFatalFailure());
        hooks().reset();
        sai();
        EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
        EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
        EXPECT_EQ(gravadas(), 1);
        EXPECT_EQ(completas(), 1);
        return;
    }
    hooks().reset();
    sai();
    salvaTela(m_form.get(), QStringLiteral("SaidasDoEditor-%1-%2-recusada").arg(pg().nome, sd().nome));
    ASSERT_FALSE(hooks().messages.isEmpty()) << "refused without a word";
    EXPECT_TRUE(mensagens().first().startsWith(QString::fromUtf8(pg().mensagem)))
        << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(paginaAtiva(), aba) << "nothing moved " << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(focoEm(pg().foco)) << nomeDoFoco().toStdString();
    EXPECT_EQ(gravadas(), 0);
    EXPECT_EQ(m_aberturas, 0);

    // Corrected where the focus was left, the same way out stores it and goes.
    pg().corrige(*this);
    ASSERT_FALSE(HasFatalFailure());
    hooks().reset();
    sai();
    EXPECT_EQ(mensagens().filter(QStringLiteral("Confirma sair")).size(), mensagens().size())
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(gravadas(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(completas(), 1);
    foi(aba);
}

enum P { Remessa, Dependente, Operadora, MesesRra, ItemDeFundo, Email };
enum S { Arvore, BarraDaPagina, Posicionar, Fechar, Abrir, CaixaDeFechar, Sair, Sinal };

// Each way out with at least two pages, each page with at least two ways out.
const Caso kCasos[] = {
    {Remessa, BarraDaPagina},
    {Remessa, Arvore},
    {Remessa, Fechar},
    {Remessa, Sinal},
    {Dependente, Arvore},
    {Dependente, Sair},
    {Dependente, Posicionar},
    {Operadora, CaixaDeFechar},
    {Operadora, Abrir},
    {MesesRra, Sair},
    {MesesRra, Fechar},
    {MesesRra, CaixaDeFechar},
    {ItemDeFundo, Posicionar},
    {ItemDeFundo, Abrir},
    {ItemDeFundo, Sinal},
    {Email, CaixaDeFechar},
    {Email, Arvore},
    {Email, Sair},
    {Email, Posicionar},
    // Each way out again with the menu bar used first (the pages of payments
    // abroad, health plans and RRA keep their Alt keys: a click opens it there).
    {Remessa, Arvore, UsoMenu::Clique},
    {Remessa, BarraDaPagina, UsoMenu::Clique},
    {Dependente, Sair, UsoMenu::Clique},
    {Dependente, Posicionar, UsoMenu::Clique},
    {Operadora, CaixaDeFechar, UsoMenu::Clique},
    {MesesRra, Fechar, UsoMenu::Clique},
    {ItemDeFundo, Abrir, UsoMenu::AltLetra},
    {ItemDeFundo, Sinal, UsoMenu::AltLetra},
    {Email, CaixaDeFechar, UsoMenu::AltLetra},
    {ItemDeFundo, Posicionar, UsoMenu::SoAlt},
};

const char* const kUsosMenu[] = {"", "_DepoisDeAltD", "_DepoisDeCliqueNoMenu", "_DepoisDeAlt"};

std::string nomeCaso(const ::testing::TestParamInfo<std::tuple<Caso, bool>>& info) {
    const Caso c = std::get<0>(info.param);
    return std::string(kPaginas[c.pagina].nome) + "_" + kSaidas[c.saida].nome + kUsosMenu[int(c.menu)] +
           (std::get<1>(info.param) ? "_RecusadaDepoisCorrigida" : "_Intocada");
}

// Each case with an untouched row, and, where the page has one, a refused row.
std::vector<std::tuple<Caso, bool>> tabela() {
    std::vector<std::tuple<Caso, bool>> v;
    for (const Caso& c : kCasos) {
        v.emplace_back(c, false);
        if (kPaginas[c.pagina].recusada)
            v.emplace_back(c, true);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Tabela, SaidaDaPagina, ::testing::ValuesIn(tabela()), nomeCaso);

} // namespace
} // namespace zorv::test

namespace zorv::test {
namespace {

// The lawyer belongs to a process: clicked before there is a number, the
// focus goes to the number and nothing can be typed that would be lost;
// typed after the number and court, a tree click stores it with the process.
TEST_F(SaidasDoEditor, AdvogadoAntesDoNumero) {
    cria("chkDepositario");
    ASSERT_FALSE(HasFatalFailure());
    m_escopo = "FrBeneficiariosAdv";
    vaiParaSecao(400);
    ASSERT_EQ(paginaAtiva(), QStringLiteral("TsAdvogado"));
    hooks().reset();
    foca("DeCpfCnpjAdvogado");
    EXPECT_EQ(QApplication::focusWidget(), em("DeNrProcesso")) << nomeDoFoco().toStdString();
    digitaNoFoco(QStringLiteral("20120777"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(em("DeCpfCnpjAdvogado"))->text().remove(u'.').remove(u'-').trimmed(),
              QString());
    foca("cmbTipoProcesso");
    auto* justica = qobject_cast<QComboBox*>(em("cmbTipoProcesso"));
    ASSERT_TRUE(justica);
    justica->setCurrentIndex(1);
    Q_EMIT justica->activated(1);
    preenche("DeCpfCnpjAdvogado", "52998224725");
    preenche("DeNomeAdvogado", "JOAO ADVOGADO");
    vaiParaSecao(100);
    EXPECT_EQ(paginaAtiva(), QStringLiteral("TsInformacoes")) << mensagens().join(u'|').toStdString();
    const auto processo =
        linhas(QStringLiteral("select NR_ADVOGADO from FONTES where NR_PF_PJ = '20120777'"));
    ASSERT_EQ(processo.size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(processo[0].value(0).toString().startsWith(QStringLiteral("529982247")));
}

// The main window's own keys reach their commands while an edit has the
// focus, which would take them for itself (select all, end of line).
TEST_F(SaidasDoEditor, AtalhosDosComandosDeDentroDeUmaEdicao) {
    cria();
    ASSERT_FALSE(HasFatalFailure());
    int aberturas = 0;
    int verificacoes = 0;
    PontosEntrada().ExibeAbreDeclaracao = [&](TZorv&, TColecaoZorv&, const QString&) {
        ++aberturas;
        return false;
    };
    PontosEntrada().ExibePendencias = [&](TZorv&, const PosicionaCampoFn&) { ++verificacoes; };
    m_form->Principal().atualizaMenus();
    struct Caso {
        const char* campo;
        Qt::Key tecla;
        int* contador;
    };
    escolheResponsavel();
    ASSERT_FALSE(HasFatalFailure());
    const Caso casos[] = {{"DeNome", Qt::Key_E, &verificacoes},
                          {"DeEmail", Qt::Key_E, &verificacoes},
                          {"DeEmail", Qt::Key_A, &aberturas}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        if (!m_form->Principal().DeclaracaoAberta()) {
            reabre();
            ASSERT_FALSE(HasFatalFailure());
        }
        foca(c.campo);
        ASSERT_EQ(QApplication::focusWidget(), em(c.campo))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-")
            << " enabled " << em(c.campo)->isEnabled() << " visible " << em(c.campo)->isVisible()
            << " active " << m_form->isActiveWindow();
        const int antes = *c.contador;
        QTest::keyClick(QApplication::focusWidget(), c.tecla, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(*c.contador, antes + 1);
    }
}

// The summary's recomputation stays out of the Tools menu, as designed; the
// command itself recomputes and shows the summary page.
TEST_F(SaidasDoEditor, ResumoForaDoMenuFerramentas) {
    cria();
    ASSERT_FALSE(HasFatalFailure());
    PontosEntrada().ExibeCalculaResumo = [](TZorv&) { return 1; };
    m_form->Principal().atualizaMenus();
    auto* ferramentas = controle<QMenu>(m_form.get(), QStringLiteral("mnuFerramentas"));
    ASSERT_TRUE(ferramentas);
    QAction* resumo = nullptr;
    for (QAction* a : ferramentas->actions())
        if (a->text() == QStringLiteral("Atualizar o resumo da &declaração"))
            resumo = a;
    ASSERT_TRUE(resumo);
    EXPECT_FALSE(resumo->isVisible());
    m_form->Acao(Cmd::MiResumo)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(paginaAtiva(), QStringLiteral("TsResumo"));
}

} // namespace
} // namespace zorv::test
