/*
 * Walks the assistant that gives a declaration a new CNPJ through its four pages: notices, list,
 * new number and result. Each test stores declarations first, then opens the form with abre and
 * works it by button clicks and typed keys, comparing the buttons as a four-place text with a dash
 * where one is not available. Where a change was attempted, the form and its collection are
 * released before the catalogue and the files are read.
 */
#include "shell/ui/TFoAssistAlteracao.h"

#include "AlteracaoCnpjFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "shell/TListaDeclaracoes.h"
#include "widgets/TZorvCustomEdit.h"
#include "support/Telas.h"

using namespace zorv;
using namespace zorv::test;

namespace {

class FoAssistAlteracao : public AlteracaoCnpjFixture {
protected:
    void TearDown() override {
        // The form was built with a reference to the collection, so it goes first, and both go
        // before the base fixture takes down what lies beneath them.
        m_form.reset();
        m_colecao.reset();
        AlteracaoCnpjFixture::TearDown();
    }
    TFoAssistAlteracao& abre() {
        m_colecao = std::make_unique<TColecaoZorv>();
        m_form = std::make_unique<TFoAssistAlteracao>(nullptr, *m_colecao, m_declaracoes.Nova(kCpfTitulo));
        m_form->show();
        // Focus is asked of the application, which reports a widget only in its active window, so
        // the checks on focusWidget depend on this.
        QApplication::setActiveWindow(m_form.get());
        return *m_form;
    }
    QString botoes() { return botoesAssistente(m_form.get()); }
    void clica(const char* nome) { clicaAssistente(m_form.get(), nome); }
    TZorvCustomEdit* edit(const char* nome) {
        return controle<TZorvCustomEdit>(m_form.get(), QString::fromLatin1(nome));
    }
    // Types into the order-number edit, which passes the focus on by itself.
    void digita(const QString& ordem, const QString& digitos) {
        TZorvCustomEdit* ordemEdit = edit("DeCpfCnpj4");
        ASSERT_TRUE(ordemEdit);
        ordemEdit->setFocus();
        ordemEdit->selectAll();
        QTest::keyClicks(ordemEdit, ordem);
        TZorvCustomEdit* digitosEdit = edit("DeCpfCnpj5");
        // Four digits such as 0002 make the edit hand over the focus itself, which the check below
        // verifies; a shorter number needs the help.
        if (ordem.size() < 4)
            digitosEdit->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), digitosEdit);
        digitosEdit->selectAll();
        QTest::keyClicks(digitosEdit, digitos);
        QApplication::processEvents();
    }

    std::unique_ptr<TColecaoZorv> m_colecao;
    std::unique_ptr<TFoAssistAlteracao> m_form;
};

TEST_F(FoAssistAlteracao, WithoutCompanyDeclarationsAfter2004OnlyCancelIsLeft) {
    inclui(kCpfTitulo);
    declaracao(kMatriz, QStringLiteral("2004"));
    TFoAssistAlteracao& form = abre();
    EXPECT_EQ(form.PaginaAtual, 1);
    EXPECT_EQ(botoes(), "C-N-");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_1_avisos"));
    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, 2);
    // Neither declaration qualifies: one is filed under a CPF, the other belongs to the year 2004.
    EXPECT_EQ(form.Lista().Quantidade(), 0);
    EXPECT_EQ(botoes(), "C---");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_2_lista_vazia"));
    clica("SpeedBtnCancel");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(catalogo().size(), 2);
}

