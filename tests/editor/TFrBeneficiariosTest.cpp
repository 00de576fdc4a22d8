#include "editor/ui/TFrBeneficiarios.h"

#include "TBeneficiariosFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include "widgets/PaletaEditor.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvLookupCombo.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/ui/TFoPendencias.h"
#include "shell/TArvoreDeclaracao.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvEditNi.h"
#include "widgets/TZorvGridCompensacao.h"
#include "widgets/TZorvGridIsentos.h"
#include "widgets/TZorvGridRendimentosDeducoes.h"
#include "support/Telas.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

class FrBeneficiarios : public BeneficiariosFixture {
protected:
    TFrBeneficiarios& Abre(TZorv& z) {
        m_frame = std::make_unique<TFrBeneficiarios>(QStringLiteral("FrBeneficiariosZorv"));
        m_frame->SetArvore(m_arvorePrincipal);
        m_frame->resize(900, 640);
        m_frame->SetZorv(&z);
        m_frame->Inicializa(0, {});
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
        // The first focus settles (entering the code of a blank item moves on to the number).
        QApplication::processEvents();
        return *m_frame;
    }
    void TearDown() override {
        m_frame.reset();
        BeneficiariosFixture::TearDown();
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_frame.get(), QString::fromLatin1(nome));
    }
    QString Contador() { return C<QLabel>("lblContador")->text(); }
    void Clica(const char* botao) { C<TBotaoFerramenta>(botao)->click(); }
    QString Codigo() { return m_frame->Editor().Item()->GetCodigoRetencao().GetCodigo(); }
    // Moves with the buttons to the stored item of that code.
    void VaiAte(const char* codigo) {
        Clica("BbFirst");
        for (int i = 0; i < 5 && Codigo() != QLatin1String(codigo); ++i)
            Clica("BbNext");
        ASSERT_EQ(Codigo(), QString::fromLatin1(codigo));
    }
    // What the declaration frame does for a tree section.
    void Secao(int codigo) {
        m_frame->SetSecaoAtual(codigo);
        m_frame->MostraSecao(codigo);
    }
    // Lets the queued focus moves run.
    static QWidget* Foco() {
        QApplication::processEvents();
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // The focused control's name, to read in a failure.
    static QString NomeFoco() {
        QWidget* w = Foco();
        return w ? w->objectName() + QStringLiteral(" (") +
                       QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(")")
                 : QStringLiteral("(none)");
    }
    // Types a number into the CPF/CNPJ edit as the user would, leaving the focus there.
    void DigitaCpf(const QString& numero) {
        auto* cpf = C<TZorvEditNi>("DeCpfCnpjBenef");
        cpf->setFocus();
        cpf->setText(numero);
        cpf->setModified(true);
        ASSERT_TRUE(cpf->ConfirmaValor());
        cpf->setFocus();
    }
    std::unique_ptr<TFrBeneficiarios> m_frame;
    // The main form's tree the frame is handed, as the declaration frame does.
    IArvoreSecoes* m_arvorePrincipal = nullptr;
};

// The frame with the main form's tree registered (value sections shown).
class FrBeneficiariosArvore : public FrBeneficiarios {
protected:
    TFrBeneficiarios& AbreComArvore(TZorv& z) {
        m_arvore.AtualizaArvore(z);
        m_arvore.SetmostraRendimentosIsentos(true);
        m_arvore.SetmostraMolestia(true);
        m_arvore.SetmostraCompensacaoExigibilidade(true);
        m_arvorePrincipal = &m_arvore;
        return Abre(z);
    }
    QString Barra() { return C<QLabel>("pnlDesc")->text(); }
    qint16 NoSelecionado() { return m_arvore.NoSelecionado() ? m_arvore.NoSelecionado()->Codigo : 0; }
    TArvoreDeclaracao m_arvore;
};

