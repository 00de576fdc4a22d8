// A field whose value is refused, left by a way that moves no focus by itself
// (a page key, a command's key or menu entry, the close box) or by a tree
// click: the field's own rule runs first, as a click elsewhere runs it. The
// refusal is said, the page, the field and its text stay, nothing reaches
// either database and the command does nothing; corrected, the same way out
// stores it and goes. A menu opened and closed first (its letter with Alt, a
// click on the bar, Alt alone) changes none of it.

#include "FluxoEditorFixture.h"

#include <QCloseEvent>

#include "model/TErro.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test::saidas_campo {
namespace {

class SaidasDoCampo;

// A field and a value it refuses.
struct Campo {
    const char* nome;
    const char* controle;                // the field, on the page below
    const char* pagina;                  // the editor's page it is on
    void (*prepara)(SaidasDoCampo&);     // the declaration made, the field with the focus
    void (*recusa)(SaidasDoCampo&);      // the refused value typed into it
    void (*corrige)(SaidasDoCampo&);     // the value made right
    QString (*guardado)(SaidasDoCampo&); // what the databases hold of it
    const char* corrigido;               // what they hold once corrected
};

// A way out; `fecha` when it ends with the declaration closed.
struct Saida {
    const char* nome;
    void (*sai)(SaidasDoCampo&);
    bool fecha;
};

const QString kOutroCpf = QStringLiteral("11144477735");

class SaidasDoCampo : public FluxoEditor {
public:
    using FluxoEditor::benef;
    using FluxoEditor::clicaNoNo;
    using FluxoEditor::criaDeclaracao;
    using FluxoEditor::escolheResponsavel;
    using FluxoEditor::info;
    using FluxoEditor::m_form;
    using FluxoEditor::mensagens;
    using FluxoEditor::pagina;
    using FluxoEditor::usaMenu;
    using FluxoEditor::vaiParaSecao;

    void SetUp() override {
        FluxoEditor::SetUp();
        PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    }
    // The windows the commands open, counted: the declaration is made first.
    void contaDialogos() {
        PontosEntrada().ExibeNovaDeclaracao = [this](TZorv&, TColecaoZorv&) {
            ++m_dialogos;
            return false;
        };
        PontosEntrada().ExibeAbreDeclaracao = [this](TZorv&, TColecaoZorv&, const QString&) {
            ++m_dialogos;
            return false;
        };
    }
    void TearDown() override {
        installUiHooks(&hooks());
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }

