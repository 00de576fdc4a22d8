/*
 * Drives the health plan form through its own widgets and checks what the user sees together with
 * what reaches the database. A test inserts the rows it needs with Grava, opens the form with
 * Abre, then moves the focus, clicks and types, since leaving a field triggers its check and
 * leaving a group of fields stores it. Results are read from the widgets, the dependants' model,
 * the collected messages and SQL counts. Stored rows go in before the form opens, an answer to a
 * question is set before the click that asks it, and hooks().reset() drops earlier messages so
 * that the next comparison sees new ones alone.
 */
#include "PlanoSaudeFixture.h"

#include <algorithm>
#include <numeric>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

#include "editor/ui/TfrmPesquisarPlanoSaude.h"
#include "shell/TArvoreDeclaracao.h"
#include "widgets/TZorvEdit.h"
#include "widgets/TZorvLookupCombo.h"

namespace zorv::test {
namespace {

using F = TfrmPlanoSaude;

// Nothing here presses a save button: the operator is stored because the focus goes from its name
// to the holder's CPF. Moves between the operator's own fields just check and format each one.
TEST_F(PlanoSaudeForm, OperadoraNovaGravadaAoSairDoPainel) {
    Abre();
    // An empty database still counts one row, the blank new one the form stands on.
    EXPECT_EQ(C<QLabel>("lblContadorOperadora")->text(), QStringLiteral("1/1"));
    salvaTela(m_form.get(), QStringLiteral("TfrmPlanoSaude-vazio"));
    Foca("edtCNPJOperadora");
    E("edtCNPJOperadora")->setText(QStringLiteral("12345678000195"));
    Foca("edtRegistroANS");
    E("edtRegistroANS")->setText(QStringLiteral("123455"));
    Foca("edtNomeOperadora");
    // Leaving the field puts a hyphen before the last digit, 123455 becoming 12345-5, while the
    // database keeps the six plain digits.
    EXPECT_EQ(E("edtRegistroANS")->text(), QStringLiteral("12345-5"));
    E("edtNomeOperadora")->setText(QStringLiteral("OPERADORA EXEMPLO SA"));
    Foca("edtCPFTitular");
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    // The number column holds the CNPJ without its two check digits: 12345678000195 is stored as
    // 123456780001. A query using all fourteen digits would find nothing.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_OPERADORA WHERE TPO_NR_PF_PJ = '123456780001' AND "
                    "TPO_REGISTRO_ANS = '123455'"),
              1);
    // A positive id tells a stored operator from one still being typed.
    EXPECT_GT(m_form->IdOperadora(), 0);
    // The counter does not move, because the new row has itself become the stored one.
    EXPECT_EQ(C<QLabel>("lblContadorOperadora")->text(), QStringLiteral("1/1"));
    // Entering the registration again shows its digits only.
    Foca("edtRegistroANS");
    EXPECT_EQ(E("edtRegistroANS")->text(), QStringLiteral("123455"));
}

// An operator with a CNPJ alone may not be left: the missing field is named, the focus is brought
// back to it and no row is written.
TEST_F(PlanoSaudeForm, OperadoraIncompletaRecusadaComFocoNoCampo) {
    Abre();
    Foca("edtCNPJOperadora");
    E("edtCNPJOperadora")->setText(QStringLiteral("12345678000195"));
    Foca("edtCPFTitular");
    // Queued events are run before the messages and the focus are read.
    QApplication::processEvents();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Número de registro na ANS ausente.")});
    EXPECT_EQ(Focado(), QStringLiteral("edtRegistroANS"));
    EXPECT_EQ(m_recusas, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_OPERADORA"), 0);

    // Without the reset the message about the missing registration would still be in the list and
    // the exact comparison below would fail.
    hooks().reset();
    // Same base number with check digits 00 in place of 95. The text is set while the focus is
    // elsewhere, so the field must be entered and left for its check to run.
    E("edtCNPJOperadora")->setText(QStringLiteral("12345678000100"));
    Foca("edtCNPJOperadora");
    Foca("edtRegistroANS");
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("CNPJ inválido.")});
    EXPECT_EQ(Focado(), QStringLiteral("edtCNPJOperadora"));
}