TEST_F(FrBeneficiarios, CicloDeVidaDosItensPelosBotoes) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* cpf = C<TZorvEditNi>("DeCpfCnpjBenef");
    const struct {
        const char* botao;
        const char* contador;
        const char* codigo;
        bool primeiro, proximo, exclui;
    } passos[] = {
        {nullptr, "6/6", "", true, false, false},     {"BbFirst", "1/5", "0561", false, true, true},
        {"BbNext", "2/5", "0588", true, true, true},  {"BbNext", "3/5", "1708", true, true, true},
        {"BbLast", "5/5", "3208", true, false, true}, {"BbPrior", "4/5", "5936", true, true, true},
        {"BbAdd", "6/6", "", true, false, false},     {"BbPrior", "4/5", "5936", true, true, true},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.botao ? p.botao : "inicio");
        if (p.botao)
            Clica(p.botao);
        EXPECT_EQ(Contador(), QString::fromLatin1(p.contador));
        EXPECT_EQ(Codigo(), QString::fromLatin1(p.codigo));
        EXPECT_EQ(C<TZorvLookupCombo>("DblcCodRet")->currentText(), QString::fromLatin1(p.codigo));
        EXPECT_EQ(C<TBotaoFerramenta>("BbFirst")->isEnabled(), p.primeiro);
        EXPECT_EQ(C<TBotaoFerramenta>("BbNext")->isEnabled(), p.proximo);
        EXPECT_EQ(C<TBotaoFerramenta>("BbDelete")->isEnabled(), p.exclui);
        EXPECT_EQ(cpf->text().isEmpty(), !p.exclui);
    }
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(FrBeneficiarios, CliqueDuranteUmMovimentoEIgnorado) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    Clica("BbFirst");
    int cliques = 0;
    m_frame->Editor().AposMover = [&] {
        if (cliques++ == 0)
            Clica("BbNext");
    };
    Clica("BbNext");
    m_frame->Editor().AposMover = nullptr;
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(Contador(), QStringLiteral("2/5"));
}

TEST_F(FrBeneficiarios, ExclusaoComNaoMantemEIncluiSemNomeAvisa) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    hooks().answers = {UiHooks::ResultNo};
    Clica("BbDelete");
    ASSERT_EQ(Mensagens().size(), 1);
    // The edit's text as it stands (raw digits while it has the focus) and the combo's code.
    QString ni = C<TZorvEditNi>("DeCpfCnpjBenef")->text();
    EXPECT_TRUE(ni.remove(u'.').remove(u'-').startsWith(QStringLiteral("100000001")));
    EXPECT_EQ(Mensagens()[0], QStringLiteral("Confirma a exclusão do beneficiário %1 para o código 0561?")
                                  .arg(C<TZorvEditNi>("DeCpfCnpjBenef")->text()));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), 5);
    EXPECT_EQ(Codigo(), QStringLiteral("0561"));

    hooks().reset();
    Clica("BbAdd");
    auto* cpf = C<TZorvEditNi>("DeCpfCnpjBenef");
    cpf->setFocus();
    cpf->setText(QStringLiteral("11144477735"));
    cpf->setModified(true);
    ASSERT_TRUE(cpf->ConfirmaValor());
    Clica("BbAdd");
    ASSERT_FALSE(Mensagens().isEmpty());
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Nome não informado."));
    EXPECT_EQ(cpf->text().remove(u'.').remove(u'-'), QStringLiteral("11144477735")) << "the item is kept";
}

TEST_F(FrBeneficiarios, EnterNaGradeTributavelGravaEIniciaNovoItem) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0588");
    auto* grade = C<TZorvGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    m_frame->Editor().Item()->GetTributaveis().GetRendimento(2).SetValor(2000 * R);
    m_frame->Editor().Item()->SetModificado(true);
    grade->setFocus();
    ASSERT_TRUE(grade->OnPressEnter);
    grade->OnPressEnter();
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT VL_RENDIME_FEV FROM ZORV_ITENS WHERE TRIB_TRIBU = '0588'"))
                      .toDouble() *
                  R,
              2000 * R);
    EXPECT_EQ(Contador(), QStringLiteral("6/6"));
    EXPECT_TRUE(C<TZorvEditNi>("DeCpfCnpjBenef")->text().isEmpty());
}