    // The key of a command or a page, pressed in the field holding the focus.
    void teclaCom(Qt::Key k, Qt::KeyboardModifier m) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, k, m);
        QCoreApplication::processEvents();
    }
    QLineEdit* campo(const Campo& c) {
        const bool informacoes = QString::fromLatin1(c.pagina) == QStringLiteral("TsInformacoes");
        return controle<QLineEdit>(pagina(informacoes ? "FrInformacoesZorv" : "FrBeneficiariosZorv"),
                                   QString::fromLatin1(c.controle));
    }
    // A beneficiary's number refused by its check digits, left by Tab: said once, kept selected.
    void cpfRecusadoPorTab() {
        auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
        clica(cpf);
        cpf->selectAll();
        digita(cpf, QStringLiteral("22233344406"));
        saiPorTab();
    }
    void saiPorTab() {
        hooks().reset();
        tecla(Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
        m_recusa = hooks().messages[0].text;
    }
    // Number, name, code and one month, typed over what the fields hold.
    void completaItem(const QString& nome) {
        auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
        cpf->setFocus(Qt::OtherFocusReason);
        cpf->selectAll();
        digita(cpf, kOutroCpf);
        auto* deNome = benef<TZorvEdit>("DeNomeBenef");
        clica(deNome);
        deNome->selectAll();
        digita(deNome, nome);
        auto* codRet = benef<TZorvLookupCombo>("DblcCodRet");
        clica(codRet->lineEdit());
        digita(codRet->lineEdit(), QStringLiteral("0561"));
        tecla(Qt::Key_Tab);
        auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
        digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 2, QStringLiteral("2000,00"));
    }
    QString nomeNosBancos() {
        const QString ni = kCnpj.left(12);
        const QString catalogo =
            linhasDoBanco(TServicoBancos::CaminhoCatalogo(),
                          QStringLiteral("select NM_NM_EMPR from ZORVS where NR_PF_PJ = '%1'").arg(ni))
                .value(0)
                .value(0)
                .toString();
        const QString declaracao =
            linhas(QStringLiteral("select NM_NM_EMPR from ZORVS")).value(0).value(0).toString();
        const QString fonte = linhas(QStringLiteral("select NM_NM_EMPR from FONTES where FONTE_DK = 1"))
                                  .value(0)
                                  .value(0)
                                  .toString();
        return catalogo + u'|' + declaracao + u'|' + fonte;
    }
    QString beneficiarioNosBancos() {
        const auto l = linhas(
            QStringLiteral("select count(*) from ZORV_ITENS where E_NR_PF_PJ = '%1'").arg(kOutroCpf.left(9)));
        const auto n = linhas(QStringLiteral("select NM_NM_EMPR from BENEFICIARIOS where NR_PF_PJ = '%1'")
                                  .arg(kOutroCpf.left(9)));
        return l.value(0).value(0).toString() + u'|' + n.value(0).value(0).toString();
    }
    // A new declaration with one item stored (JOSE DA SILVA), shown.
    void naItemGuardado() {
        criaDeclaracao();
        ASSERT_FALSE(HasFatalFailure());
        vaiParaSecao(205);
        completaItem(QStringLiteral("JOSE DA SILVA"));
        clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
        clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst");
        ASSERT_EQ(beneficiarioNosBancos(), QStringLiteral("1|JOSE DA SILVA"));
    }
    // The declarant's page of a new declaration, its responsible chosen.
    void naPaginaDoResponsavel() {
        criaDeclaracao();
        ASSERT_FALSE(HasFatalFailure());
        vaiParaSecao(100);
        escolheResponsavel();
    }
    // `texto` typed over a contact field's own, the field clicked first when asked.
    void digitaNoContato(const char* campo, const QString& texto, bool clicando) {
        auto* e = info<QLineEdit>(campo);
        if (clicando)
            clica(e);
        e->selectAll();
        digita(e, texto);
    }
    QString responsavelNoCatalogo(const QString& coluna) {
        return linhasDoBanco(
                   TServicoBancos::CaminhoCatalogo(),
                   QStringLiteral("select %1 from RESPONSAVEIS where NR_PF = '529982247'").arg(coluna))
            .value(0)
            .value(0)
            .toString()
            .trimmed();
    }
    bool fechaPelaCaixa() {
        hooks().answers.append(UiHooks::ResultYes);
        QCloseEvent ev;
        QApplication::sendEvent(m_form.get(), &ev);
        QCoreApplication::processEvents();
        return ev.isAccepted();
    }

    int m_dialogos = 0;
    QString m_recusa; // what the first refusal said, when the value was refused before the way out
};

