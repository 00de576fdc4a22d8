// A declaration edited by hand through the real windows over the real main
// form: created with the new-declaration dialog, its responsible person picked
// from the recorded ones, two beneficiaries typed under section 201 reached
// through the tree, one deleted, closed and opened again.

#include "FluxoEditorFixture.h"

namespace zorv::test {
namespace {

// Plays one long scenario in which each step relies on the screen and database state left by the
// step before, so the steps can't be reordered. Input goes in as clicks and typing, and results
// are read back from the widgets, from the declaration object and by SQL. Dialogs and questions
// get their reply from a callback or a queued answer, and these must be in place before the action
// that raises them.
TEST_F(FluxoEditor, CriaPreencheExcluiEReabrePelasJanelas) {
    criaDeclaracao();
    // A fatal failure inside a helper only returns from that helper, so it has to be checked here
    // before the declaration is used.
    ASSERT_FALSE(HasFatalFailure());
    TZorv& z = m_form->Principal().GetDeclaracao();
    EXPECT_EQ(z.GetCodigoNatureza(), 0);
    EXPECT_EQ(info<QLineEdit>("edtNatureza")->text(), QStringLiteral("Pessoa jurídica de direito privado"));
    EXPECT_EQ(info<TZorvEdit>("DeNome")->text(), kNomeEmpresa);
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-1-informacoes"));

    // The responsible person picked from the recorded ones.
    hooks().reset();
    auto* responsavel = info<TZorvLookupCombo>("DblcResponsavel");
    ASSERT_EQ(responsavel->QuantidadeLinhas(), 2);
    clica(responsavel->lineEdit());
    responsavel->showPopup();
    QTableView* lista = responsavel->Lista();
    ASSERT_TRUE(lista->isVisible());
    // A negative row would give an invalid index with an empty rectangle, and the click below
    // would land on no chosen person.
    const int maria = responsavel->Procura(QStringLiteral("529.982.247-25"));
    ASSERT_GE(maria, 0);
    // Item views take mouse input on their viewport, and visualRect is in viewport coordinates.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(lista->model()->index(maria, 1)).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(lista->isVisible());
    ativa();
    EXPECT_EQ(responsavel->currentText(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(info<TZorvEdit>("DeNomeResp")->text(), QStringLiteral("MARIA RESPONSAVEL"));
    // Read from the declaration object, not the page: the pick must also have filled the phone and
    // fax that have no check on screen.
    EXPECT_EQ(z.GetResponsavel().Telefone.Numero.GetTexto(), QStringLiteral("33334444"));
    EXPECT_EQ(z.GetResponsavel().Fax.DDD.GetTexto(), QStringLiteral("61"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-2-responsavel"));

    // Section 201 through the tree: the beneficiaries page with a new item.
    vaiParaSecao(201);
    ASSERT_TRUE(pagina("FrBeneficiariosZorv")->isVisible()) << mensagens().join(u'|').toStdString();
    // The new, still empty item is already counted, which is why two typed items later read 3/3
    // while the table holds 2 rows.
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-3-secao201"));

    incluiBeneficiario(QStringLiteral("11144477735"), QStringLiteral("111.444.777-35"),
                       QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("0561"), 1,
                       QStringLiteral("1500,00"), QStringLiteral("12,34"));
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    incluiBeneficiario(QStringLiteral("11444777000161"), QStringLiteral("11.444.777/0001-61"),
                       QStringLiteral("SERVIÇOS ÁGUA LTDA"), QStringLiteral("1708"), 2,
                       QStringLiteral("2000,00"), QStringLiteral("30,00"));
    EXPECT_EQ(contador(), QStringLiteral("3/3"));
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(
        linhasDoBanco(banco(), QStringLiteral("select count(*) from ZORV_ITENS")).value(0).value(0).toInt(),
        2);

    // Back to the second one and delete it.
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbPrior");
    // Going back drops the empty third item, so the total falls from 3 to 2.
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
    EXPECT_EQ(benef<TZorvLookupCombo>("DblcCodRet")->currentText(), QStringLiteral("1708"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-5-anterior"));
    // Queued before the click, because the question is asked while the click is being handled.
    hooks().answers = {UiHooks::ResultYes};
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbDelete");
    ASSERT_EQ(hooks().messages.size(), 1);
    EXPECT_TRUE(hooks().messages[0].text.startsWith(QStringLiteral("Confirma a exclusão do beneficiário ")));
    EXPECT_TRUE(hooks().messages[0].text.endsWith(QStringLiteral(" para o código 1708?")));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-6-excluido"));

    // Closed and opened again from the list.
    m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    ASSERT_FALSE(m_form->Principal().DeclaracaoAberta());
    // Set up before MiAbrir is triggered, since the dialog comes up and is answered within that
    // trigger.
    naJanela(QStringLiteral("FoAbreDeclaracao"), [&](QDialog* w) {
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
        if (!grade)
            return;
        EXPECT_EQ(grade->model()->rowCount(), 1);
        clicaBotao(w, "bbOK");
    });
    m_form->Acao(Cmd::MiAbrir)->trigger();
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
    ativa();

    // The database holds exactly the remaining item with its values, and the summary one beneficiary.
    const QList<QVariantList> itens = linhasDoBanco(
        banco(), QStringLiteral("select TRIB_TRIBU, VL_RENDIME_JAN, VL_RETIDO_JAN, VL_RENDIME_FEV "
                                "from ZORV_ITENS"));
    // Exactly one row shows that the 1708 item is gone from the table, and it guards the indexing
    // below.
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].value(0).toString(), QStringLiteral("0561"));
    EXPECT_EQ(itens[0].value(1).toDouble(), 1500.0);
    EXPECT_EQ(itens[0].value(2).toDouble(), 12.34);
    // No February amount was typed; a null column would also read as 0.0 here.
    EXPECT_EQ(itens[0].value(3).toDouble(), 0.0);
    const QList<QVariantList> resumos =
        linhasDoBanco(banco(), QStringLiteral("select TOT_BENEF, TOT_REND, TOT_IRRF, OK from RESUMOS"));
    ASSERT_EQ(resumos.size(), 1);
    // Had the deleted item still been counted, these totals would be 2, 3500.00 and 42.34.
    EXPECT_EQ(resumos[0].value(0).toDouble(), 1.0);
    EXPECT_EQ(resumos[0].value(1).toDouble(), 1500.0);
    EXPECT_EQ(resumos[0].value(2).toDouble(), 12.34);
    EXPECT_EQ(resumos[0].value(3).toInt(), 1) << "the summary is up to date";

    // And the pages show what was stored.
    EXPECT_EQ(info<TZorvLookupCombo>("DblcResponsavel")->currentText(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(info<TZorvEdit>("DeNomeResp")->text(), QStringLiteral("MARIA RESPONSAVEL"));
    vaiParaSecao(201);
    clicaBotao(pagina("FrBeneficiariosZorv"), "BbFirst");
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    EXPECT_EQ(benef<TZorvEdit>("DeNomeBenef")->text(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    auto* grade = benef<TZorvCustomGrid>("DgrRendimentosDeducoes");
    // Row 1 is January, and the 1500 stored as a plain number comes back with its thousands
    // separator.
    EXPECT_EQ(grade->GetTextoCelula(coluna(grade, QStringLiteral("Tribut")), 1), QStringLiteral("1.500,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoEditor-7-reaberta"));
}

} // namespace
} // namespace zorv::test