TEST_F(FrBeneficiarios, PaginasDoItemESuasTelas) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    auto* paginas = C<QStackedWidget>("PCZorvItem");
    auto* grade = C<TZorvGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    EXPECT_EQ(grade->GetTituloColuna(8), QStringLiteral("Imposto\rRetido"));
    EXPECT_TRUE(grade->DecimoTerceiro());
    EXPECT_TRUE(C<QWidget>("pnlMolestia")->isVisible());
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_tributaveis"));
    m_frame->MostraSecao(202);
    EXPECT_EQ(paginas->currentIndex(), 1);
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_compensacao"));
    m_frame->MostraSecao(203);
    EXPECT_EQ(paginas->currentIndex(), 2);
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_subjudice"));
    m_frame->MostraSecao(204);
    EXPECT_EQ(paginas->currentIndex(), 3);
    EXPECT_GT(paginas->maximumHeight(), 0);
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_isentos"));

    // A company under 1708 has no exempt line: the pages collapse on the exempt page.
    VaiAte("1708");
    m_frame->MostraSecao(204);
    EXPECT_EQ(paginas->maximumHeight(), 0);
    EXPECT_FALSE(grade->Deducao() || grade->DeducaoPO() || grade->DeducaoPA());
    EXPECT_FALSE(C<QWidget>("pnlMolestia")->isVisible());
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_isentos_recolhido"));
}

TEST_F(FrBeneficiarios, MolestiaComDataEDesmarcarZeraNoBanco) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    auto* caixa = C<QCheckBox>("chkMolestia");
    ASSERT_TRUE(caixa->isVisible());
    caixa->click();
    EXPECT_EQ(
        Valor(z, QStringLiteral("SELECT IN_MOLESTIA FROM ZORV_ITENS WHERE TRIB_TRIBU = '0561'")).toString(),
        QStringLiteral("S"));
    Secao(206);
    auto* data = C<TZorvDateEdit>("edtDataMolestia");
    EXPECT_TRUE(C<QWidget>("pnlDtMolestia")->isVisible());
    data->SetTexto(QStringLiteral("10/05/2012"));
    m_frame->Editor().SetDataLaudo(data->Texto());
    m_frame->Editor().Item()->GetTributaveis().GetMolestia(3).SetValor(50 * R);
    ASSERT_TRUE(m_frame->SalvaAlteracoes());
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_molestia"));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT VL_MOLESTIA_MAR FROM ZORV_ITENS WHERE TRIB_TRIBU = '0561'"))
                      .toDouble() *
                  R,
              50 * R);

    Secao(201);
    ASSERT_TRUE(caixa->isVisible());
    caixa->click();
    EXPECT_TRUE(data->Vazia());
    const auto l =
        Linhas(z, QStringLiteral("SELECT VL_MOLESTIA_MAR, IN_MOLESTIA, DATA_LAUDO FROM ZORV_ITENS WHERE "
                                 "TRIB_TRIBU = '0561'"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0].toDouble(), 0.0);
    EXPECT_EQ(l[0][1].toString(), QStringLiteral("N"));
    EXPECT_TRUE(!l[0][2].toDate().isValid() || l[0][2].toDate() == QDate(1899, 12, 30));
}

TEST_F(FrBeneficiarios, TrocaDeCodigoNaoRestauraEDecimoTerceiroZerado) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    auto* combo = C<TZorvLookupCombo>("DblcCodRet");
    combo->setEditText(QStringLiteral("3208"));
    hooks().answers = {UiHooks::ResultNo};
    ASSERT_TRUE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("0561"));
    EXPECT_EQ(Codigo(), QStringLiteral("0561"));

    hooks().reset();
    combo->setEditText(QStringLiteral("3208"));
    hooks().answers = {UiHooks::ResultYes};
    ASSERT_TRUE(m_frame->SalvaAlteracoes());
    const auto l = Linhas(
        z, QStringLiteral("SELECT TRIB_TRIBU, VL_RENDIME_13 FROM ZORV_ITENS WHERE E_NR_PF_PJ = '100000001'"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0].toString(), QStringLiteral("3208"));
    EXPECT_EQ(l[0][1].toDouble(), 0.0) << "the thirteenth value does not survive a code without it";
}

