// Payments abroad typed through the real windows: a declaration made with the
// new-declaration dialog, section 600 reached through the tree, a company
// beneficiary with its relation picked in the dialog and two payments, closed
// and opened again.

#include "FluxoEditorFixture.h"

#include <QCheckBox>
#include <QTableWidget>

#include "editor/exterior/TModeloValoresRemessa.h"
#include "editor/ui/TfrmRemessa.h"
#include "model/CodecNi.h"

namespace zorv::test {
namespace {

using M = TModeloValoresRemessa;

// The same beneficiary and payments are checked three times: in the page's labels while typing, in
// the tables after the declaration is reopened, and in the page loaded again. Each stage uses what
// the one before it left, so the order of the steps matters.
TEST_F(FluxoEditor, RemessaPelasJanelas) {
    criaDeclaracao([](QDialog* w) {
        auto* remessa = controle<QCheckBox>(w, QStringLiteral("chkRemessa"));
        ASSERT_TRUE(remessa);
        remessa->setChecked(true);
    });
    // A failed ASSERT inside the callback only leaves the callback, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    vaiParaSecao(600);
    auto* form = m_form->findChild<TfrmRemessa*>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->isVisible()) << mensagens().join(u'|').toStdString();
    // The lambda holds form by reference, so once form is reassigned after the reopening it finds
    // the controls of the page then shown.
    auto c = [&form](const char* nome) { return controle<QWidget>(form, QString::fromLatin1(nome)); };
    EXPECT_EQ(static_cast<QLabel*>(c("lblContador"))->text(), QStringLiteral("1/1"));

