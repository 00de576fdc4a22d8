// The health plan typed through the real windows: a declaration made with the
// new-declaration dialog, section 800 reached through the tree, an operator
// with a holder and two dependants, closed and opened again.

#include "FluxoEditorFixture.h"

#include <QCheckBox>

#include "editor/ui/TFrDeclaracao.h"
#include "editor/ui/TfrmPlanoSaude.h"

namespace zorv::test {
namespace {

using F = TfrmPlanoSaude;

// A declaration with a health plan, its page shown from the tree.
class FluxoPlanoSaude : public FluxoEditor {
protected:
    void AbrePlano() {
        criaDeclaracao([](QDialog* w) {
            auto* plano = controle<QCheckBox>(w, QStringLiteral("chkPlanoSaude"));
            ASSERT_TRUE(plano);
            plano->setChecked(true);
        });
        ASSERT_FALSE(HasFatalFailure());
        vaiParaSecao(800);
        m_plano = m_form->findChild<TfrmPlanoSaude*>();
        ASSERT_TRUE(m_plano);
        ASSERT_TRUE(m_plano->isVisible()) << mensagens().join(u'|').toStdString();
    }
    QLineEdit* e(const char* nome) { return controle<QLineEdit>(m_plano, QString::fromLatin1(nome)); }
    // A field typed, then left as the Tab key leaves it.
    void preenche(const char* nome, const char* texto) {
        QLineEdit* edit = e(nome);
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        digita(edit, QString::fromUtf8(texto));
    }

    TfrmPlanoSaude* m_plano = nullptr;
};

TEST_F(FluxoPlanoSaude, PlanoSaudePelasJanelas) {
    AbrePlano();
    ASSERT_FALSE(HasFatalFailure());
    TfrmPlanoSaude* form = m_plano;
    hooks().reset();
    preenche("edtCNPJOperadora", "12345678000195");
    preenche("edtRegistroANS", "123455");
    preenche("edtNomeOperadora", "OPERADORA EXEMPLO SA");
    preenche("edtCPFTitular", "52998224725");
    EXPECT_GT(form->IdOperadora(), 0) << mensagens().join(u'|').toStdString();
    preenche("edtNomeTitular", "MARIA DA SILVA");
    preenche("edtTitularValor", "1000,00");
    e("edtCNPJOperadora")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_GT(form->IdTitular(), 0) << mensagens().join(u'|').toStdString();

    TModeloDependentesPlano& d = form->Dependentes();
    const auto focado = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    // A dependant typed as the user types it: Enter goes from cell to cell
    // (the CPF, relation left empty) and, on the amount, stores the row and
    // stands on a new one.
    clicaBotao(form, "btnIncluiDependente");
    ASSERT_EQ(focado(), QStringLiteral("edtCPFDependente"));
    for (const char* texto : {"", "JOAO DA SILVA", "010110", "", "250,50"}) {
        digitaNoFoco(QString::fromLatin1(texto));
        tecla(Qt::Key_Return);
    }
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_GT(d.index(0, 0).data(F::PapelId).toInt(), 0) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(d.index(1, 0).data(F::PapelId).toInt(), 0);
    // The next one typed up to its amount, the editor still open: the
    // declaration's leave check, which every way out asks, stores it.
    clicaBotao(form, "btnIncluiDependente");
    for (const char* texto : {"", "ANA DA SILVA", "15062005", ""}) {
        digitaNoFoco(QString::fromLatin1(texto));
        tecla(Qt::Key_Return);
    }
    ASSERT_EQ(focado(), QStringLiteral("edtValorDependente"));
    digitaNoFoco(QStringLiteral("100"));
    auto* frame = m_form->findChild<TFrDeclaracao*>();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->SalvaAlteracoes()) << mensagens().join(u'|').toStdString();
    EXPECT_TRUE(hooks().messages.isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(e("edtTotalPago")->text(), QStringLiteral("1.350,50"));
    salvaTela(m_form.get(), QStringLiteral("FluxoPlanoSaude-1-digitado"));

    ASSERT_NO_FATAL_FAILURE(reabre());

    const auto operadoras =
        linhas(QStringLiteral("select TPO_NR_PF_PJ, TPO_REGISTRO_ANS from TB_PS_OPERADORA"));
    ASSERT_EQ(operadoras.size(), 1);
    EXPECT_EQ(operadoras[0].value(0).toString(), QStringLiteral("123456780001"));
    EXPECT_EQ(operadoras[0].value(1).toString(), QStringLiteral("123455"));
    const auto titulares = linhas(QStringLiteral("select TPT_NR_PF_PJ, TPT_VL_PAGO from TB_PS_TITULAR"));
    ASSERT_EQ(titulares.size(), 1);
    EXPECT_EQ(titulares[0].value(1).toDouble(), 1000.0);
    const auto dependentes = linhas(QStringLiteral(
        "select count(distinct TPD_ID), sum(TPD_VL_PAGO), max(TPD_DT_NASC) from TB_PS_DEPENDENTE"));
    EXPECT_EQ(dependentes[0].value(0).toInt(), 2);
    EXPECT_EQ(dependentes[0].value(1).toDouble(), 350.5);
    EXPECT_EQ(dependentes[0].value(2).toString(), QStringLiteral("20100101"));

    // The page shows them again.
    vaiParaSecao(800);
    m_plano = form = m_form->findChild<TfrmPlanoSaude*>();
    ASSERT_TRUE(form);
    clicaBotao(form, "btnOperadoraAnterior");
    clicaBotao(form, "btnTitularAnterior");
    EXPECT_EQ(e("edtNomeOperadora")->text(), QStringLiteral("OPERADORA EXEMPLO SA"));
    EXPECT_EQ(form->Dependentes().rowCount(), 2);
    EXPECT_EQ(e("edtTotalPago")->text(), QStringLiteral("1.350,50"));
    salvaTela(m_form.get(), QStringLiteral("FluxoPlanoSaude-2-reaberta"));
}

// An invalid CNPJ, then a real click on one of the operator's buttons in the
// main window: one message, the number kept for correction and the button's
// action not run; the undo button drops the number without a word.
TEST_F(FluxoPlanoSaude, CnpjInvalidoEBotaoDaOperadora) {
    AbrePlano();
    ASSERT_FALSE(HasFatalFailure());
    TfrmPlanoSaude* form = m_plano;
    QLineEdit* cnpj = e("edtCNPJOperadora");
    preenche("edtCNPJOperadora", "12345678000195");
    preenche("edtRegistroANS", "123455");
    preenche("edtNomeOperadora", "OPERADORA EXEMPLO SA");
    clicaBotao(form, "btnIncluiOperadora");
    ASSERT_GT(form->Operadoras().size(), 0u) << mensagens().join(u'|').toStdString();
    const struct {
        const char* botao;
        bool recusa;
    } casos[] = {{"btnIncluiOperadora", true},
                 {"btnOperadoraAnterior", true},
                 {"btnPrimeiraOperadora", true},
                 {"btnDesfazOperadora", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        cnpj->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        cnpj->selectAll();
        digita(cnpj, QStringLiteral("12345678000100"));
        hooks().reset();
        QTest::mouseClick(controle<QWidget>(form, QString::fromLatin1(c.botao)), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(mensagens().join(u'|').toStdString(), c.recusa ? "CNPJ inválido." : "");
        EXPECT_EQ(QApplication::focusWidget(), cnpj);
        EXPECT_EQ(cnpj->text(), c.recusa ? QStringLiteral("12345678000100") : QString());
        EXPECT_EQ(form->IdOperadora(), 0) << "the new operator stays";
    }
}

} // namespace
} // namespace zorv::test