TEST_F(FrBeneficiarios, OutrosEspecificarColaSemBarraESemTocarAAreaDeTransferencia) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    m_frame->MostraSecao(204);
    auto* outros = C<TZorvEdit>("edtAnualEspecificarOutros");
    if (!outros->isVisible())
        GTEST_SKIP() << "0561 shows no other exempt line for this nature";
    const QString colado = QStringLiteral("aluguel|") + QString(70, u'x');
    QApplication::clipboard()->setText(colado);
    outros->setFocus();
    QTest::keyClick(outros, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), colado);
    EXPECT_EQ(outros->text().size(), 60);
    EXPECT_FALSE(outros->text().contains(u'|'));
    EXPECT_TRUE(outros->text().startsWith(QStringLiteral("aluguelx")));
}

TEST_F(FrBeneficiariosArvore, BarraSegueASecaoDaArvore) {
    TZorv& z = DeclaracaoCnpj();
    AbreComArvore(z);
    const QString base = QStringLiteral("Beneficiário do declarante - ");
    VaiAte("0561");

    // A move from a value section goes back to the taxable income, in the tree too.
    Secao(203);
    Clica("BbNext");
    EXPECT_EQ(m_frame->SecaoAtual(), 201);
    EXPECT_EQ(NoSelecionado(), 201);
    EXPECT_EQ(Barra(), base + QStringLiteral("Rendimentos tributáveis"));

    // Entering a value page names its section.
    Clica("BbPrior");
    Secao(202);
    auto* compensacao = C<QWidget>("DgcCompensacao");
    C<QWidget>("DeCpfCnpjBenef")->setFocus();
    compensacao->setFocus();
    EXPECT_EQ(Barra(), base + QStringLiteral("Compensação de imposto por decisão judicial"));
    EXPECT_EQ(NoSelecionado(), 202);

    // The illness box: ticked in the illness section keeps it, unticked shows the income.
    Secao(201);
    auto* caixa = C<QCheckBox>("chkMolestia");
    caixa->click();
    Secao(206);
    C<QWidget>("DeCpfCnpjBenef")->setFocus();
    C<QWidget>("DgrRendimentosDeducoes")->setFocus();
    EXPECT_EQ(Barra(), base + QStringLiteral("Pensão, aposentadoria ou reforma por moléstia grave"));
    Secao(201);
    caixa->click();
    EXPECT_EQ(NoSelecionado(), 201);
    EXPECT_EQ(Barra(), base + QStringLiteral("Rendimentos tributáveis"));
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_barra_arvore"));
}

TEST_F(FrBeneficiariosArvore, UltimaExclusaoEscondeAsSecoesDoComprovante) {
    TZorv& z = DeclaracaoCnpj();
    AbreComArvore(z);
    m_arvore.SetmostraCompRendimentosTributaveis(true);
    m_arvore.SetmostraCompInfCompRetencoesOrgaos(true);
    for (int restantes = 4; restantes >= 0; --restantes) {
        SCOPED_TRACE(restantes);
        Clica("BbFirst");
        hooks().answers = {UiHooks::ResultYes};
        Clica("BbDelete");
        ASSERT_EQ(Valor(z, QStringLiteral("SELECT COUNT(*) FROM ZORV_ITENS")).toInt(), restantes)
            << Mensagens().join(u'|').toStdString();
        EXPECT_EQ(m_arvore.mostraCompRendimentosTributaveis(), restantes > 0);
        EXPECT_EQ(m_arvore.mostraCompInfCompRetencoesOrgaos(), restantes > 0);
    }
    EXPECT_EQ(Barra(), QStringLiteral("Beneficiário do declarante - Rendimentos tributáveis"));
}

