#include "editor/ui/TFrBeneficiarios.h"

#include "TBeneficiariosFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "editor/ui/TBotaoFerramenta.h"
#include "editor/ui/TZorvDateEdit.h"
#include "editor/ui/TZorvLookupCombo.h"
#include "model/TErro.h"
#include "shell/ui/TZorvEdit.h"
#include "shell/ui/TZorvEditNi.h"
#include "shell/ui/TZorvGridIsentos.h"
#include "shell/ui/TZorvGridRendimentosDeducoes.h"
#include "support/Telas.h"

namespace zorv::test {
namespace {

class FrBeneficiarios : public BeneficiariosFixture {
protected:
    TFrBeneficiarios& Abre(TZorv& z) {
        m_frame = std::make_unique<TFrBeneficiarios>(QStringLiteral("FrBeneficiariosZorv"));
        m_frame->resize(900, 640);
        m_frame->SetZorv(&z);
        m_frame->Inicializa(0, {});
        m_frame->show();
        QApplication::setActiveWindow(m_frame.get());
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
    std::unique_ptr<TFrBeneficiarios> m_frame;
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
    m_frame->SetSecaoAtual(206);
    m_frame->MostraSecao(206);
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

    m_frame->MostraSecao(201);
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

} // namespace
} // namespace zorv::test
