// An RRA item typed through the real main form and seen on its beneficiary's
// income statement: section 150 through the tree, two months typed, section
// 700, the complementary text typed and kept across a walk, the statement
// search, and both stored after the declaration is closed and opened again.

#include "FluxoEditorFixture.h"

#include <QTableView>

#include "model/TLinhaVerificacao.h"
#include "model/TVerificacaoPendencias.h"
#include "model/ui/TFoPendencias.h"
#include "editor/ui/TFrComprovante.h"
#include "editor/ui/TFrmPesquisarComprovante.h"
#include "widgets/TBotaoFerramenta.h"
#include "widgets/TZorvButton.h"
#include "widgets/TFrZorvVerifica.h"
#include "widgets/TZorvMemo.h"
#include "widgets/JanelaAberta.h"

namespace zorv::test {
namespace {

TEST_F(FluxoEditor, RraDigitadoApareceNoComprovante) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(201);
    incluiBeneficiario(QStringLiteral("11144477735"), QStringLiteral("111.444.777-35"),
                       QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("0561"), 1,
                       QStringLiteral("1500,00"), QStringLiteral("12,34"));

    // Section 150: the declarant's RRA page, an item with two months.
    hooks().reset();
    vaiParaSecao(150);
    QWidget* rra = pagina("frmRraDeclarante");
    ASSERT_TRUE(rra->isVisible());
    auto* cpf = controle<QLineEdit>(rra, QStringLiteral("edtCpfBeneficiario"));
    clica(cpf);
    digita(cpf, QStringLiteral("52998224725"));
    auto* nome = controle<QLineEdit>(rra, QStringLiteral("edtNomeBeneficiario"));
    clica(nome);
    digita(nome, QStringLiteral("MARIA DO RRA"));
    auto* natureza = controle<QLineEdit>(rra, QStringLiteral("edtNaturezaRra"));
    clica(natureza);
    digita(natureza, QStringLiteral("SALARIOS ATRASADOS"));
    auto* grade = controle<TZorvCustomGrid>(rra, QStringLiteral("ZorvGridRra1"));
    digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 3, QStringLiteral("1000,00"));
    digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 4, QStringLiteral("500,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoRra-1-secao150"));

    // Section 700: the statement of that beneficiary shows the two months' total.
    vaiParaSecao(700);
    EXPECT_EQ(
        linhas(QStringLiteral("select count(*), sum(vl_rendime_mar), sum(vl_rendime_abr) from rra_item"))
            .value(0),
        (QVariantList{1, 1000.0, 500.0}));
    QWidget* compr = pagina("FrComprovante");
    ASSERT_TRUE(compr->isVisible());
    auto* ni = controle<QLineEdit>(compr, QStringLiteral("edtNiBenef"));
    for (int i = 0; i < 3 && !ni->text().startsWith(QStringLiteral("529")); ++i)
        clicaBotao(compr, "BbNext");
    ASSERT_TRUE(ni->text().startsWith(QStringLiteral("529"))) << ni->text().toStdString();
    QWidget* quadro = controle<QWidget>(compr, QStringLiteral("FrameRRA0"));
    ASSERT_TRUE(quadro);
    EXPECT_EQ(controle<QLineEdit>(quadro, QStringLiteral("ZorvEdit01"))->text(), QStringLiteral("1.500,00"));
    auto* memo = controle<TZorvMemo>(compr, QStringLiteral("edtInfComplPF"));
    clica(memo);
    digita(memo, QStringLiteral("VALORES PAGOS EM JUÍZO"));
    clicaBotao(compr, "BbPrior");
    EXPECT_TRUE(ni->text().startsWith(QStringLiteral("111")));
    clicaBotao(compr, "BbNext");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("VALORES PAGOS EM JUÍZO"));
    salvaTela(m_form.get(), QStringLiteral("FluxoRra-2-comprovante"));

    // The statement search positions the tab.
    clicaBotao(compr, "btnPesqBen");
    auto* pesquisa = compr->findChild<TFrmPesquisarComprovante*>();
    ASSERT_TRUE(pesquisa);
    controle<QComboBox>(pesquisa, QStringLiteral("DbcbNome"))->setEditText(QStringLiteral("jose"));
    clicaBotao(pesquisa, "TbExecutar");
    ASSERT_EQ(pesquisa->Linhas().size(), 1u);
    clicaBotao(pesquisa, "TbLocalizar");
    EXPECT_TRUE(ni->text().startsWith(QStringLiteral("111"))) << ni->text().toStdString();
    pesquisa->close();
    ativa();

    // Closed and opened again: the item and the text are stored.
    ASSERT_NO_FATAL_FAILURE(reabre());
    EXPECT_EQ(linhas(QStringLiteral("select nr_pf_pj, natureza, vl_rendime_mar from rra_item")).value(0),
              (QVariantList{QStringLiteral("529982247"), QStringLiteral("SALARIOS ATRASADOS"), 1000.0}));
    EXPECT_EQ(linhas(QStringLiteral("select info_compl from infocomps where nr_pf_pj = '529982247'"))
                  .value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("VALORES PAGOS EM JUÍZO"));
}