const Campo kCampos[] = {
    {"NomeEmpresarialVazio", "DeNome", "TsInformacoes",
     [](SaidasDoCampo& t) {
         t.criaDeclaracao();
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(100);
         ASSERT_EQ(QApplication::focusWidget(), t.info<QLineEdit>("DeNome"));
     },
     [](SaidasDoCampo& t) {
         t.info<QLineEdit>("DeNome")->selectAll();
         tecla(Qt::Key_Delete);
         t.m_recusa = TErro(Msg::NomeEmpresarialIncompletoInvalido).GetMensagem();
     },
     [](SaidasDoCampo& t) { digita(t.info<QLineEdit>("DeNome"), QStringLiteral("NOVA RAZAO SOCIAL LTDA")); },
     [](SaidasDoCampo& t) { return t.nomeNosBancos(); },
     "NOVA RAZAO SOCIAL LTDA|NOVA RAZAO SOCIAL LTDA|NOVA RAZAO SOCIAL LTDA"},

    {"CpfRecusado", "DeCpfCnpjBenef", "TsBeneficiariosZorv",
     [](SaidasDoCampo& t) {
         t.criaDeclaracao();
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(205);
     },
     [](SaidasDoCampo& t) { t.cpfRecusadoPorTab(); },
     [](SaidasDoCampo& t) { t.completaItem(QStringLiteral("JOSE DA SILVA")); },
     [](SaidasDoCampo& t) { return t.beneficiarioNosBancos(); }, "1|JOSE DA SILVA"},

    // A beneficiary's number typed and not left yet: its check has not run.
    {"CpfDigitado", "DeCpfCnpjBenef", "TsBeneficiariosZorv",
     [](SaidasDoCampo& t) {
         t.criaDeclaracao();
         ASSERT_FALSE(t.HasFatalFailure());
         t.vaiParaSecao(205);
     },
     [](SaidasDoCampo& t) {
         auto* cpf = t.benef<TZorvEditNi>("DeCpfCnpjBenef");
         clica(cpf);
         cpf->selectAll();
         digita(cpf, QStringLiteral("22233344406"));
         t.m_recusa.clear(); // what its check says, heard on the way out
     },
     [](SaidasDoCampo& t) { t.completaItem(QStringLiteral("JOSE DA SILVA")); },
     [](SaidasDoCampo& t) { return t.beneficiarioNosBancos(); }, "1|JOSE DA SILVA"},

    // The responsible's phone typed with a leading zero, not left yet.
    {"TelefoneComZero", "DeTelefone", "TsInformacoes", [](SaidasDoCampo& t) { t.naPaginaDoResponsavel(); },
     [](SaidasDoCampo& t) {
         t.digitaNoContato("DeTelefone", QStringLiteral("0"), true);
         t.m_recusa = QStringLiteral("Telefone/Fax inválido. Não pode iniciar com o número 0.");
     },
     [](SaidasDoCampo& t) { t.digitaNoContato("DeTelefone", QStringLiteral("33339999"), false); },
     [](SaidasDoCampo& t) { return t.responsavelNoCatalogo(QStringLiteral("ED_TELEFONE")); }, "33339999"},

    // The responsible's e-mail typed wrong, not left yet.
    {"EmailInvalido", "DeEmail", "TsInformacoes", [](SaidasDoCampo& t) { t.naPaginaDoResponsavel(); },
     [](SaidasDoCampo& t) {
         t.digitaNoContato("DeEmail", QStringLiteral("Z"), true);
         t.m_recusa = QStringLiteral("Correio eletrônico(e-mail) inválido: Z.");
     },
     [](SaidasDoCampo& t) { t.digitaNoContato("DeEmail", QStringLiteral("nova@empresa.com.br"), false); },
     [](SaidasDoCampo& t) { return t.responsavelNoCatalogo(QStringLiteral("ED_EMAIL")); },
     "nova@empresa.com.br"},

    // A stored item's name changed to one its rules refuse.
    {"NomeDeItemGuardado", "DeNomeBenef", "TsBeneficiariosZorv", [](SaidasDoCampo& t) { t.naItemGuardado(); },
     [](SaidasDoCampo& t) {
         auto* nome = t.benef<TZorvEdit>("DeNomeBenef");
         clica(nome);
         nome->selectAll();
         digita(nome, QStringLiteral("JOSE AAAAA"));
         t.saiPorTab();
     },
     [](SaidasDoCampo& t) {
         auto* nome = t.benef<TZorvEdit>("DeNomeBenef");
         nome->selectAll();
         digita(nome, QStringLiteral("JOSE DE SOUZA"));
     },
     [](SaidasDoCampo& t) { return t.beneficiarioNosBancos(); }, "1|JOSE DE SOUZA"},
};

const Saida kSaidas[] = {
    {"TeclaDePagina",
     [](SaidasDoCampo& t) {
         t.teclaCom(t.m_form->Principal().PaginaAtiva() == QStringLiteral("TsInformacoes") ? Qt::Key_B
                                                                                           : Qt::Key_I,
                    Qt::AltModifier);
     },
     false},
    {"CtrlF", [](SaidasDoCampo& t) { t.teclaCom(Qt::Key_F, Qt::ControlModifier); }, true},
    {"CtrlN", [](SaidasDoCampo& t) { t.teclaCom(Qt::Key_N, Qt::ControlModifier); }, true},
    {"CtrlA", [](SaidasDoCampo& t) { t.teclaCom(Qt::Key_A, Qt::ControlModifier); }, true},
    {"MenuFechar", [](SaidasDoCampo& t) { t.m_form->Acao(Cmd::MiFecharDeclaracao)->trigger(); }, true},
    {"CaixaDeFechar", [](SaidasDoCampo& t) { t.fechaPelaCaixa(); }, true},
    {"Arvore",
     [](SaidasDoCampo& t) {
         t.clicaNoNo(t.m_form->Principal().PaginaAtiva() == QStringLiteral("TsInformacoes") ? 201 : 100);
     },
     false},
    // "Fechar" chosen in the "Declaração" menu by its letters.
    {"MenuPeloTeclado",
     [](SaidasDoCampo& t) {
         t.teclaCom(Qt::Key_D, Qt::AltModifier);
         QWidget* menu = QApplication::activePopupWidget();
         ASSERT_TRUE(menu);
         QTest::keyClick(menu, Qt::Key_F);
         QCoreApplication::processEvents();
     },
     true},
};