// Typing a known CNPJ into a new row does not create a second operator: the form drops the new row
// and shows the stored one with its name and registration. The counter goes to 1/2 and the table
// keeps its two rows.
TEST_F(PlanoSaudeForm, CnpjJaGravadoMostraAOperadora) {
    const Ids a = Grava("11444777000161", "123455", "SAUDE UM SA", "52998224725", false);
    Grava("12345678000195", "000001", "SAUDE DOIS SA", nullptr, false);
    Abre();
    Clica("btnIncluiOperadora");
    Foca("edtCNPJOperadora");
    E("edtCNPJOperadora")->setText(QStringLiteral("11444777000161"));
    Foca("edtRegistroANS");
    QApplication::processEvents();
    EXPECT_EQ(m_form->IdOperadora(), a.operadora);
    EXPECT_EQ(E("edtNomeOperadora")->text(), QStringLiteral("SAUDE UM SA"));
    EXPECT_EQ(E("edtRegistroANS")->text(), QStringLiteral("123455"));
    EXPECT_EQ(C<QLabel>("lblContadorOperadora")->text(), QStringLiteral("1/2"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_OPERADORA"), 2);
}

TEST_F(PlanoSaudeForm, OperadoraRenomeadaAtualizadaEExclusaoConfirmada) {
    // The last argument gives the holder two dependants, which the counts below rely on.
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    // The form opens on the blank new row, so one step back is needed to reach the last stored
    // operator. Most tests here start this way.
    Clica("btnOperadoraAnterior");
    Foca("edtNomeOperadora");
    E("edtNomeOperadora")->setText(QStringLiteral("SAUDE RENOMEADA SA"));
    Foca("edtCPFTitular");
    EXPECT_EQ(m_form->Operadoras().at(0).Nome, QStringLiteral("SAUDE RENOMEADA SA"));

    // The first click is answered with no and must leave the dependants in place; the second is
    // answered with yes and must take the operator, its holder and both dependants.
    hooks().answers = {UiHooks::ResultNo};
    Clica("btnExcluiOperadora");
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_EQ(Mensagens().at(0),
              QStringLiteral("Confirma a exclusão da operadora  (CNPJ 12.345.678/0001-95) com "
                             "todos os titulares/dependentes?"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 2);
    hooks().answers = {UiHooks::ResultYes};
    Clica("btnExcluiOperadora");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_OPERADORA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_TITULAR"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 0);
    // With the last operator gone the form falls back to a blank new row, again counted as 1/1.
    EXPECT_EQ(C<QLabel>("lblContadorOperadora")->text(), QStringLiteral("1/1"));
}

TEST_F(PlanoSaudeForm, FundoComoOperadoraDeAdministradora) {
    m_zorv.SetAdministradoraFundos(1);
    // The fund's number is the typed CNPJ without its check digits, 123456780001, which makes the
    // two collide. MATCHING on FONTE_DK overwrites a row 2 already there instead of failing on a
    // duplicate key.
    Executa(
        {QStringLiteral("UPDATE OR INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                        "VALUES (2, '2', '123456780001', 'FUNDO EXEMPLO', 0) MATCHING (FONTE_DK)")});
    Abre();
    Foca("edtCNPJOperadora");
    E("edtCNPJOperadora")->setText(QStringLiteral("12345678000195"));
    Foca("edtRegistroANS");
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral(
                  "CNPJ já utilizado por fundo ou clube de investimentos: 12.345.678/0001-95.")});
    // The field is emptied here, whereas a CNPJ with wrong check digits stays as typed for the
    // user to correct.
    EXPECT_TRUE(E("edtCNPJOperadora")->text().isEmpty());
}

// A holder with an amount and no CPF is refused and keeps the focus. With a CPF and a name it is
// stored even with an amount of zero, which a dependant may not have.
TEST_F(PlanoSaudeForm, TitularGravadoOuRecusado) {
    Grava("12345678000195", "123455", "SAUDE UM SA", nullptr, false);
    Abre();
    Clica("btnOperadoraAnterior");
    // Only an amount: no CPF.
    Foca("edtTitularValor");
    Digita(QStringLiteral("10,0"));
    // Going back to the operator's fields leaves the holder's group, and that is what triggers its
    // check and, further down, its storing.
    Foca("edtCNPJOperadora");
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("CPF não informado.")});
    EXPECT_EQ(Focado(), QStringLiteral("edtCPFTitular"));
    EXPECT_EQ(m_recusas, 1);

    hooks().reset();
    Foca("edtTitularValor");
    // The amount typed before the refusal is still pending, so it is set back to zero; the query
    // below expects TPT_VL_PAGO = 0.
    Digita(QStringLiteral("0"));
    Foca("edtCPFTitular");
    E("edtCPFTitular")->setText(QStringLiteral("52998224725"));
    Foca("edtNomeTitular");
    E("edtNomeTitular")->setText(QStringLiteral("MARIA DA SILVA"));
    Foca("edtCNPJOperadora");
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    // As with the CNPJ, the two check digits are left out of the column: 52998224725 is stored as
    // 529982247.
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '529982247' AND TPT_VL_PAGO = 0"), 1);
    EXPECT_GT(m_form->IdTitular(), 0);
    EXPECT_EQ(C<QLabel>("lblContadorTitular")->text(), QStringLiteral("1/1"));
}

// The CPF typed belongs to one of the dependants Grava stored. The clash is found as soon as the
// field is left, against the rows loaded for this holder, and the message shows the number masked.
TEST_F(PlanoSaudeForm, CpfDoTitularIgualAoDeUmDependente) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    ASSERT_EQ(m_form->Dependentes().rowCount(), 2);
    Foca("edtCPFTitular");
    E("edtCPFTitular")->setText(QStringLiteral("11144477735"));
    Foca("edtNomeTitular");
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("CPF do titular igual ao do dependente: 111.444.777-35.")});
    EXPECT_EQ(Focado(), QStringLiteral("edtCPFTitular"));
}