// A month with income and no month count is a finding of the month grid; a
// double click on it in the pending-issues window brings that item back.
TEST_F(FluxoEditor, PendenciaDosValoresRraLevaAoItemEAGrade) {
    criaDeclaracao();
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(150);
    QWidget* rra = pagina("frmRraDeclarante");
    ASSERT_TRUE(rra->isVisible());
    auto* cpf = controle<QLineEdit>(rra, QStringLiteral("edtCpfBeneficiario"));
    clica(cpf);
    digita(cpf, QStringLiteral("52998224725"));
    auto* nome = controle<QLineEdit>(rra, QStringLiteral("edtNomeBeneficiario"));
    clica(nome);
    digita(nome, QStringLiteral("MARIA DO RRA"));
    auto* grade = controle<TZorvCustomGrid>(rra, QStringLiteral("ZorvGridRra1"));
    digitaCelula(grade, coluna(grade, QStringLiteral("Tribut")), 3, QStringLiteral("1000,00"));
    // A new blank item on the page, so the positioning has something to load.
    clicaBotao(rra, "btnIncluiBeneficiario");
    ASSERT_TRUE(cpf->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
    ASSERT_EQ(linhas(QStringLiteral("select count(*) from rra_item")).value(0).value(0).toInt(), 1);

    hooks().reset();
    m_form->Acao(Cmd::MiVerificarPendencias)->trigger();
    QCoreApplication::processEvents();
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    ASSERT_TRUE(janela && janela->isVisible()) << mensagens().join(u'|').toStdString();
    TVerificacaoPendencias& verificacao = janela->Frame().Verificacao();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return verificacao.Terminada() && verificacao.rowCount() > 0; }, kPrazoMs));
    int achado = -1;
    for (int i = 0; i < verificacao.rowCount() && achado < 0; ++i) {
        const TLinhaVerificacao& l = verificacao.Linhas()[size_t(i)];
        if (l.Objeto == 57 && l.QuemEh == QStringLiteral("valores"))
            achado = i;
    }
    ASSERT_GE(achado, 0);

    auto* lista = controle<QTableView>(janela, QStringLiteral("DbgErrosEncontrados"));
    ASSERT_TRUE(lista);
    const QRect r = lista->visualRect(lista->model()->index(achado, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    // The list minimises itself; the main form's focus is on the grid.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_form->focusWidget() == grade; }, kPrazoMs))
        << (m_form->focusWidget() ? m_form->focusWidget()->objectName().toStdString() : "");
    EXPECT_TRUE(rra->isVisible());
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(nome->text(), QStringLiteral("MARIA DO RRA"));
    salvaTela(m_form.get(), QStringLiteral("FluxoRra-3-pendencia-valores"));
    janela->close();
    LiberaPendencias();
    QCoreApplication::processEvents();
}

} // namespace
} // namespace zorv::test