enum C { NomeEmpresarialVazio, CpfRecusado, CpfDigitado, TelefoneComZero, EmailInvalido, NomeDeItemGuardado };
enum S { TeclaDePagina, CtrlF, CtrlN, CtrlA, MenuFechar, CaixaDeFechar, Arvore, MenuPeloTeclado };
constexpr UsoMenu SemMenu = UsoMenu::Nenhum, AltLetra = UsoMenu::AltLetra, Clique = UsoMenu::Clique,
                  SoAlt = UsoMenu::SoAlt, CliqueDeFora = UsoMenu::CliqueDeFora;
const char* const kMenus[] = {"", "_DepoisDeAltD", "_DepoisDeCliqueNoMenu", "_DepoisDeAlt",
                              "_DepoisDeCliqueVindoDeFora"};

struct Caso {
    int campo;
    int saida;
    UsoMenu menu = SemMenu;
};

// A text refused by its value and left by a click gives way to the value's
// own (one word said): the tree goes only with the name the rule refuses.
const Caso kCasos[] = {
    {NomeEmpresarialVazio, TeclaDePagina},
    {NomeEmpresarialVazio, CtrlN},
    {NomeEmpresarialVazio, CtrlA},
    {NomeEmpresarialVazio, MenuFechar},
    {NomeEmpresarialVazio, Arvore},
    {CpfRecusado, TeclaDePagina},
    {CpfRecusado, CtrlN},
    {CpfRecusado, CtrlA},
    {CpfRecusado, CaixaDeFechar},
    {NomeDeItemGuardado, TeclaDePagina},
    {NomeDeItemGuardado, CtrlA},
    {NomeDeItemGuardado, MenuFechar},
    {NomeEmpresarialVazio, CaixaDeFechar},
    {NomeEmpresarialVazio, CtrlF},
    {CpfRecusado, CtrlF},
    {NomeEmpresarialVazio, MenuPeloTeclado},
    {CpfRecusado, MenuPeloTeclado},

    // The same with a menu opened and closed first.
    {NomeEmpresarialVazio, TeclaDePagina, AltLetra},
    {NomeEmpresarialVazio, CtrlF, AltLetra},
    {NomeEmpresarialVazio, CtrlN, AltLetra},
    {NomeEmpresarialVazio, CtrlA, AltLetra},
    {NomeEmpresarialVazio, MenuFechar, AltLetra},
    {NomeEmpresarialVazio, CaixaDeFechar, AltLetra},
    {NomeEmpresarialVazio, Arvore, AltLetra},
    {NomeEmpresarialVazio, MenuPeloTeclado, Clique},
    {CpfRecusado, TeclaDePagina, AltLetra},
    {CpfRecusado, CtrlF, AltLetra},
    {CpfRecusado, CtrlN, AltLetra},
    {CpfRecusado, CtrlA, AltLetra},
    {CpfRecusado, CaixaDeFechar, AltLetra},
    {CpfRecusado, MenuPeloTeclado, AltLetra},
    {NomeDeItemGuardado, TeclaDePagina, AltLetra},
    {NomeDeItemGuardado, CtrlA, AltLetra},
    {NomeDeItemGuardado, MenuFechar, AltLetra},
    {NomeEmpresarialVazio, CtrlF, Clique},
    {NomeEmpresarialVazio, Arvore, Clique},
    {CpfRecusado, CtrlN, Clique},
    {NomeDeItemGuardado, CtrlA, Clique},
    {NomeEmpresarialVazio, CtrlN, SoAlt},
    {CpfRecusado, CtrlF, SoAlt},
    {CpfRecusado, CaixaDeFechar, SoAlt},

    // Back from another window by a click on another field: the click is
    // the field's exit, its refusal said then, and the way out says it again.
    {NomeEmpresarialVazio, CtrlN, CliqueDeFora},
    {NomeEmpresarialVazio, CtrlF, CliqueDeFora},
    {NomeEmpresarialVazio, CaixaDeFechar, CliqueDeFora},
    {NomeEmpresarialVazio, TeclaDePagina, CliqueDeFora},
    {NomeEmpresarialVazio, CtrlA, CliqueDeFora},
    {CpfDigitado, CtrlN, CliqueDeFora},
    {CpfDigitado, CtrlF, CliqueDeFora},
    {CpfDigitado, CaixaDeFechar, CliqueDeFora},

    // The responsible's contact, typed and not left.
    {TelefoneComZero, CtrlA},
    {TelefoneComZero, CtrlA, AltLetra},
    {TelefoneComZero, CtrlN, AltLetra},
    {TelefoneComZero, TeclaDePagina, AltLetra},
    {TelefoneComZero, CaixaDeFechar, Clique},
    {EmailInvalido, CtrlF},
    {EmailInvalido, CtrlA, AltLetra},
    {EmailInvalido, CtrlN, Clique},
    {EmailInvalido, CaixaDeFechar, AltLetra},
};

