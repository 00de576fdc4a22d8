/*
 * Checks what the application object gives the whole program: exceptions thrown in event handlers
 * end as messages, Qt's texts and formats are Brazilian Portuguese, and windows share one font,
 * one palette and a centring rule. The tests use the running QCoreApplication instance, which has
 * to be a TAplicacao, and plain Qt widgets with no styling of their own. What they observe
 * therefore comes from the application and not from the widgets.
 */
#include "shell/TAplicacao.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "model/TErro.h"
#include "persistence/TServicoBancos.h"
#include "support/RecordingUiHooks.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

// Fails while handling the event it is sent.
class Falha : public QObject {
public:
    // Set before each send; an empty std::function would itself throw std::bad_function_call when
    // the event arrives.
    std::function<void()> lanca;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            lanca();
        return QObject::event(e);
    }
};

TEST(TAplicacao, ExcecaoNoLacoEhMostradaComErroEOProgramaSegue) {
    // Events sent with sendEvent pass through the application object's notify, so the test means
    // something only when that object is a TAplicacao.
    ASSERT_TRUE(qobject_cast<TAplicacao*>(QCoreApplication::instance()));
    Falha alvo;
    QEvent evento(QEvent::User);

    alvo.lanca = [] { throw std::runtime_error("disco cheio"); };
    QCoreApplication::sendEvent(&alvo, &evento);
    alvo.lanca = [] { throw TErro(Msg::SemImpressoraInstalada); };
    QCoreApplication::sendEvent(&alvo, &evento);
    ASSERT_EQ(test::hooks().messages.size(), 2);
    EXPECT_EQ(test::hooks().messages[0].text, QStringLiteral("disco cheio"));
    EXPECT_EQ(test::hooks().messages[0].caption, QStringLiteral("Erro"));
    EXPECT_TRUE(test::hooks().messages[1].text.startsWith(QStringLiteral("Para imprimir ou visualizar")));
    EXPECT_EQ(test::hooks().messages[1].caption, QStringLiteral("Erro"));

    // An operation a database failure interrupted was said where it was
    // met: nothing more is shown, the program goes on and is told.
    auto* app = qobject_cast<TAplicacao*>(QCoreApplication::instance());
    // Counts the signal, which tells an interrupted operation apart from an ordinary error: the
    // message count stays at 2 while this goes to 1.
    int avisos = 0;
    const QMetaObject::Connection conexao =
        QObject::connect(app, &TAplicacao::OperacaoInterrompida, [&avisos] { ++avisos; });
    alvo.lanca = [] { throw TServicoBancos::OperacaoInterrompida(TFalhaBanco::Danificado); };
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&alvo, &evento));
    EXPECT_EQ(test::hooks().messages.size(), 2);
    EXPECT_EQ(avisos, 1);
    // The lambda holds a reference to the local avisos and the application outlives this test, so
    // the connection must not remain.
    QObject::disconnect(conexao);
}

// The toolkit speaks Portuguese: Qt's own dialogs and menus come translated,
// and what Qt formats follows pt_BR.
TEST(TAplicacao, OsTextosDoQtSaoEmPortugues) {
    // These three checks need only the locale, so they run before the skip for missing translation
    // files.
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale().toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(QLocale().toString(QDate(2013, 2, 10), QLocale::ShortFormat), QStringLiteral("10/02/2013"));
    if (!TAplicacao::InstalaIdioma())
        GTEST_SKIP() << "Qt's pt_BR translations are not installed (scripts/install-deps installs "
                        "qt6-translations-l10n)";

    QPrinter impressora;
    // PDF output keeps the dialog independent of an installed printer.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialogo(&impressora);
    dialogo.show();
    // Button texts carry an ampersand for the keyboard mnemonic; without removing it "&Imprimir"
    // would not equal "Imprimir".
    QStringList botoes;
    for (QPushButton* b : dialogo.findChildren<QPushButton*>())
        botoes << b->text().remove(u'&');
    EXPECT_TRUE(botoes.contains(QStringLiteral("Imprimir"))) << botoes.join(u'|').toStdString();
    EXPECT_TRUE(botoes.contains(QStringLiteral("Cancelar"))) << botoes.join(u'|').toStdString();
    EXPECT_FALSE(botoes.contains(QStringLiteral("Print")));
    zorv::test::salvaTela(&dialogo, QStringLiteral("dialogo-impressao-qt"));

    // The edits' own menu.
    QLineEdit edicao;
    // Qt hands ownership of this menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edicao.createStandardContextMenu());
    // An action's text may hold its shortcut after a tab, so "&Copiar\tCtrl+C" is cut to "Copiar"
    // before comparing.
    QStringList itens;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            itens << a->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_TRUE(itens.contains(QStringLiteral("Copiar"))) << itens.join(u'|').toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("Colar"))) << itens.join(u'|').toStdString();
    EXPECT_FALSE(itens.contains(QStringLiteral("Copy")));
}

// Every window starts from the design's font and colours.
TEST(TAplicacao, UmaAparenciaParaTodasAsJanelas) {
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(QApplication::font().pointSize(), 9);
    // Neither widget sets a font or palette, so the values read below are inherited.
    QDialog janela;
    QLabel rotulo(QStringLiteral("Nome"), &janela);
    EXPECT_EQ(rotulo.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(0xF2, 0xF2, 0xF2));
    EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), QColor(0x52, 0x52, 0x52));
}

// A dialog shown without an owner opens centred on the main window, not in a
// corner of the screen.
TEST(TAplicacao, DialogoSemDonoAbreCentradoNaJanelaPrincipal) {
    QMainWindow principal;
    principal.setGeometry(40, 60, 900, 640);
    principal.show();
    // The main window must be on screen first, since its frame geometry is what the dialog is
    // centred on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    QDialog dialogo;
    dialogo.resize(300, 200);
    dialogo.show();
    const QPoint centro = dialogo.frameGeometry().center();
    // Without a frame the target centre would be (489, 379), from 40 to 939 across and 60 to 699
    // down. Two pixels of slack absorb integer rounding.
    EXPECT_NEAR(centro.x(), principal.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centro.y(), principal.frameGeometry().center().y(), 2);
    dialogo.hide();
}

} // namespace
