// What a user types into the beneficiaries page is stored whichever way the
// item is left (the item buttons, another panel, the tree, the window's close
// box), and the value grids keep the shape of the item's code on every path
// that shows an item.

#include "FluxoEditorFixture.h"

#include <csignal>
#include <cstdio>

#include <QCloseEvent>
#include <QProcess>

#include "shell/TSinaisTermino.h"
#include "support/ConexoesDeTeste.h"
#include "support/FilhoIsolado.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

const QString kCpfA = QStringLiteral("11144477735");
const QString kCpfB = QStringLiteral("52998224725");

class ItensDigitados : public FluxoEditor {
protected:
    // A declaration open on its beneficiaries page with one item stored under 0561.
    void preparaComUmItem() {
        criaDeclaracao();
        ASSERT_FALSE(HasFatalFailure());
        vaiParaSecao(201);
        ASSERT_EQ(contador(), QStringLiteral("1/1"));
        incluiBeneficiario(kCpfA, QStringLiteral("111.444.777-35"), QStringLiteral("JOSÉ DA CONCEIÇÃO"),
                           QStringLiteral("0561"), 1, QStringLiteral("1500,00"), QStringLiteral("12,34"));
        ASSERT_EQ(contador(), QStringLiteral("2/2"));
        ASSERT_EQ(quantidadeItens(), 1);
        hooks().reset();
    }

    int quantidadeItens() const {
        return linhas(QStringLiteral("select count(*) from ZORV_ITENS")).value(0).value(0).toInt();
    }
    // The January taxable income stored for the beneficiary (base digits of the number).
    double rendimentoJaneiro(const QString& cpf) const {
        const auto l = linhas(QStringLiteral("select VL_RENDIME_JAN from ZORV_ITENS where E_NR_PF_PJ = '") +
                              cpf.left(9) + u'\'');
        return l.isEmpty() ? -1.0 : l[0].value(0).toDouble();
    }
    TZorvCustomGrid* gradeTributaveis() { return benef<TZorvCustomGrid>("DgrRendimentosDeducoes"); }
    void digitaRendimento(int mes, const QString& valor) {
        auto* grade = gradeTributaveis();
        digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), mes, valor);
    }
    // The close box: the question "Confirma sair do programa?" answered yes.
    bool fechaPelaCaixa() {
        hooks().answers.prepend(UiHooks::ResultYes);
        QCloseEvent ev;
        QApplication::sendEvent(m_form.get(), &ev);
        QCoreApplication::processEvents();
        return ev.isAccepted();
    }
};

TEST_F(ItensDigitados, NovoItemDigitadoEDeixadoPeloAnteriorEhGravado) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());

    // "+" with nothing typed, then "<": nothing is stored and the stored item shows.
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    EXPECT_EQ(quantidadeItens(), 1);
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();

    // "+", a beneficiary typed whole, then "<": it is stored, and the one before it shows.
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
    ASSERT_EQ(contador(), QStringLiteral("2/2"));
    digitaBeneficiario(kCpfB, QStringLiteral("529.982.247-25"), QStringLiteral("MARIA DAS DORES"),
                       QStringLiteral("0561"), 2, QStringLiteral("800,00"), QStringLiteral("5,00"));
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(quantidadeItens(), 2);
    EXPECT_EQ(contador(), QStringLiteral("1/2"));
    EXPECT_EQ(benef<TZorvEdit>("DeNomeBenef")->text(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbNext");
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    EXPECT_EQ(benef<TZorvEdit>("DeNomeBenef")->text(), QStringLiteral("MARIA DAS DORES"));
    const auto b = linhas(QStringLiteral("select TRIB_TRIBU, VL_RENDIME_FEV, VL_RETIDO_FEV from ZORV_ITENS "
                                         "where E_NR_PF_PJ = '529982247'"));
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].value(0).toString(), QStringLiteral("0561"));
    EXPECT_EQ(b[0].value(1).toDouble(), 800.0);
    EXPECT_EQ(b[0].value(2).toDouble(), 5.0);
    salvaTela(m_form.get(), QStringLiteral("ItensDigitados-novo-gravado-ao-voltar"));
}