// Each cell's text against its rule: what the row keeps, or the message.
TEST_F(PlanoSaudeForm, CelulasDosDependentes) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    Clica("btnIncluiDependente");
    // The row just added comes last, after the two stored dependants, so its CPF can clash with
    // the holder's or with theirs.
    const int linha = m_form->Dependentes().rowCount() - 1;
    // Two-digit years are split between 10 and 11: 010110 gives 2010 while 010111 gives 1911.
    // 29/02/2011, not a leap year, is kept with a request to check it, but 31/04/1990 is refused
    // outright. For the CPF the three refusals are, in order, the holder's number, a stored
    // dependant's and one with wrong check digits.
    const struct {
        int coluna;
        const char* digitado;
        const char* fica; // null: refused
        // Null expects silence when the text is accepted; for a refused text it means that no
        // message is checked.
        const char* mensagem;
    } casos[] = {
        {F::ColNascimento, "010110", "01/01/2010", nullptr},
        {F::ColNascimento, "010111", "01/01/1911", nullptr},
        {F::ColNascimento, "01/01/00", "01/01/2000", nullptr},
        {F::ColNascimento, "29/02/2011", "29/02/2011", "Verifique dia, mês e ano da data de nascimento"},
        {F::ColNascimento, "01/01/1899", "01/01/1899", nullptr},
        {F::ColNascimento, "31/04/1990", nullptr, nullptr},
        {F::ColCpf, "52998224725", nullptr, "CPF do dependente igual ao do titular"},
        {F::ColCpf, "11144477735", nullptr, "CPF do dependente já informado: 111.444.777-35"},
        {F::ColCpf, "11144477700", nullptr, "CPF inválido"},
        {F::ColCpf, "39053344705", "390.533.447-05", nullptr},
        {F::ColRelacao, "11", nullptr, "Relação de dependência inválida"},
        {F::ColRelacao, "04", "04 - ", nullptr},
        {F::ColValor, "12345678,9", "12.345.678,90", nullptr},
        {F::ColValor, "10,567", "10,56", nullptr},
    };
    for (const auto& c : casos) {
        hooks().reset();
        // ValidaCelula takes the text by reference and rewrites it: 39053344705 goes in and
        // 390.533.447-05 comes out. A fresh copy is needed for each case.
        QString texto = QString::fromLatin1(c.digitado);
        const bool aceito = m_form->Regras().ValidaCelula(linha, c.coluna, texto).Ok();
        EXPECT_EQ(aceito, c.fica != nullptr) << c.digitado;
        if (c.fica) {
            // Compared as a prefix because a relation code comes back with its description after
            // "04 - ", and the table does not name that description.
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.fica)))
                << c.digitado << " -> " << texto.toStdString();
        }
        if (c.mensagem) {
            EXPECT_TRUE(!Mensagens().isEmpty() && Mensagens().at(0).startsWith(QString::fromUtf8(c.mensagem)))
                << c.digitado << " -> " << Mensagens().join(QLatin1Char('|')).toStdString();
        } else if (c.fica) {
            EXPECT_TRUE(Mensagens().isEmpty()) << c.digitado;
        }
        QApplication::processEvents();
    }
}

TEST_F(PlanoSaudeForm, DependenteGravadoComAnoExpandido) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", false);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    Clica("btnIncluiDependente");
    // A reference to the form's own model: what is set through it is what GravaDependente stores.
    TModeloDependentesPlano& d = m_form->Dependentes();
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(C<QLabel>("lblContadorDependente")->text(), QStringLiteral("1/1"));
    // Without a name: 49; without a value: 261 with the name.
    QString data = QStringLiteral("010110");
    // The check turns 010110 into 01/01/2010 in place, so the row receives the expanded date on
    // the next line.
    ASSERT_TRUE(m_form->Regras().ValidaCelula(0, F::ColNascimento, data).Ok());
    d.setData(d.index(0, F::ColNascimento), data);
    // The name is checked before the amount. With both missing just the name is reported, and the
    // amount is reported once the name is there.
    EXPECT_FALSE(m_form->Regras().GravaDependente().Ok());
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Nome inválido.")});
    hooks().reset();
    d.setData(d.index(0, F::ColNome), QStringLiteral("PEDRO DA SILVA"));
    EXPECT_FALSE(m_form->Regras().GravaDependente().Ok());
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral(
                  "O valor pago no ano para o(a) dependente PEDRO DA SILVA não pode ser igual a zero.")});
    // Two refused attempts must have left no partial row behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 0);
    d.setData(d.index(0, F::ColValor), QStringLiteral("100,00"));
    EXPECT_TRUE(m_form->Regras().GravaDependente().Ok());
    // The column holds the date as year, month and day without separators, unlike the 01/01/2010
    // the grid shows.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TPD_DT_NASC FROM TB_PS_DEPENDENTE")).toString(),
              QStringLiteral("20100101"));
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.index(0, F::ColNascimento).data().toString(), QStringLiteral("01/01/2010"));
    // The database id is held under PapelId in column 0; it becomes positive once the row is
    // stored.
    EXPECT_GT(d.index(0, 0).data(F::PapelId).toInt(), 0);
    // The dependant accounts for 100,00 of this total; the other 100,00 comes from the holder
    // Grava stored.
    EXPECT_EQ(C<QLineEdit>("edtTotalPago")->text(), QStringLiteral("200,00"));
    salvaTela(m_form.get(), QStringLiteral("TfrmPlanoSaude-preenchido"));

    // A deletion asks with the name and removes the row from the database.
    hooks().reset();
    hooks().answers = {UiHooks::ResultYes};
    // The deletion acts on the grid's current row, so the row is made current before the click.
    m_form->findChild<QTableView*>(QStringLiteral("grdDependente"))->setCurrentIndex(d.index(0, 1));
    Clica("btnExcluiDependente");
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Confirma a exclusão do(a) dependente: PEDRO DA SILVA?")});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 0);
}