TEST_F(FoAssistAlteracao, TheUserMovesADeclarationToAnotherEstablishment) {
    declaracao(kMatriz, QStringLiteral("2011"));
    declaracao(kFilial, QStringLiteral("2012"));
    TFoAssistAlteracao& form = abre();
    clica("SpeedBtnNext");
    ASSERT_EQ(form.Lista().Quantidade(), 2);
    EXPECT_EQ(botoes(), "CBN-");
    auto* grade = controle<QTableView>(&form, QStringLiteral("DBGrDeclaracao"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), "11.222.333/0001-81");
    EXPECT_EQ(grade->model()->index(0, 2).data().toString(), "2011");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_2_lista"));

    clica("SpeedBtnNext");
    EXPECT_EQ(form.PaginaAtual, 3);
    EXPECT_EQ(botoes(), "CB--");
    EXPECT_EQ(edit("DeCpfCnpjOriginal")->text(), "11.222.333/0001-81");
    EXPECT_EQ(edit("DeAnoRet")->text(), "2011");
    EXPECT_EQ(edit("DeNome")->text(), "EMPRESA DE TESTE LTDA");
    EXPECT_EQ(QApplication::focusWidget(), edit("DeCpfCnpj4"));
    EXPECT_TRUE(edit("DeCpfCnpj1")->isReadOnly());

    // Only the order number, then the same digits: Next stays off.
    digita(QStringLiteral("0002"), QStringLiteral("81"));
    EXPECT_EQ(botoes(), "CB--");
    // Return acts as Next, so with that button off the page must stay.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.PaginaAtual, 3);
    // Wrong digits: the message, the focus back on the order number.
    digita(QStringLiteral("0002"), QStringLiteral("00"));
    EXPECT_EQ(textos(), QStringList{"CNPJ inválido: 11.222.333/0002-00."});
    EXPECT_EQ(botoes(), "CB--");
    EXPECT_EQ(QApplication::focusWidget(), edit("DeCpfCnpj4"));
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_3_numero"));

    // Clears the recorded message, so that an empty textos below proves the new digits raised
    // none.
    hooks().reset();
    digita(QStringLiteral("0002"), QStringLiteral("62"));
    EXPECT_TRUE(textos().isEmpty());
    EXPECT_EQ(botoes(), "CBN-");
    // An accepted number leaves no edit with the focus, which is why the test sets it again before
    // typing.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // Typing again turns Next off until the digits are left again.
    edit("DeCpfCnpj5")->setFocus();
    QTest::keyClick(edit("DeCpfCnpj5"), Qt::Key_Backspace);
    EXPECT_EQ(botoes(), "CB--");
    QTest::keyClicks(edit("DeCpfCnpj5"), QStringLiteral("2"));
    QApplication::processEvents();
    EXPECT_EQ(botoes(), "CBN-");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_3_numero_aceito"));

    // The same key that did nothing before now moves on, and this step carries out the change.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.PaginaAtual, 4);
    EXPECT_EQ(botoes(), "---F");
    EXPECT_EQ(controle<QLabel>(&form, QStringLiteral("lblMensagem"))->text(),
              "Base de dados alterada com sucesso.");
    EXPECT_EQ(edit("edtCnpj4")->text(), "0002");
    EXPECT_EQ(edit("edtCnpj5")->text(), "62");
    EXPECT_EQ(edit("edtAno")->text(), "2011");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_4_resultado"));
    clica("SpeedBtnFinish");
    EXPECT_EQ(form.result(), QDialog::Accepted);

    m_form.reset();
    m_colecao.reset();
    // The file moves with the number: the 2011 declaration now lies under the branch's file name,
    // and the number inside it changes too. The stored form is 112223330002, base 11222333 plus
    // order 0002, without the check digits 62.
    EXPECT_EQ(catalogo(), (QStringList{"112223330002/2011/" + arquivo(kFilial, "2011"),
                                       "112223330002/2012/" + arquivo(kFilial, "2012")}));
    EXPECT_FALSE(existe(arquivo(kMatriz, "2011")));
    EXPECT_EQ(numeroNoArquivo(arquivo(kFilial, "2011")), "112223330002");
}

TEST_F(FoAssistAlteracao, ANumberAlreadyInTheYearEndsWithNoChange) {
    declaracao(kMatriz, QStringLiteral("2011"));
    declaracao(kFilial, QStringLiteral("2011"));
    const QStringList antes = catalogo();
    TFoAssistAlteracao& form = abre();
    clica("SpeedBtnNext");
    clica("SpeedBtnNext");
    digita(QStringLiteral("0002"), QStringLiteral("62"));
    clica("SpeedBtnNext");
    // The number is valid, so typing it passes; the clash with the branch's own 2011 declaration
    // shows up only on the result page.
    EXPECT_EQ(controle<QLabel>(&form, QStringLiteral("lblMensagem"))->text(),
              "CNPJ 11.222.333/0002-62 já cadastrado na base.");
    salvaTela(&form, QStringLiteral("TFoAssistAlteracao_4_ja_cadastrado"));
    clica("SpeedBtnFinish");
    m_form.reset();
    m_colecao.reset();
    EXPECT_EQ(catalogo(), antes);
    EXPECT_TRUE(existe(arquivo(kMatriz, "2011")));
}

} // namespace