class SaidaDoCampo : public SaidasDoCampo, public ::testing::WithParamInterface<Caso> {
protected:
    const Campo& cp() const { return kCampos[GetParam().campo]; }
    const Saida& sd() const { return kSaidas[GetParam().saida]; }
    void sai() {
        const qsizetype antes = hooks().messages.size();
        usaMenu(GetParam().menu);
        ASSERT_FALSE(HasFatalFailure());
        if (GetParam().menu != SemMenu) {
            // The click, or a menu's key over a value its type refuses, said
            // the refusal, or the value is right now: only the way out is counted.
            QStringList ditas;
            for (qsizetype i = antes; i < hooks().messages.size(); ++i)
                ditas << hooks().messages[i].text;
            if (m_recusa.isEmpty()) {
                m_recusa = ditas.join(u'|');
            } else if (!ditas.isEmpty()) {
                EXPECT_EQ(ditas.join(u'|').toStdString(), m_recusa.toStdString());
            }
            hooks().messages.resize(antes);
        }
        if (GetParam().menu == CliqueDeFora) {
            QApplication::setActiveWindow(m_form.get());
            ativa();
        }
        sd().sai(*this);
        QCoreApplication::processEvents();
        // The user back in the window once the boxes are gone.
        if (m_form->isVisible()) {
            QApplication::setActiveWindow(m_form.get());
            ativa();
        }
    }
};

TEST_P(SaidaDoCampo, RecusaDetemASaida) {
    cp().prepara(*this);
    ASSERT_FALSE(HasFatalFailure());
    contaDialogos();
    ASSERT_EQ(m_form->Principal().PaginaAtiva(), QString::fromLatin1(cp().pagina));
    const QString antes = cp().guardado(*this);
    cp().recusa(*this);
    ASSERT_FALSE(HasFatalFailure());
    QLineEdit* campo = this->campo(cp());
    ASSERT_TRUE(campo);
    const QString digitado = campo->text();

    CaixaQueTiraOFoco caixa;
    installUiHooks(&caixa);
    hooks().reset();
    sai();
    ASSERT_FALSE(HasFatalFailure());
    salvaTela(m_form.get(), QStringLiteral("SaidasDoCampo-%1-%2").arg(cp().nome, sd().nome));
    EXPECT_EQ(mensagens().join(u'|').toStdString(), m_recusa.toStdString()) << "said once";
    EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
    EXPECT_EQ(m_dialogos, 0);
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QString::fromLatin1(cp().pagina));
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(campo->text().toStdString(), digitado.toStdString());
    EXPECT_EQ(cp().guardado(*this).toStdString(), antes.toStdString()) << "nothing stored";

    // Corrected where it stands, the same way out stores it and goes.
    cp().corrige(*this);
    ASSERT_FALSE(HasFatalFailure());
    hooks().reset();
    sai();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(mensagens().filter(QStringLiteral("Confirma sair")).size(), mensagens().size())
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(cp().guardado(*this).toStdString(), cp().corrigido);
    if (sd().fecha)
        EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
    else
        EXPECT_NE(m_form->Principal().PaginaAtiva(), QString::fromLatin1(cp().pagina));
}