TEST_F(ItensDigitados, NovoItemIncompletoNaoSaiSemAviso) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());

    // A number without a name: the same refusal as "+", and the user stays on the new item.
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
    auto* cpf = benef<TZorvEditNi>("DeCpfCnpjBenef");
    clica(cpf);
    digita(cpf, kCpfB);
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst");
    ASSERT_EQ(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(hooks().messages[0].text, QStringLiteral("Nome não informado."));
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    EXPECT_EQ(quantidadeItens(), 1);
}

TEST_F(ItensDigitados, ValorDigitadoEhGravadoAoSairDoPainel) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    ASSERT_EQ(contador(), QStringLiteral("1/1"));

    // Leaving the value pages for the identification panel stores the value.
    digitaRendimento(1, QStringLiteral("1600,00"));
    clica(benef<TZorvEdit>("DeNomeBenef"));
    EXPECT_EQ(rendimentoJaneiro(kCpfA), 1600.0);

    // And a click in the tree does too.
    digitaRendimento(1, QStringLiteral("1700,00"));
    vaiParaSecao(100);
    EXPECT_EQ(rendimentoJaneiro(kCpfA), 1700.0);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
}

TEST_F(ItensDigitados, FecharAJanelaGravaOuFicaComOErro) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());
    // Nothing else runs after the window closes here.
    PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    ASSERT_EQ(contador(), QStringLiteral("1/1"));

    // A name erased: the item is refused with its error and the program stays open.
    auto* nome = benef<TZorvEdit>("DeNomeBenef");
    digitaRendimento(1, QStringLiteral("1650,00"));
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    tecla(Qt::Key_Backspace);
    ASSERT_TRUE(nome->text().isEmpty());
    EXPECT_FALSE(fechaPelaCaixa());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_TRUE(m_form->Principal().DeclaracaoAberta());
    // The refusal is said before the question, which is then not asked.
    ASSERT_GE(hooks().messages.size(), 1) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Erro")) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(mensagens().filter(QStringLiteral("Confirma sair")).isEmpty())
        << mensagens().join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), nome) << "the field to correct";
    salvaTela(m_form.get(), QStringLiteral("ItensDigitados-fechar-recusado"));

    // Corrected, the close box stores the typed value and the program ends.
    hooks().reset();
    nome->setFocus(Qt::OtherFocusReason);
    digita(nome, QStringLiteral("JOSÉ DOIS"));
    EXPECT_TRUE(fechaPelaCaixa()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(rendimentoJaneiro(kCpfA), 1650.0);
    const auto n =
        linhas(QStringLiteral("select NM_NM_EMPR from BENEFICIARIOS where NR_PF_PJ = '111444777'"));
    ASSERT_EQ(n.size(), 1);
    EXPECT_EQ(n[0].value(0).toString().trimmed(), QStringLiteral("JOSÉ DOIS"));
}

TEST_F(ItensDigitados, InformacoesDigitadasSaoGravadasAoFecharAJanela) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    auto* nome = info<TZorvEdit>("DeNome");
    nome->setFocus(Qt::OtherFocusReason);
    nome->selectAll();
    digita(nome, QStringLiteral("COMÉRCIO RENOMEADO LTDA"));
    ASSERT_EQ(nome->text(), QStringLiteral("COMÉRCIO RENOMEADO LTDA"));
    EXPECT_TRUE(fechaPelaCaixa()) << mensagens().join(u'|').toStdString();
    const auto c =
        linhasDoBanco(TServicoBancos::CaminhoCatalogo(), QStringLiteral("select NM_NM_EMPR from ZORVS"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].value(0).toString().trimmed(), QStringLiteral("COMÉRCIO RENOMEADO LTDA"));
    const auto l = linhas(QStringLiteral("select NM_NM_EMPR from ZORVS"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString().trimmed(), QStringLiteral("COMÉRCIO RENOMEADO LTDA"));
}

// The shape of the taxable grid: its columns, its rows, and whether the illness box shows.
struct Forma {
    int colunas = 0;
    int linhas = 0;
    bool molestia = false;
    bool operator==(const Forma&) const = default;
};
void PrintTo(const Forma& f, std::ostream* os) {
    *os << f.colunas << " columns, " << f.linhas << " rows, illness box "
        << (f.molestia ? "shown" : "hidden");
}