// The in-cell editors as the user types into them: keys the column refuses
// are dropped, the date is masked and the relation is a code lookup.
TEST_F(PlanoSaudeForm, EditoresDaGradeFiltramTeclas) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", false);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    Clica("btnIncluiDependente");
    auto* grade = C<QTableView>("grdDependente");
    TModeloDependentesPlano& d = m_form->Dependentes();
    ASSERT_EQ(d.rowCount(), 1);
    // Opens the editor of a cell in row 0 and returns it only if it has the expected object name.
    // A missing or different editor gives null, which stops the calling test at its assertion.
    const auto edita = [&](int coluna, const char* nome) {
        // Becoming current opens the cell's editor; a cell already current is edited.
        grade->setCurrentIndex(d.index(0, coluna));
        if (!grade->indexWidget(d.index(0, coluna)))
            grade->edit(d.index(0, coluna));
        QApplication::processEvents();
        // Qt returns an open editor as the cell's index widget, so the same call tells whether one
        // is open and fetches it.
        QWidget* editor = grade->indexWidget(d.index(0, coluna));
        return editor && editor->objectName() == QString::fromLatin1(nome) ? editor : nullptr;
    };

    // The CPF editor drops letters, dots and hyphens. The date mask supplies the slashes itself.
    // The amount editor takes eight whole digits and then puts in the comma, so 123456789 shows as
    // 12345678,9; a second comma and letters are dropped, so 12,3,4a5 leaves 12,345.
    const struct {
        int coluna;
        const char* editor;
        const char* digitado;
        const char* mostra;
    } casos[] = {
        {F::ColCpf, "edtCPFDependente", "390a.533-44705x", "39053344705"},
        {F::ColNascimento, "edtDtNascimento", "01a0-1/10", "01/01/10"},
        {F::ColValor, "edtValorDependente", "123456789", "12345678,9"},
        {F::ColValor, "edtValorDependente", "12,3,4a5", "12,345"},
        {F::ColValor, "edtValorDependente", "12345678,5", "12345678,5"},
    };
    for (const auto& c : casos) {
        auto* e = qobject_cast<QLineEdit*>(edita(c.coluna, c.editor));
        ASSERT_NE(e, nullptr) << c.editor;
        // The editor may open with the cell's present value; without clearing it the typed keys
        // would mix with it.
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.mostra)) << c.digitado;
        // Closing without commitData discards the typed text, so the model stays as it was and the
        // next case can open the same column again.
        Q_EMIT grade->itemDelegate()->closeEditor(e, QAbstractItemDelegate::NoHint);
        QApplication::processEvents();
    }

    // The date typed is stored expanded, shown at once.
    auto* data = qobject_cast<QLineEdit*>(edita(F::ColNascimento, "edtDtNascimento"));
    ASSERT_NE(data, nullptr);
    // In a Qt mask 9 is a required digit and 0 an optional one, so the year may have two digits or
    // four. The underscore marks the blank positions.
    EXPECT_EQ(data->inputMask(), QStringLiteral("99/99/9900;_"));
    QTest::keyClicks(data, QStringLiteral("010110"));
    // commitData makes the view write the editor's text to the model, and the two-digit year is
    // expanded on the way.
    Q_EMIT grade->itemDelegate()->commitData(data);
    EXPECT_EQ(d.index(0, F::ColNascimento).data().toString(), QStringLiteral("01/01/2010"));
    Q_EMIT grade->itemDelegate()->closeEditor(data, QAbstractItemDelegate::NoHint);
    QApplication::processEvents();

    // The relation: a lookup of code and description; entering the cell
    // leaves the list closed, so the code typed reaches the edit, which takes
    // only the digits a code can hold; the code becomes "code - description".
    auto* combo = qobject_cast<TZorvLookupCombo*>(edita(F::ColRelacao, "cmbRelacaoDependencia"));
    ASSERT_NE(combo, nullptr);
    // The code can become "code - description" only if the lookup has rows loaded.
    ASSERT_GT(combo->QuantidadeLinhas(), 0);
    EXPECT_EQ(combo->Lista()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(combo->Lista()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    combo->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(combo->Lista()->isVisible());
    // The keys that follow go to the focused widget, so the test stops here if the focus is
    // elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), combo);
    // Of the four keys 2, a, 0 and 4 only the last two are left in the edit.
    Digita(QStringLiteral("2a04"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("04"));
    hooks().reset();
    Q_EMIT grade->itemDelegate()->commitData(combo);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.index(0, F::ColRelacao).data().toString().startsWith(QStringLiteral("04 - ")));
    // The cell displays code and description, while PapelCdRelacao keeps the bare code. The editor
    // opened again below also shows that bare code.
    EXPECT_EQ(d.index(0, 0).data(F::PapelCdRelacao).toString(), QStringLiteral("04"));
    Q_EMIT grade->itemDelegate()->closeEditor(combo, QAbstractItemDelegate::NoHint);
    QApplication::processEvents();
    // Entering again shows only the code; the list opens when asked for.
    combo = qobject_cast<TZorvLookupCombo*>(edita(F::ColRelacao, "cmbRelacaoDependencia"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("04"));
    combo->showPopup();
    QApplication::processEvents();
    salvaTela(m_form.get(), QStringLiteral("TfrmPlanoSaude-relacao"));
    salvaTela(combo->Lista()->window(), QStringLiteral("TfrmPlanoSaude-relacao-lista"));
    combo->hidePopup();
    Q_EMIT grade->itemDelegate()->closeEditor(combo, QAbstractItemDelegate::NoHint);
    QApplication::processEvents();
}

// "Não" to a holder's deletion keeps the holder and its dependants.
TEST_F(PlanoSaudeForm, ExclusaoDoTitularRecusadaNadaMuda) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    hooks().reset();
    hooks().answers = {UiHooks::ResultNo};
    Clica("btnExcluiTitular");
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens().at(0).contains(QStringLiteral("529.982.247-25")))
        << Mensagens().at(0).toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_TITULAR"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 2);
    // The field shows plain digits while focused and the masked number otherwise, so non-digits
    // are removed to make the comparison hold in both states.
    EXPECT_EQ(E("edtCPFTitular")->text().remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("52998224725"));
    EXPECT_EQ(m_form->Dependentes().rowCount(), 2);
}