    // Messages are cleared here so that the later check for none covers just the typing of the
    // beneficiary and its payments.
    hooks().reset();
    auto* tipo = static_cast<QComboBox*>(c("cbbInTipoBeneficiario"));
    // The entry is found by its stored code rather than its position, so reordering the list does
    // not change what is picked.
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("2")));
    auto* pais = static_cast<QComboBox*>(c("cbbCdPais"));
    pais->setCurrentIndex(pais->findData(QStringLiteral("249")));
    auto* nif = static_cast<QLineEdit*>(c("edtNIF"));
    nif->setFocus();
    digita(nif, QStringLiteral("US778"));
    auto* ni = static_cast<QLineEdit*>(c("edtNI"));
    ni->setFocus();
    digita(ni, QStringLiteral("11444777000161"));
    auto* nome = static_cast<QLineEdit*>(c("edtNome"));
    nome->setFocus();
    digita(nome, QStringLiteral("GLOBAL TRADING CORP"));
    // The handler is set up before the click that opens the dialog, so that it is there to answer
    // it. It takes the first row, whose code must show as 500 afterwards.
    naJanela(QStringLiteral("frmRelFonteBeneficiario"), [](QDialog* w) {
        auto* grade = controle<QTableWidget>(w, QStringLiteral("grdRelFonteBeneficiario"));
        if (!grade)
            return;
        grade->setCurrentCell(0, 0);
        clicaBotao(w, "OKBtn");
    });
    clicaBotao(form, "btnRelFonteBeneficiario");
    ativa();
    EXPECT_EQ(static_cast<QLineEdit*>(c("cbbRelFonteBeneficiario"))->text(), QStringLiteral("500"));

    // The first payment button stores the beneficiary, then opens a payment.
    auto paga = [&](const char* data, const char* valor, const char* irrf) {
        clicaBotao(form, "SpeedButton9");
        auto& v = form->Valores();
        const int l = v.LinhaEditada();
        // A negative row means that no payment is being edited, so there would be no row to write
        // the cells to.
        ASSERT_GE(l, 0) << mensagens().join(u'|').toStdString();
        v.setData(v.index(l, M::ColData), QString::fromLatin1(data));
        v.setData(v.index(l, M::ColCdRetencao), QStringLiteral("0422"));
        v.setData(v.index(l, M::ColTipoRendimento), QStringLiteral("120"));
        v.setData(v.index(l, M::ColFormaTributacao), QStringLiteral("10"));
        v.setData(v.index(l, M::ColRendimentoPago), QString::fromLatin1(valor));
        v.setData(v.index(l, M::ColIRRF), QString::fromLatin1(irrf));
    };
    paga("10/03/2012", "1000", "150");
    paga("20/04/2012", "500,25", "75");
    // No further click follows the second payment, so it is saved explicitly; a false result lets
    // the test go on.
    ASSERT_FALSE(form->Regras().SalvaValor()) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    // 1000 + 500,25 gives 1.500,25.
    EXPECT_EQ(static_cast<QLabel*>(c("lblTotalRendimento"))->text(), QStringLiteral("1.500,25"));
    salvaTela(m_form.get(), QStringLiteral("FluxoRemessa-1-pagamentos"));

    // Closed and opened again from the list.
    ASSERT_NO_FATAL_FAILURE(reabre());

    // gen_id with a step of 0 reads the generator without advancing it, so the query does not
    // disturb the value it compares.
    const auto beneficiarios =
        linhas(QStringLiteral("select TREM_ID, TREM_NI, TREM_IN_PF_PJ, TREM_CD_REL_FONTE_BENEFICIARIO, "
                              "(select gen_id(GEN_TB_REMESSA, 0) from rdb$database) from TB_REMESSA"));
    ASSERT_EQ(beneficiarios.size(), 1);
    // The number is stored without its two check digits: 11444777000161 becomes 114447770001.
    EXPECT_EQ(beneficiarios[0].value(1).toString(), QStringLiteral("114447770001"));
    EXPECT_EQ(beneficiarios[0].value(2).toString(), QStringLiteral("2"));
    EXPECT_EQ(beneficiarios[0].value(3).toString(), QStringLiteral("500"));
    EXPECT_EQ(beneficiarios[0].value(0).toInt(), beneficiarios[0].value(4).toInt()) << "the generator's key";
    const auto pagamentos = linhas(
        QStringLiteral("select count(distinct TVRE_ID), sum(TVRE_VL_RENDIMENTO_PAGO), max(TVRE_ID), "
                       "(select gen_id(GEN_TB_VALOR_REMESSA, 0) from rdb$database) from TB_VALOR_REMESSA"));
    EXPECT_EQ(pagamentos[0].value(0).toInt(), 2);
    // 1500.25 has an exact binary form, so comparing doubles for equality works here.
    EXPECT_EQ(pagamentos[0].value(1).toDouble(), 1500.25);
    // The highest payment key must equal the generator's current value, so the keys come from it
    // and none was drawn beyond the last payment.
    EXPECT_EQ(pagamentos[0].value(2).toInt(), pagamentos[0].value(3).toInt());

    // The page shows them again.
    vaiParaSecao(600);
    form = m_form->findChild<TfrmRemessa*>();
    ASSERT_TRUE(form);
    // One beneficiary is stored, yet the counter shows 2/2: the page opens on a new item after it,
    // hence the step back before the fields are read.
    EXPECT_EQ(static_cast<QLabel*>(c("lblContador"))->text(), QStringLiteral("2/2"));
    clicaBotao(form, "btnBbPrior");
    EXPECT_EQ(static_cast<QLineEdit*>(c("edtNome"))->text(), QStringLiteral("GLOBAL TRADING CORP"));
    EXPECT_EQ(static_cast<QLabel*>(c("lblTotalRendimento"))->text(), QStringLiteral("1.500,25"));
    // 150 + 75 of tax gives 225,00.
    EXPECT_EQ(static_cast<QLabel*>(c("lblTotalIrrf"))->text(), QStringLiteral("225,00"));
    salvaTela(m_form.get(), QStringLiteral("FluxoRemessa-2-reaberta"));
}

} // namespace
} // namespace zorv::test