TEST_F(FrBeneficiarios, FocarMinimizaAJanelaDePendencias) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    ExibePendencias(z, {});
    TFoPendencias* pendencias = JanelaAberta<TFoPendencias>();
    ASSERT_TRUE(pendencias);
    pendencias->Timer1().stop(); // no verification run: only the window's state matters
    ASSERT_FALSE(pendencias->isMinimized());
    Clica("BbFirst");
    EXPECT_TRUE(pendencias->isMinimized());
    EXPECT_EQ(Contador(), QStringLiteral("1/5"));
    LiberaPendencias();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FrBeneficiarios, OrdemNumeroNomeCodigoAoSairDaIdentificacao) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* cpf = C<QWidget>("DeCpfCnpjBenef");
    auto* nome = C<TZorvEdit>("DeNomeBenef");
    auto* combo = C<QWidget>("DblcCodRet");
    auto* grade = C<QWidget>("DgrRendimentosDeducoes");

    // Number, name and code filled: the grid takes it.
    VaiAte("0588");
    nome->setFocus();
    grade->setFocus();
    EXPECT_EQ(Foco(), grade) << NomeFoco().toStdString();

    // A blank item: an empty number keeps the focus, also from the name.
    Clica("BbAdd");
    ASSERT_EQ(Contador(), QStringLiteral("6/6"));
    cpf->setFocus();
    nome->setFocus();
    EXPECT_EQ(Foco(), cpf) << NomeFoco().toStdString();
    grade->setFocus();
    EXPECT_EQ(Foco(), cpf) << NomeFoco().toStdString();

    // A number without a name: the name comes next.
    DigitaCpf(QStringLiteral("11144477735"));
    grade->setFocus();
    EXPECT_EQ(Foco(), nome) << NomeFoco().toStdString();

    // Number and name without a code: the code comes next.
    nome->setText(QStringLiteral("JOSE PESSOA"));
    nome->setModified(true);
    ASSERT_TRUE(nome->ConfirmaValor());
    grade->setFocus();
    EXPECT_EQ(Foco(), combo) << NomeFoco().toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

// One name per number: a known number typed shows the name stored for it,
// on a stored item at the leave check with the focus still in the number and
// on a new item when the number is left, so storing the name on screen never
// renames another beneficiary.
TEST_F(FrBeneficiarios, NumeroConhecidoMostraONomeGuardado) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* cpf = C<TZorvEditNi>("DeCpfCnpjBenef");
    auto* nome = C<TZorvEdit>("DeNomeBenef");
    auto completo = [](const QString& base) -> QString {
        return base + TNiContribuinte::CalculaDigitosNi(base);
    };
    auto nomeGuardado = [&](const char* base) {
        return Valor(z, QStringLiteral("select nm_nm_empr from beneficiarios where nr_pf_pj = '%1'")
                            .arg(QString::fromLatin1(base)))
            .toString();
    };
    const QString bruno = nomeGuardado("100000002");
    const QString carla = nomeGuardado("100000003");
    ASSERT_FALSE(bruno.isEmpty() || carla.isEmpty());

    // Ana's stored item takes Bruno's number.
    VaiAte("0561");
    cpf->setFocus();
    cpf->selectAll();
    QTest::keyClicks(cpf, completo(QStringLiteral("100000002")));
    hooks().reset();
    EXPECT_TRUE(m_frame->SalvaAlteracoes()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(nome->text(), bruno);
    EXPECT_EQ(nomeGuardado("100000002"), bruno);

    // A new item: Carla's number, then Enter.
    Clica("BbAdd");
    cpf->setFocus();
    QTest::keyClicks(cpf, completo(QStringLiteral("100000003")));
    QTest::keyClick(cpf, Qt::Key_Return);
    Foco();
    EXPECT_EQ(nome->text(), carla);
    EXPECT_TRUE(hooks().messages.isEmpty()) << Mensagens().join(u'|').toStdString();
}

TEST_F(FrBeneficiarios, NomeSoDepoisDoNumeroEEnterNoNome) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* cpf = C<QWidget>("DeCpfCnpjBenef");
    auto* nome = C<TZorvEdit>("DeNomeBenef");
    auto* combo = C<QWidget>("DblcCodRet");
    Clica("BbAdd");
    ASSERT_EQ(Contador(), QStringLiteral("6/6"));

    // Entering the name with no number sends the focus back to the number.
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    nome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Foco(), cpf) << NomeFoco().toStdString();

    // Enter in an empty name keeps it; with a name the code comes next.
    DigitaCpf(QStringLiteral("11144477735"));
    nome->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(Foco(), nome) << NomeFoco().toStdString();
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(Foco(), nome) << NomeFoco().toStdString();
    QTest::keyClicks(nome, QStringLiteral("JOSE PESSOA"));
    QTest::keyClick(nome, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Foco(), combo) << NomeFoco().toStdString();
}