// With nothing changed, Esc on the grid asks nothing. Once a name has been altered it asks, and a
// yes puts the former name back without writing to the database.
TEST_F(PlanoSaudeForm, EscNaGradeSoPerguntaComAlteracoes) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    auto* grade = C<QTableView>("grdDependente");
    grade->setFocus();
    QApplication::processEvents();
    // sendEvent does not take ownership of the event, so one object on the stack can serve both
    // key presses.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(grade, &esc);
    EXPECT_TRUE(Mensagens().isEmpty());
    TModeloDependentesPlano& d = m_form->Dependentes();
    const QString nome = d.index(0, F::ColNome).data().toString();
    d.setData(d.index(0, F::ColNome), QStringLiteral("OUTRO NOME"));
    hooks().answers = {UiHooks::ResultYes};
    QApplication::sendEvent(grade, &esc);
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("Deseja cancelar as alterações?")});
    EXPECT_EQ(d.index(0, F::ColNome).data().toString(), nome);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE WHERE TPD_NOME = 'OUTRO NOME'"), 0);
}

// Posicionar takes a stored id, the kind of row it belongs to and the name of a field. From a
// dependant's id it must find the holder and the operator as well and load them before selecting
// the cell.
TEST_F(PlanoSaudeForm, PosicionaDependenteDeOutraOperadora) {
    const Ids a = Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Grava("11444777000161", "000001", "SAUDE DOIS SA", "39053344705", false);
    Abre();
    Clica("btnOperadoraAnterior");
    // Makes sure the form stands on the other operator first; otherwise the jump would prove
    // nothing.
    ASSERT_NE(m_form->IdOperadora(), a.operadora);
    m_form->Posicionar(QString::number(a.dependente), Obj::Dependente, QStringLiteral("valor"));
    QApplication::processEvents();
    EXPECT_EQ(m_form->IdOperadora(), a.operadora);
    EXPECT_EQ(m_form->IdTitular(), a.titular);
    const QModelIndex atual = C<QTableView>("grdDependente")->currentIndex();
    // The current cell is in the amount column, so the id is read from column 0 of the same row.
    EXPECT_EQ(atual.siblingAtColumn(0).data(F::PapelId).toInt(), a.dependente);
    EXPECT_EQ(atual.column(), int(F::ColValor));

    m_form->Posicionar(QString::number(a.operadora), Obj::Operadora, QStringLiteral("ans"));
    QApplication::processEvents();
    EXPECT_EQ(Focado(), QStringLiteral("edtRegistroANS"));
    m_form->Posicionar(QString::number(a.titular), Obj::Titular, QStringLiteral("nome"));
    QApplication::processEvents();
    EXPECT_EQ(Focado(), QStringLiteral("edtNomeTitular"));
}