TEST_F(ItensDigitados, GradeSegueOCodigoEmTodoCaminho) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());
    auto forma = [&] {
        auto* g = gradeTributaveis();
        return Forma{g->ColCount(), g->RowCount(), benef<QWidget>("pnlMolestia")->isVisible()};
    };
    incluiBeneficiario(kCpfB, QStringLiteral("529.982.247-25"), QStringLiteral("MARIA DAS DORES"),
                       QStringLiteral("0561"), 2, QStringLiteral("800,00"), QStringLiteral("5,00"));
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    const Forma escolhida = forma();
    EXPECT_TRUE(escolhida.molestia) << "0561 takes serious-illness income from a person";
    auto* grade = gradeTributaveis();
    QStringList meses;
    for (int linha = 1; linha < grade->RowCount(); ++linha)
        meses << grade->GetTextoCelula(0, linha);
    EXPECT_TRUE(meses.contains(QStringLiteral("13º Salário"))) << meses.join(u',').toStdString();

    const auto caminhos = std::vector<std::pair<const char*, std::function<void()>>>{
        {"first", [&] { clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst"); }},
        {"next", [&] { clicaBotao(pagina("FrBeneficiariosZorv"), "BbNext"); }},
        {"undo",
         [&] {
             digitaRendimento(3, QStringLiteral("10,00"));
             clicaBotao(pagina("FrBeneficiariosZorv"), "BbDesfazer");
         }},
        {"add, then prior",
         [&] {
             clicaBotao(pagina("FrBeneficiariosZorv"), "BbAdd");
             clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
         }},
        {"reopened",
         [&] {
             m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
             naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) { clicaBotao(w, "bbOK"); });
             m_form->Acao(Cmd::MiAbrir)->trigger();
             ativa();
             vaiParaSecao(201);
             clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst");
         }},
    };
    for (const auto& [nome, caminho] : caminhos) {
        caminho();
        EXPECT_EQ(benef<TZorvLookupCombo>("DblcCodRet")->currentText(), QStringLiteral("0561")) << nome;
        EXPECT_EQ(forma(), escolhida) << nome;
        salvaTela(m_form.get(), QStringLiteral("ItensDigitados-forma-") + QString::fromLatin1(nome));
    }
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
}

// Run only as the child of the test below: a declaration open on an item
// with a value typed and not yet stored, in the main loop as the program
// runs it, until a signal of the system arrives; then the program's close.
TEST_F(ItensDigitados, DISABLED_SinalDoSistemaComValorDigitado) {
    preparaComUmItem();
    ASSERT_FALSE(HasFatalFailure());
    PontosEntrada().ExecutaCopiaAutomatica = nullptr;
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    digitaRendimento(1, QStringLiteral("1650,00"));
    ASSERT_EQ(rendimentoJaneiro(kCpfA), 1500.0) << "not stored before the signal";
    TSinaisTermino sinais([](int) { QCoreApplication::exit(0); });
    std::printf("SINAL-PRONTO\n");
    std::fflush(stdout);
    QApplication::exec();
    ASSERT_EQ(sinais.Recebido(), SIGTERM);
    m_form->FechaPorSinal();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
    const fb::Connection* banco = ::zorv::test::ConexoesDeTeste::BancoDeclaracao();
    EXPECT_TRUE(!banco || !banco->connected()) << "the declaration stays attached";
    EXPECT_EQ(rendimentoJaneiro(kCpfA), 1650.0);
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
}

// SIGTERM (a logout, a shutdown) while a value is typed: the program stores
// it, detaches and ends normally instead of going on without its engine.
TEST(ItensDigitadosSinal, OSinalDoSistemaGravaOValorDigitadoETermina) {
    QProcess filho;
    const FilhoIsolado isolado;
    ASSERT_TRUE(isolado.Inicia(filho, "ItensDigitados.DISABLED_SinalDoSistemaComValorDigitado", {}));
    QByteArray saida = FilhoIsolado::LeAte(filho, "SINAL-PRONTO");
    ASSERT_TRUE(saida.contains("SINAL-PRONTO")) << saida.toStdString();
    ::kill(pid_t(filho.processId()), SIGTERM);
    const bool terminou = filho.waitForFinished(60000);
    saida += filho.readAllStandardOutput();
    if (!terminou) {
        filho.kill();
        filho.waitForFinished();
    }
    ASSERT_TRUE(terminou) << saida.toStdString();
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
}

} // namespace
} // namespace zorv::test
