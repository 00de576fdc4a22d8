/*
 * Checks two groups of form helpers: the one that fills a combo box with the natures a declaration
 * may have, and those that move the keyboard focus. The combo tests vary the declarant's number
 * and the selected nature, then look at the items, the selection, the enabled state and the
 * colour. The focus tests share a real, active window, because Qt reports a focused widget only
 * for the active window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "model/TContribuinte.h"
#include "model/TZorv.h"
#include "widgets/UtilForm.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

// Reads the items in display order, so comparing the result checks order as well as content.
QStringList itens(const QComboBox& combo) {
    QStringList r;
    for (int i = 0; i < combo.count(); ++i)
        r.append(combo.itemText(i));
    return r;
}

// A declaration of the declarant `ni` (empty: none yet) for 2012.
void preparaDeclaracao(TZorv& zorv, const QString& ni) {
    // With an empty ni only the year is set. That alone fills the available natures, as the last
    // combo test shows after clearing them.
    if (!ni.isEmpty())
        zorv.GetContribuinte().AtribuiNi(ni);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
}

TEST(PreencheComboNatureza, APersonDeclarantListsOnlyPessoaFisica) {
    TZorv zorv;
    preparaDeclaracao(zorv, QStringLiteral("11144477735"));
    QComboBox combo;
    // A leftover item and, below, a disabled combo: filling has to remove the one and undo the
    // other.
    combo.addItem(QStringLiteral("antigo"));
    zorv.SetNatureza(zorv.GetNaturezas().BuscaPorCodigo(9));
    combo.setEnabled(false);
    PreencheComboNatureza(&combo, zorv);
    EXPECT_EQ(itens(combo), QStringList{QStringLiteral("Pessoa Física")});
    EXPECT_EQ(combo.currentText(), QStringLiteral("Pessoa Física"));
    EXPECT_TRUE(combo.isEnabled());
    test::salvaTela(&combo, QStringLiteral("PreencheComboNatureza_cpf"));
}

TEST(PreencheComboNatureza, WithoutANumberSevenNaturesInCodeOrder) {
    TZorv zorv;
    preparaDeclaracao(zorv, QString());
    QComboBox combo;
    PreencheComboNatureza(&combo, zorv);
    QStringList esperado;
    // These codes come in ascending order, and the descriptions are looked up from the same table
    // the combo is filled from.
    for (const quint8 codigo : {0, 1, 2, 3, 4, 8, 9})
        esperado.append(zorv.GetNaturezas().BuscaPorCodigo(codigo)->GetDescricao());
    EXPECT_EQ(itens(combo), esperado);
    // The selected nature (the default, 8) is among them and shows.
    ASSERT_TRUE(zorv.GetNatureza());
    EXPECT_EQ(combo.currentText(), zorv.GetNatureza()->GetDescricao());
    EXPECT_TRUE(combo.isEnabled());
}

TEST(PreencheComboNatureza, ASelectedNatureMissingFromTheListClearsTheSelectionOnly) {
    TZorv zorv;
    preparaDeclaracao(zorv, QStringLiteral("11144477735"));
    zorv.SetNatureza(zorv.GetNaturezas().BuscaPorCodigo(0)); // not a person's
    ASSERT_EQ(zorv.GetCodigoNatureza(), 0);
    QComboBox combo;
    // Disabled beforehand to show that this path leaves the state alone, unlike a fill that finds
    // the selected nature.
    combo.setEnabled(false);
    PreencheComboNatureza(&combo, zorv);
    EXPECT_EQ(combo.count(), 1);
    // A QComboBox selects the first item added to it when empty, so -1 means the selection was
    // actively cleared although one item is listed.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(combo.isEnabled()); // nothing else changed
}

TEST(PreencheComboNatureza, NoNatureAvailableDisablesAndGreysTheCombo) {
    TZorv zorv;
    zorv.GetNaturezas().LimpaDisponiveis();
    QComboBox combo;
    combo.addItem(QStringLiteral("antigo"));
    PreencheComboNatureza(&combo, zorv);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1));
    // Filled again, it is enabled with the edit colour.
    preparaDeclaracao(zorv, QString());
    PreencheComboNatureza(&combo, zorv);
    EXPECT_TRUE(combo.isEnabled());
    // Compared with the application's palette for this widget, so the check holds under whatever
    // style is in use.
    EXPECT_EQ(combo.palette().color(QPalette::Base), QApplication::palette(&combo).color(QPalette::Base));
}

// Builds a new window for each test, so disabled or hidden controls don't carry over. The creation
// order, three edits and then four buttons, is also the Tab order the tests count on. The window
// owns the controls.
class FocoTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&janela);
        for (const char* nome : {"Edit1", "Edit2", "Edit3"}) {
            auto* e = new QLineEdit(&janela);
            e->setObjectName(QString::fromLatin1(nome));
            layout->addWidget(e);
        }
        for (const char* nome : {"B1", "B2", "B3", "B4"}) {
            auto* b = new QPushButton(QString::fromLatin1(nome), &janela);
            b->setObjectName(QString::fromLatin1(nome));
            layout->addWidget(b);
        }
        janela.show();
        QApplication::setActiveWindow(&janela);
        // A failed assertion in SetUp skips the test body, which could not check the focus without
        // an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    QWidget* w(const char* nome) { return test::controle<QWidget>(&janela, QString::fromLatin1(nome)); }
    QPushButton* b(const char* nome) {
        return test::controle<QPushButton>(&janela, QString::fromLatin1(nome));
    }
    QWidget janela;
};

TEST_F(FocoTest, EnviaTeclaMovesTheFocusAsTabAndShiftTabWithoutKeyStrokes) {
    w("Edit1")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w("Edit1"));
    w("Edit2")->setEnabled(false); // skipped as Tab skips it
    // textEdited is emitted for user edits and not for setText, so a count of zero shows that no
    // key reached the field as typing.
    QSignalSpy editado(static_cast<QLineEdit*>(w("Edit1")), &QLineEdit::textEdited);
    EXPECT_TRUE(EnviaTecla(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), w("Edit3"));
    EXPECT_TRUE(EnviaTecla(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_EQ(QApplication::focusWidget(), w("Edit1"));
    // Backtab alone equals Shift+Tab; going back from the first control wraps to the last one, B4.
    EXPECT_TRUE(EnviaTecla(Qt::Key_Backtab));
    EXPECT_EQ(QApplication::focusWidget(), w("B4")); // round the window
    // Any other key moves nothing and types nothing.
    w("Edit1")->setFocus();
    EXPECT_FALSE(EnviaTecla(Qt::Key_A));
    EXPECT_FALSE(EnviaTecla(Qt::Key_Down, Qt::NoModifier, true));
    EXPECT_EQ(QApplication::focusWidget(), w("Edit1"));
    EXPECT_TRUE(static_cast<QLineEdit*>(w("Edit1"))->text().isEmpty());
    EXPECT_EQ(editado.count(), 0);
}

TEST_F(FocoTest, FocaPrimeiroBotaoTakesTheFirstButtonThatCanTakeTheFocus) {
    // B1 is disabled and B2 hidden, so B3 is the first that can take the focus.
    b("B1")->setEnabled(false);
    b("B2")->hide();
    EXPECT_EQ(FocaPrimeiroBotao(b("B1"), b("B2"), b("B3"), b("B4")), b("B3"));
    EXPECT_EQ(QApplication::focusWidget(), b("B3"));
    // A null button is passed over like one that cannot take the focus; B1 and B2 are still out,
    // which leaves B4.
    EXPECT_EQ(FocaPrimeiroBotao(nullptr, b("B1"), b("B2"), b("B4")), b("B4"));
    EXPECT_EQ(QApplication::focusWidget(), b("B4"));
    // B3 remains visible and enabled, but its policy rules it out; with B4 disabled no candidate
    // is left and the result is null.
    b("B3")->setFocusPolicy(Qt::NoFocus);
    b("B4")->setEnabled(false);
    EXPECT_EQ(FocaPrimeiroBotao(b("B1"), b("B2"), b("B3"), b("B4")), nullptr);
}

} // namespace