// A pending issue located from the pending-issues window, which is the
// active one meanwhile: once the user is back in the page, what he types
// goes into the cell named.
TEST_F(PlanoSaudeForm, DigitadoAposPosicionarDaListaDePendencias) {
    const Ids a = Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    // A second window takes activation, so the form is positioned while it is not the active one.
    QWidget pendencias;
    pendencias.show();
    QApplication::setActiveWindow(&pendencias);
    QApplication::processEvents();
    m_form->Posicionar(QString::number(a.dependente), Obj::Dependente, QStringLiteral("valor"));
    QApplication::processEvents();
    pendencias.close();
    QApplication::setActiveWindow(m_form.get());
    QApplication::processEvents();
    // No field is focused by hand before typing: the keys reach the amount only if the earlier
    // positioning survived the change of window.
    Digita(QStringLiteral("33"));
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(m_form->SalvaAlteracoes()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TPD_VL_PAGO FROM TB_PS_DEPENDENTE WHERE TPD_ID = %1").arg(a.dependente))
            .toDouble(),
        33.0);
}

// The page's search buttons open the searches over its own rows; the row
// chosen is shown.
TEST_F(PlanoSaudeForm, PesquisasPosicionam) {
    const Ids a = Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", false);
    Grava("11444777000161", "000001", "SAUDE DOIS SA", nullptr, false);
    Abre();
    // Minus one can never be a row count, so the expectation fails if the dialog's code did not
    // run.
    int linhas = -1;
    // The timer is set before the click because the click opens a modal dialog and returns only
    // when it closes. The lambda then runs inside the dialog's event loop, performs the search and
    // picks a row, which ends the dialog.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TfrmPesquisarPlanoSaude*>(QApplication::activeModalWidget());
        ASSERT_TRUE(p);
        p->Executar();
        linhas = p->Linhas();
        salvaTela(p, QStringLiteral("TfrmPlanoSaude-pesquisa-operadora"));
        p->Posicionar();
    });
    Clica("btnPesquisarOperadora");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(m_form->IdOperadora(), a.operadora);

    linhas = -1;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TfrmPesquisarPlanoSaudeTitular*>(QApplication::activeModalWidget());
        ASSERT_TRUE(p);
        p->Executar();
        linhas = p->Linhas();
        p->Posicionar();
    });
    // The form is on the operator chosen above, whose single holder is the one row expected.
    Clica("btnPesquisarTitular");
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(m_form->IdTitular(), a.titular);
    EXPECT_EQ(E("edtNomeTitular")->text(), QStringLiteral("MARIA DA SILVA"));
}