std::string nomeCaso(const ::testing::TestParamInfo<Caso>& info) {
    return std::string(kCampos[info.param.campo].nome) + "_" + kSaidas[info.param.saida].nome +
           kMenus[int(info.param.menu)];
}

INSTANTIATE_TEST_SUITE_P(Tabela, SaidaDoCampo, ::testing::ValuesIn(kCasos), nomeCaso);

} // namespace
} // namespace zorv::test::saidas_campo

namespace zorv::test::saidas_campo {
namespace {

// The statements reached by their key: the tree marks their node, as a click
// on it would, and a page key away marks that page's node again.
TEST_F(SaidasDoCampo, AltCMarcaOsComprovantesNaArvore) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    auto* arvore = controle<QTreeWidget>(m_form.get(), QStringLiteral("tArvore"));
    ASSERT_TRUE(arvore);
    const auto marcado = [arvore] {
        return arvore->currentItem() ? arvore->currentItem()->data(0, Qt::UserRole).toInt() : -1;
    };
    vaiParaSecao(100);
    ASSERT_NE(marcado(), 700);
    hooks().answers = {UiHooks::ResultYes};
    teclaCom(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsComprovante"));
    EXPECT_EQ(marcado(), 700);
    teclaCom(Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsInformacoes"));
    EXPECT_EQ(marcado(), 101);
}

} // namespace
} // namespace zorv::test::saidas_campo

namespace zorv::test::saidas_campo {
namespace {
// The bar used from one field, then another field entered from another
// window and typed into with a text its type refuses, then a menu's letter:
// the bar holds the focus for that field, not the first. A command then runs
// its rule (it gave the focus back to the first field, which let the command
// close the declaration and drop the text typed).
TEST_F(SaidasDoCampo, BarraSeguraOCampoDeAgoraNaoOUsadoAntes) {
    kCampos[TelefoneComZero].prepara(*this);
    ASSERT_FALSE(HasFatalFailure());
    contaDialogos();
    CaixaQueTiraOFoco caixa;
    installUiHooks(&caixa);
    auto* telefone = info<QLineEdit>("DeTelefone");
    const QString guardado = responsavelNoCatalogo(QStringLiteral("ED_TELEFONE"));
    clica(info<QLineEdit>("DeNome"));
    usaMenu(UsoMenu::AltLetra);
    ASSERT_FALSE(HasFatalFailure());
    {
        QWidget fora;
        fora.show();
        QApplication::setActiveWindow(&fora);
        QCoreApplication::processEvents();
        QTest::mouseClick(telefone, Qt::LeftButton);
        QApplication::setActiveWindow(m_form.get());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), telefone);
    telefone->selectAll();
    digita(telefone, QStringLiteral("0"));
    usaMenu(UsoMenu::AltLetra);
    ASSERT_FALSE(HasFatalFailure());
    hooks().reset();
    teclaCom(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Telefone/Fax inválido. Não pode iniciar com o número 0.")});
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
    QApplication::setActiveWindow(m_form.get());
    ativa();
    EXPECT_EQ(m_dialogos, 0);
    EXPECT_EQ(QApplication::focusWidget(), telefone);
    EXPECT_EQ(telefone->text(), QStringLiteral("0"));
    EXPECT_EQ(responsavelNoCatalogo(QStringLiteral("ED_TELEFONE")), guardado);
    installUiHooks(&hooks());
}
} // namespace
} // namespace zorv::test::saidas_campo

namespace zorv::test::saidas_campo {
namespace {

// A stored item's CPF changed to one its check digits refuse: each way out
// says it again however many times it is tried (the page keys that move
// between items or start a new one, the item's buttons, the tree, a page key,
// a command, the close box), and the CPF stays in its field with the focus.
TEST_F(SaidasDoCampo, CpfRecusadoDetemCadaSaidaTodaVez) {
    naItemGuardado();
    ASSERT_FALSE(HasFatalFailure());
    contaDialogos();
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    clica(cpf);
    cpf->selectAll();
    digita(cpf, QStringLiteral("12345678900"));
    const QString digitado = cpf->text();
    CaixaQueTiraOFoco caixa;
    installUiHooks(&caixa);
    const auto botao = [&](const char* nome) {
        auto* b = controle<QAbstractButton>(pagina("FrBeneficiariosZorv"), QString::fromLatin1(nome));
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const auto deOutraJanela = [&](const std::function<void()>& clique) {
        QWidget fora;
        outraJanelaAtiva(fora);
        ASSERT_FALSE(HasFatalFailure());
        clique();
    };
    const struct {
        const char* nome;
        std::function<void()> sai;
    } saidas[] = {
        {"Ctrl+N", [&] { teclaCom(Qt::Key_N, Qt::ControlModifier); }},
        {"Alt+PgDown", [&] { teclaCom(Qt::Key_PageDown, Qt::AltModifier); }},
        {"Alt+PgUp", [&] { teclaCom(Qt::Key_PageUp, Qt::AltModifier); }},
        {"Alt+Home", [&] { teclaCom(Qt::Key_Home, Qt::AltModifier); }},
        {"Alt+End", [&] { teclaCom(Qt::Key_End, Qt::AltModifier); }},
        {"Alt+Insert", [&] { teclaCom(Qt::Key_Insert, Qt::AltModifier); }},
        {"BbAdd", [&] { botao("BbAdd"); }},
        {"Alt+I", [&] { teclaCom(Qt::Key_I, Qt::AltModifier); }},
        {"arvore", [&] { clicaNoNo(100); }},
        // Another window active: the tree or a button clicked before this one is active again.
        {"arvore de outra janela", [&] { deOutraJanela([&] { clicaNoNo(100); }); }},
        {"BbAdd de outra janela", [&] { deOutraJanela([&] { botao("BbAdd"); }); }},
        // The menu opened and closed over the refused CPF may say it; the command says it again.
        {"Alt+D e Ctrl+A",
         [&] {
             usaMenu(UsoMenu::AltLetra);
             hooks().reset();
             teclaCom(Qt::Key_A, Qt::ControlModifier);
         }},
        {"caixa de fechar", [&] { fechaPelaCaixa(); }},
    };
    for (int vez = 0; vez < 2; ++vez)
        for (const auto& s : saidas) {
            SCOPED_TRACE(::testing::Message() << s.nome << " " << vez);
            hooks().reset();
            s.sai();
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(m_form.get());
            ativa();
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("CPF inválido: 123.456.789-00.")});
            EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
            EXPECT_EQ(m_form->Principal().PaginaAtiva(), QStringLiteral("TsBeneficiariosZorv"));
            EXPECT_EQ(QApplication::focusWidget(), cpf);
            EXPECT_EQ(cpf->text(), digitado);
        }
    EXPECT_EQ(m_dialogos, 0);
    EXPECT_EQ(beneficiarioNosBancos(), QStringLiteral("1|JOSE DA SILVA"));
    installUiHooks(&hooks());
}

// The stored item's code holding the focus, a click on its CPF: the typing
// goes where the click was aimed, not into January of its months.
TEST_F(SaidasDoCampo, CliqueDoCodigoNoCpfFicaNoCpf) {
    naItemGuardado();
    ASSERT_FALSE(HasFatalFailure());
    auto* codRet = benef<TZorvLookupCombo>("DblcCodRet");
    clica(codRet->lineEdit());
    ASSERT_TRUE(QApplication::focusWidget() == codRet->lineEdit() || QApplication::focusWidget() == codRet);
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    hooks().reset();
    clica(cpf);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cpf) << mensagens().join(u'|').toStdString();
    auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
    const int rendimento = coluna(grade, QStringLiteral("Tribut"));
    digitaNoFoco(QStringLiteral("12345678900"));
    EXPECT_EQ(grade->EditorAberto(), nullptr);
    EXPECT_EQ(grade->GetTextoCelula(rendimento, 1), QStringLiteral("0,00"));
    EXPECT_EQ(linhas(QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS")).value(0).value(0).toDouble(),
              0.0);
}

} // namespace
} // namespace zorv::test::saidas_campo