TEST_F(FrBeneficiarios, TeclasDoCodigoDaCaixaEDaData) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* combo = C<TZorvLookupCombo>("DblcCodRet");
    auto* caixa = C<QCheckBox>("chkMolestia");
    auto* grade = C<QWidget>("DgrRendimentosDeducoes");

    // Entering the code of a blank item goes to the number first.
    combo->setFocus();
    EXPECT_EQ(Foco(), C<QWidget>("DeCpfCnpjBenef")) << NomeFoco().toStdString();
    // No drop-down before a name: the name takes the focus.
    DigitaCpf(QStringLiteral("11144477735"));
    combo->showPopup();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(Foco(), C<QWidget>("DeNomeBenef")) << NomeFoco().toStdString();

    // Esc gives back the code of the item shown, not one of an item left behind.
    Clica("BbDesfazer");
    VaiAte("0561");
    ASSERT_TRUE(m_frame->SalvaAlteracoes());
    VaiAte("0588");
    combo->setFocus();
    ASSERT_EQ(Foco(), combo);
    combo->setEditText(QStringLiteral("3208"));
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), QStringLiteral("0588"));

    // Enter: to the illness box when it shows, else to the active value page.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(Foco(), caixa) << NomeFoco().toStdString();
    // Enter in the box: Shift goes back, plain Enter goes on to the values.
    QTest::keyClick(caixa, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Foco(), C<QWidget>("DeNomeBenef")) << NomeFoco().toStdString();
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(Foco(), grade) << NomeFoco().toStdString();

    VaiAte("1708");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(Foco(), grade) << NomeFoco().toStdString();

    // Enter in the report date goes to the first value grid.
    VaiAte("0561");
    caixa->click();
    Secao(206);
    auto* data = C<TZorvDateEdit>("edtDataMolestia");
    data->Editor()->setFocus();
    ASSERT_EQ(Foco(), data->Editor());
    QTest::keyClick(data->Editor(), Qt::Key_Return);
    EXPECT_EQ(Foco(), grade) << NomeFoco().toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty());
}

TEST_F(FrBeneficiarios, DepoisDoCodigoOFocoVaiAosValores) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    auto* combo = C<QWidget>("DblcCodRet");
    auto* cpf = C<QWidget>("DeCpfCnpjBenef");
    // The illness box shows (0561) or not (1708): the taxable grid either way.
    for (const char* codigo : {"0561", "1708"}) {
        SCOPED_TRACE(codigo);
        VaiAte(codigo);
        combo->setFocus();
        ASSERT_EQ(Foco(), combo);
        cpf->setFocus();
        EXPECT_EQ(Foco(), C<QWidget>("DgrRendimentosDeducoes")) << NomeFoco().toStdString();
    }
    // In the illness section the report date is next.
    VaiAte("0561");
    C<QCheckBox>("chkMolestia")->click();
    Secao(206);
    combo->setFocus();
    ASSERT_EQ(Foco(), combo);
    cpf->setFocus();
    EXPECT_EQ(Foco(), C<TZorvDateEdit>("edtDataMolestia")->Editor()) << NomeFoco().toStdString();
}