// The operator bar with m rows and row n current.
TEST_F(PlanoSaudeForm, BotoesEContadoresDasOperadoras) {
    Abre();
    // Gives the counter followed by one digit per button, 1 for enabled, in the order search,
    // delete, first, previous, next, last.
    auto estado = [this]() -> QString {
        QString s;
        for (const char* b : {"btnPesquisarOperadora", "btnExcluiOperadora", "btnPrimeiraOperadora",
                              "btnOperadoraAnterior", "btnProximaOperadora", "btnUltimaOperadora"})
            s += C<QWidget>(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return C<QLabel>("lblContadorOperadora")->text() + QLatin1Char(' ') + s;
    };
    EXPECT_EQ(estado(), QStringLiteral("1/1 000000"));
    // The form is destroyed before rows are inserted, so that the next Abre loads them from the
    // database.
    m_form.reset();
    Grava("12345678000195", "123455", "SAUDE UM SA", nullptr, false);
    Abre();
    // On the new row after one stored operator, search, first and previous work; delete does not,
    // as nothing is stored there yet.
    EXPECT_EQ(estado(), QStringLiteral("2/2 101100"));
    Clica("btnOperadoraAnterior");
    // Stepping back from an untouched new row drops it from the count, so 2/2 becomes 1/1 and not
    // 1/2.
    EXPECT_EQ(estado(), QStringLiteral("1/1 110000"));
    m_form.reset();
    Grava("11444777000161", "000001", "SAUDE DOIS SA", nullptr, false);
    Grava("11222333000181", "200000", "SAUDE TRES SA", nullptr, false);
    Abre();
    EXPECT_EQ(estado(), QStringLiteral("4/4 101100"));
    Clica("btnPrimeiraOperadora");
    // From 4/4 with the new row to 1/3 without it. On the first row the two backward buttons are
    // off, on the last row the two forward ones, and in the middle all six are on.
    EXPECT_EQ(estado(), QStringLiteral("1/3 110011"));
    Clica("btnProximaOperadora");
    EXPECT_EQ(estado(), QStringLiteral("2/3 111111"));
    Clica("btnUltimaOperadora");
    EXPECT_EQ(estado(), QStringLiteral("3/3 111100"));
}

// The CNPJ and the CPF are typed as digits and shown masked once left; a
// number that is not whole and valid stays as typed.
TEST_F(PlanoSaudeForm, CnpjECpfMascaradosForaDoCampo) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", false);
    Abre();
    auto* cnpj = E("edtCNPJOperadora");
    auto* cpf = E("edtCPFTitular");
    // A stored operator and holder are shown masked; the holder's CPF,
    // where the navigation leaves the focus, as digits until left.
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    EXPECT_EQ(cnpj->text(), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(Focado(), QStringLiteral("edtCPFTitular"));
    EXPECT_EQ(cpf->text(), QStringLiteral("52998224725"));
    Foca("edtNomeTitular");
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));
    // Entering gives the digits back, within the typed length.
    Foca("edtCNPJOperadora");
    EXPECT_EQ(cnpj->text(), QStringLiteral("12345678000195"));
    // Fourteen is the length of the digits alone. The masked form has eighteen characters, and
    // QLineEdit cuts text to its maximum length, so this limit can hold only while the field is
    // being edited. For the CPF the lengths are eleven and fourteen.
    EXPECT_EQ(cnpj->maxLength(), 14);
    Foca("edtNomeOperadora");
    EXPECT_EQ(cnpj->text(), QStringLiteral("12.345.678/0001-95"));
    Foca("edtCPFTitular");
    EXPECT_EQ(cpf->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(cpf->maxLength(), 11);
    Foca("edtNomeTitular");
    EXPECT_EQ(cpf->text(), QStringLiteral("529.982.247-25"));

    // A new operator typed: masked on leaving, the number stored as its base.
    Clica("btnIncluiOperadora");
    Foca("edtCNPJOperadora");
    cnpj->setText(QStringLiteral("11444777000161"));
    Foca("edtRegistroANS");
    EXPECT_EQ(cnpj->text(), QStringLiteral("11.444.777/0001-61"));
    E("edtRegistroANS")->setText(QStringLiteral("000001"));
    Foca("edtNomeOperadora");
    E("edtNomeOperadora")->setText(QStringLiteral("SAUDE DOIS SA"));
    Foca("edtCPFTitular");
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_OPERADORA WHERE TPO_NR_PF_PJ = '114447770001'"), 1);

    // A refused number stays as typed, the focus on it.
    Clica("btnIncluiOperadora");
    Foca("edtCNPJOperadora");
    cnpj->setText(QStringLiteral("11444777000199"));
    hooks().reset();
    Foca("edtRegistroANS");
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("CNPJ inválido.")});
    EXPECT_EQ(cnpj->text(), QStringLiteral("11444777000199"));
    EXPECT_EQ(Focado(), QStringLiteral("edtCNPJOperadora"));
}

// Entering the dependants' grid shows the section "Titular/Dependente" in
// the main form's tree and selects the CPF column.
TEST_F(PlanoSaudeForm, EntrarNaGradeSelecionaONo801EACelulaDoCpf) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    TArvoreDeclaracao arvore;
    arvore.AtualizaArvore(m_zorv);
    arvore.SetmostraPlanoSaude(true);
    // The tree is handed over before the form opens.
    m_arvorePrincipal = &arvore;
    // Zero stands for no node selected, so the comparisons below need no null check.
    const auto no = [&] { return arvore.NoSelecionado() ? arvore.NoSelecionado()->Codigo : 0; };
    Abre();
    auto* grade = C<QTableView>("grdDependente");

    // Without a stored holder the focus goes to the holder's CPF instead.
    Clica("btnOperadoraAnterior");
    Foca("grdDependente");
    QApplication::processEvents();
    EXPECT_EQ(Focado(), QStringLiteral("edtCPFTitular"));
    EXPECT_NE(no(), 801);

    Clica("btnTitularAnterior");
    ASSERT_EQ(m_form->Dependentes().rowCount(), 2);
    // A stored row and another column are made current on purpose, so that the entry below has to
    // move both.
    grade->setCurrentIndex(m_form->Dependentes().index(1, F::ColValor));
    Foca("edtNomeTitular");
    Foca("grdDependente");
    EXPECT_EQ(no(), 801);
    // Entered by the keyboard: the new row, never the stored one last current.
    EXPECT_EQ(grade->currentIndex().column(), int(F::ColCpf));
    // There were two rows, so row 2 is a third one, added on entering the grid.
    EXPECT_EQ(grade->currentIndex().row(), 2);
    EXPECT_TRUE(m_form->Regras().LinhaNova());
    // The tree is a local variable and the form belongs to the fixture. The form is destroyed
    // here, while the tree it was given still exists.
    m_form.reset();
}