// The exempt grid looks like every grid of the program: titles white on the
// grids' blue, amounts to the right, the totals row in the footer colour.
TEST_F(FrBeneficiarios, GradeDeIsentosComoAsOutrasETabParaLucros) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    Secao(204);
    auto* grade = C<TZorvGridIsentos>("DgsRendimentosIsentos");
    ASSERT_TRUE(grade->isVisible());
    int coluna = 1;
    while (coluna < 7 && !grade->ColunaVisivel(coluna))
        ++coluna;
    ASSERT_LT(coluna, 7);
    m_frame->Editor().Item()->GetIsentos().Valor(coluna - 1, 1).SetValor(1234 * R);
    grade->Atualiza();
    salvaTela(m_frame.get(), QStringLiteral("TFrBeneficiarios_isentos_desenho"));
    const QImage img = grade->grab().toImage();
    auto celula = [&](int linha) {
        const QRect r = grade->visualRect(grade->model()->index(linha, coluna));
        return QRect(r.topLeft() * qRound(img.devicePixelRatio()), r.size() * qRound(img.devicePixelRatio()))
            .translated(grade->viewport()->pos());
    };
    // A corner of the cell, away from its text and its line.
    auto fundo = [&](int linha) { return img.pixelColor(celula(linha).bottomLeft() + QPoint(3, -3)); };
    EXPECT_EQ(fundo(0), paleta::GradeTitulo);
    EXPECT_EQ(fundo(13), paleta::GradeRodape);
    // January's amount sits at the right of its cell.
    const QRect jan = celula(1);
    int esquerda = jan.right(), direita = jan.left();
    for (int y = jan.top() + 2; y < jan.bottom() - 1; ++y)
        for (int x = jan.left() + 2; x < jan.right() - 1; ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                esquerda = std::min(esquerda, x);
                direita = std::max(direita, x);
            }
    ASSERT_LE(esquerda, direita) << "no text in the cell";
    EXPECT_LT(jan.right() - direita, esquerda - jan.left());

    // Tab in the last row from the first column hands over to the profits line.
    auto* lucros = C<QWidget>("edtAnualLucrosDiv96");
    ASSERT_TRUE(lucros->isVisible());
    grade->setFocus();
    const int ultima = grade->GetAreaNavegavel().bottom();
    grade->SelecionaCelula(1, ultima);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(Foco(), lucros) << NomeFoco().toStdString();
    // Elsewhere Tab stays in the grid.
    grade->setFocus();
    grade->SelecionaCelula(1, ultima - 1);
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_EQ(Foco(), grade) << NomeFoco().toStdString();
}

TEST_F(FrBeneficiarios, CodigoETitulosPeloCombo) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0588");
    auto* combo = C<TZorvLookupCombo>("DblcCodRet");
    auto* grade = C<TZorvGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    auto* isentos = C<TZorvGridIsentos>("DgsRendimentosIsentos");

    // The volunteer column: 0588 with the indicator, not without it, not under 0561.
    Secao(204);
    EXPECT_TRUE(isentos->ColunaVisivel(6));
    z.SetCopa(0);
    m_frame->RefazTela();
    EXPECT_FALSE(isentos->ColunaVisivel(6));
    z.SetCopa(1);
    Secao(201);

    // The withheld-tax title follows the typed code.
    const struct {
        const char* codigo;
        const char* titulo;
    } titulos[] = {{"3746", "Valor\rRetido"}, {"0561", "Imposto\rRetido"}};
    for (const auto& t : titulos) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QString::fromLatin1(t.codigo));
        EXPECT_EQ(grade->GetTituloColuna(8), QString::fromLatin1(t.titulo)) << t.codigo;
    }

    // 0588 -> 0561 keeps every field: question 247, and Yes stores it.
    hooks().answers = {UiHooks::ResultYes};
    ASSERT_TRUE(m_frame->SalvaAlteracoes());
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_EQ(hooks().messages[0].text,
              QStringLiteral("O código de receita será alterado. Confirma alteração?"));
    EXPECT_EQ(hooks().messages[0].caption, QStringLiteral("Alterar código de receita"));
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT TRIB_TRIBU FROM ZORV_ITENS WHERE E_NR_PF_PJ = '100000002'"))
                  .toString(),
              QStringLiteral("0561"));
}