// The form's resize rule: from 550 pixels of grid on, the five columns
// grow or shrink alike until they fill what the grid shows.
TEST_F(PlanoSaudeForm, ColunasDaGradeAcompanhamALargura) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    auto* grade = C<QTableView>("grdDependente");
    const auto larguras = [&] {
        QList<int> r;
        for (int c = 0; c < F::ColunasDependente; ++c)
            r << grade->columnWidth(c);
        return r;
    };
    const auto soma = [](const QList<int>& l) { return std::accumulate(l.begin(), l.end(), 0); };

    m_form->resize(800, 620);
    QApplication::processEvents();
    // The resize rule applies from this width on, so the measurements below would mean nothing on
    // a narrower grid.
    ASSERT_GE(grade->width(), 550);
    const QList<int> a800 = larguras();
    const int visivel = grade->viewport()->width();
    // "Valor pago no ano" is seen whole, no horizontal scroll bar.
    EXPECT_LE(grade->columnViewportPosition(F::ColValor) + grade->columnWidth(F::ColValor), visivel);
    // Five columns changed by the same whole number of pixels can leave up to four pixels
    // unfilled, hence the small tolerance.
    EXPECT_GT(soma(a800), visivel - 6);
    EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
    // The masked CPF and the value's bold title fit their columns.
    QFont negrito = grade->font();
    negrito.setBold(true);
    EXPECT_GT(a800[F::ColCpf], grade->fontMetrics().horizontalAdvance(QStringLiteral("111.444.777-35")) + 12);
    EXPECT_GT(a800[F::ColValor],
              QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Valor pago no ano")) + 6);
    salvaTela(m_form.get(), QStringLiteral("TfrmPlanoSaude-800"));

    m_form->resize(1100, 620);
    QApplication::processEvents();
    const QList<int> a1100 = larguras();
    // The form widens by 300 pixels, about 60 for each of the five columns. Every column must have
    // grown by exactly the same step.
    const int passo = a1100[0] - a800[0];
    EXPECT_GT(passo, 50);
    for (int c = 0; c < F::ColunasDependente; ++c)
        EXPECT_EQ(a1100[c] - a800[c], passo) << c;
    EXPECT_LE(soma(a1100), grade->viewport()->width());
    EXPECT_GT(soma(a1100), grade->viewport()->width() - 6);

    // Below 550 pixels of grid the columns stay as they were.
    m_form->resize(450, 620);
    QApplication::processEvents();
    ASSERT_LT(grade->width(), 550);
    // The widths are those reached at 1100 pixels, not the ones at 800: below the limit the last
    // layout is left alone.
    EXPECT_EQ(larguras(), a1100);
}

// The rows alternate from D1DCE2 on the first; the selected cell keeps its
// row's colour with its text black and bold, the others grey (525252).
TEST_F(PlanoSaudeForm, CelulaSelecionadaPretaENegrito) {
    Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    Abre();
    Clica("btnOperadoraAnterior");
    Clica("btnTitularAnterior");
    auto* grade = C<QTableView>("grdDependente");
    ASSERT_EQ(m_form->Dependentes().rowCount(), 2);
    const QModelIndex nome0 = m_form->Dependentes().index(0, F::ColNome);
    const QModelIndex nome1 = m_form->Dependentes().index(1, F::ColNome);
    // The darkest pixel of a cell's text, its count of text pixels and a
    // pixel of its background.
    struct Pintura {
        int escuro;
        int tinta;
        QColor fundo;
    };
    const auto pinta = [&](const QModelIndex& i) {
        // The current cell opens its editor: closed, the cell itself shows.
        if (QWidget* editor = grade->indexWidget(grade->currentIndex()))
            Q_EMIT grade->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        QApplication::processEvents();
        // The viewport is grabbed, not the grid, because visualRect gives viewport coordinates and
        // the headers would shift them.
        const QImage img = grade->viewport()->grab().toImage();
        const QRect r = grade->visualRect(i).adjusted(2, 2, -2, -2);
        // Right of the text, clear of the focus frame.
        Pintura p{255, 0, img.pixelColor(r.right() - 4, r.center().y())};
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int v = qGray(img.pixel(x, y));
                p.escuro = std::min(p.escuro, v);
                // The grey text 525252 has a level of 82 and the row background D1DCE2 one of
                // about 217, so 150 separates text pixels from background.
                if (v < 150)
                    ++p.tinta;
            }
        return p;
    };
    // Another row is made current first, so that the name in row 0 is painted unselected for
    // comparison.
    grade->setCurrentIndex(m_form->Dependentes().index(1, F::ColCpf));
    const Pintura solta = pinta(nome0);
    EXPECT_EQ(solta.fundo, QColor(0xD1, 0xDC, 0xE2));
    // Grey text at 82 lies above 0x40, which is 64, while black text must fall below 0x20, which
    // is 32.
    EXPECT_GE(solta.escuro, 0x40) << "grey text";
    EXPECT_EQ(pinta(nome1).fundo, QColor(0xDC, 0xE5, 0xEC));

    grade->setCurrentIndex(nome0);
    const Pintura selecionada = pinta(nome0);
    salvaTela(m_form.get(), QStringLiteral("TfrmPlanoSaude-celula-selecionada"));
    EXPECT_EQ(selecionada.fundo, QColor(0xD1, 0xDC, 0xE2));
    EXPECT_LT(selecionada.escuro, 0x20) << "black text";
    // The same name in the same cell is measured twice, so more dark pixels can come only from the
    // way it is drawn.
    EXPECT_GT(selecionada.tinta, solta.tinta) << "bold text";
}

} // namespace
} // namespace zorv::test