TEST_F(FrBeneficiarios, CodigoEscolhidoAntesDoCpfRecusadoNaoSePerdeAoSair) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    ASSERT_EQ(Contador(), QStringLiteral("6/6"));
    auto* combo = C<TZorvLookupCombo>("DblcCodRet");
    auto* cpf = C<TZorvEditNi>("DeCpfCnpjBenef");
    auto* nome = C<TZorvEdit>("DeNomeBenef");
    // The mouse wheel over the combo picks a company's code before any number is typed.
    for (int i = 0; i <= combo->count() && combo->currentText() != QStringLiteral("1708"); ++i) {
        QWheelEvent roda(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &roda);
    }
    ASSERT_EQ(combo->currentText(), QStringLiteral("1708"));
    // A person's number and name: the company's code is refused.
    DigitaCpf(QStringLiteral("11144477735"));
    nome->setFocus();
    Foco();
    QTest::keyClicks(nome, QStringLiteral("JOSE PESSOA"));
    QTest::keyClick(nome, Qt::Key_Tab);
    Foco();
    const QString recusa =
        QStringLiteral("Código de receita exclusivo para beneficiário pessoa jurídica: 1708.");
    EXPECT_EQ(Mensagens().join(u'|').toStdString(), recusa.toStdString());

    // Leaving the page says it again and keeps what was typed, the code to correct.
    hooks().reset();
    EXPECT_FALSE(m_frame->SalvaAlteracoes());
    EXPECT_EQ(Mensagens().join(u'|').toStdString(), recusa.toStdString());
    EXPECT_EQ(Foco(), combo) << NomeFoco().toStdString();
    EXPECT_EQ(cpf->text(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(nome->text(), QStringLiteral("JOSE PESSOA"));

    // A person's code: the same leave stores the item.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("0561"));
    hooks().reset();
    EXPECT_TRUE(m_frame->SalvaAlteracoes()) << Mensagens().join(u'|').toStdString();
    EXPECT_EQ(Valor(z, QStringLiteral("SELECT TRIB_TRIBU FROM ZORV_ITENS WHERE E_NR_PF_PJ = '111444777'"))
                  .toString(),
              QStringLiteral("0561"));
}

TEST_F(FrBeneficiarios, OutrosAnuaisConferidosAoSair) {
    TZorv& z = DeclaracaoCnpj();
    Abre(z);
    VaiAte("0561");
    Secao(204);
    auto* descricao = C<TZorvEdit>("edtAnualEspecificarOutros");
    auto* valor = C<TZorvEdit>("edtAnualOutros");
    auto* lucros = C<TZorvEdit>("edtAnualLucrosDiv96");
    ASSERT_TRUE(valor->isVisible());
    auto escreve = [](TZorvEdit* e, const QString& texto) {
        e->setText(texto);
        e->setModified(true);
        ASSERT_TRUE(e->ConfirmaValor());
    };
    const QString m240 = TErro::FormataMensagem(Msg::OutrosSemEspecificacao, QString());
    const QString m241 = TErro::FormataMensagem(Msg::IsentosOutrosSemValor, QString());
    ASSERT_TRUE(m240.startsWith(QStringLiteral("Outros (especificar) inválido")));
    const struct {
        const char* descricao;
        const char* valor;
        bool saiDoValor;
        QString mensagem;
    } casos[] = {
        {"aaaa", "100,00", true, m240},  {"1234", "100,00", false, m240}, {"a..b", "100,00", true, m240},
        {"aluguel", "0,00", true, m241}, {"aluguel", "100,00", true, {}}, {"a.b", "100,00", false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        // From a blank pair on the profits line.
        escreve(descricao, QString());
        escreve(valor, QStringLiteral("0,00"));
        lucros->setFocus();
        ASSERT_EQ(Foco(), lucros);
        escreve(descricao, QString::fromLatin1(c.descricao));
        escreve(valor, QString::fromLatin1(c.valor));
        QWidget* saindo = c.saiDoValor ? static_cast<QWidget*>(valor) : descricao;
        saindo->setFocus();
        hooks().reset();
        lucros->setFocus();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(Mensagens().isEmpty());
            EXPECT_EQ(Foco(), lucros) << NomeFoco().toStdString();
        } else {
            ASSERT_EQ(Mensagens().size(), 1);
            EXPECT_EQ(Mensagens()[0], c.mensagem);
            EXPECT_EQ(Foco(), saindo) << "the field keeps the focus";
        }
    }
}

} // namespace
} // namespace zorv::test
