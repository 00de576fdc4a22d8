/*
 * Opens the program's modal message box and checks both what it shows and the number it returns.
 * Since the call that opens the box blocks, a zero timer is queued first; it fires in the box's
 * own event loop, where observa copies the visible state into a Vista and an action then answers
 * the box. exibe wraps that sequence for the tests of flags, captions, size, scrolling and plain
 * text. The last test queues its own timers, because there the box is opened by QtUiHooks.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "shell/ui/QtUiHooks.h"
#include "shell/ui/TFormMessageZorv.h"
#include "support/Telas.h"

using namespace zorv;

namespace local_TFormMessageZorvTest {

// What a shown box looked like.
struct Vista {
    // Stays false when no box was found, which tells an untouched snapshot from one that was
    // filled in.
    bool aberta = false;
    QString titulo;
    QString texto;
    // Holds object names in a list, so two icons shown at once fail the comparison as surely as a
    // wrong one.
    QStringList iconesVisiveis;
    bool colunaIcone = false;
    bool sim = false, nao = false, ok = false;
    QSize tamanho;
    // geometry() is relative to the parent widget, so the top of the label is an offset inside its
    // container, not a place on the screen.
    QRect label;
    QRect areaTexto;
};

// Everything is copied by value because the box has closed by the time the tests look at it.
// Widgets are found by object name and used at once, so these names have to exist in the form.
Vista observa(TFormMessageZorv* box) {
    Vista v;
    v.aberta = true;
    v.titulo = box->windowTitle();
    v.texto = box->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    for (const char* nome : {"ImageInformacao", "Imageaviso", "ImageDuvida", "ImageErro"}) {
        // isVisibleTo asks whether the icon would show when the box does, so the answer does not
        // depend on the box being on screen already.
        if (box->findChild<QLabel*>(QString::fromLatin1(nome))->isVisibleTo(box))
            v.iconesVisiveis.append(QString::fromLatin1(nome));
    }
    v.colunaIcone = box->findChild<QFrame*>(QStringLiteral("Panel2"))->isVisibleTo(box);
    v.sim = box->findChild<QFrame*>(QStringLiteral("Panel4"))->isVisibleTo(box);
    v.nao = box->findChild<QFrame*>(QStringLiteral("Panel5"))->isVisibleTo(box);
    v.ok = box->findChild<QFrame*>(QStringLiteral("Panel6"))->isVisibleTo(box);
    v.tamanho = box->size();
    v.label = box->findChild<QLabel*>(QStringLiteral("Label1"))->geometry();
    v.areaTexto = box->findChild<QFrame*>(QStringLiteral("Panel3"))->geometry();
    return v;
}

// Shows a box, looks at it and answers it with `acao` once it is open.
int exibe(const QString& texto, int flags, const std::function<void(TFormMessageZorv*)>& acao,
          Vista* vista = nullptr, const QString& titulo = QStringLiteral("Título")) {
    // The timer can only fire once ExibeMensagem runs its event loop. Capturing by reference works
    // because that call does not return before the box is answered.
    QTimer::singleShot(0, [&] {
        TFormMessageZorv* box = TFormMessageZorv::Atual();
        if (!box) {
            // Without this branch, another modal window opened in place of the box would keep the
            // test blocked for ever. It is closed and the test is marked as failed.
            ADD_FAILURE() << "no box open";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        // The snapshot has to come before the action, which usually closes the box.
        if (vista)
            *vista = observa(box);
        acao(box);
    });
    return TFormMessageZorv::ExibeMensagem(texto, titulo, flags);
}

auto tecla(Qt::Key k) {
    return [k](TFormMessageZorv* box) { QTest::keyClick(box, k); };
}

// Only the pointer to the name is captured, so the name must outlive the action; the callers pass
// string literals.
auto clica(const char* botao) {
    return [botao](TFormMessageZorv* box) {
        QTest::mouseClick(box->findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
    };
}

struct CasoFlags {
    int flags;
    const char* icone; // nullptr: no icon column
    bool simNao;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of CasoFlags. A failing case then prints as "flags 36" rather than as raw bytes.
void PrintTo(const CasoFlags& c, std::ostream* os) {
    *os << "flags " << c.flags;
}

class MessageBoxFlags : public ::testing::TestWithParam<CasoFlags> {};

// The icon is not one bit each: 48 is 32 + 16 yet shows only Imageaviso, and 0x50 is 64 + 16 yet
// shows only ImageInformacao. Adding 4 brings the Yes and No buttons, so 36 is 32 + 4, the
// question icon with both. The last row sets bits that choose neither, which leaves a plain OK
// box.
const CasoFlags kFlags[] = {
    {0, nullptr, false},
    {16, "ImageErro", false},
    {32, "ImageDuvida", false},
    {36, "ImageDuvida", true},
    {48, "Imageaviso", false},
    {64, "ImageInformacao", false},
    {0x50, "ImageInformacao", false},
    {4, nullptr, true},
    {52, "Imageaviso", true},
    {20, "ImageErro", true},
    {68, "ImageInformacao", true},
    {1 | 2 | 8 | 0x100, nullptr, false},
};

} // namespace local_TFormMessageZorvTest
using namespace local_TFormMessageZorvTest;

// Each answer closes the box, so every way of answering opens a new one with the same flags.
TEST_P(MessageBoxFlags, IconButtonsAndAnswers) {
    const CasoFlags& c = GetParam();
    Vista v;
    const int enter = exibe(QStringLiteral("Mensagem"), c.flags, tecla(Qt::Key_Return), &v);
    ASSERT_TRUE(v.aberta);
    EXPECT_EQ(v.titulo, "Título");
    EXPECT_EQ(v.texto, "Mensagem");
    EXPECT_EQ(v.colunaIcone, c.icone != nullptr);
    EXPECT_EQ(v.iconesVisiveis, c.icone ? QStringList{QString::fromLatin1(c.icone)} : QStringList{});
    EXPECT_EQ(v.sim, c.simNao);
    EXPECT_EQ(v.nao, c.simNao);
    EXPECT_EQ(v.ok, !c.simNao);

    // Yes is 6, No is 7 and OK is 1. A box with only OK returns 1 even for Escape or the caption's
    // close button, so its callers cannot tell these apart.
    const int sim = c.simNao ? 6 : 1;
    const int nao = c.simNao ? 7 : 1;
    EXPECT_EQ(enter, sim);
    EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, tecla(Qt::Key_Enter)), sim);
    EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, tecla(Qt::Key_Space)), sim);
    EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, tecla(Qt::Key_Escape)), nao);
    // Closing through the caption is no consent.
    EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, [](TFormMessageZorv* b) { b->close(); }), nao);
    // Other keys do nothing; the box stays until answered.
    EXPECT_EQ(exibe(QStringLiteral("m"), c.flags,
                    [](TFormMessageZorv* b) {
                        QTest::keyClick(b, Qt::Key_X);
                        QTest::keyClick(b, Qt::Key_Tab);
                        // Checked while the box is still open. The Escape after it is needed to
                        // let exibe return.
                        EXPECT_TRUE(b->isVisible());
                        QTest::keyClick(b, Qt::Key_Escape);
                    }),
              nao);
    // Only the buttons that these flags make visible are clicked.
    if (c.simNao) {
        EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, clica("SpeedButton1")), 6);
        EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, clica("SpeedButton2")), 7);
    } else {
        EXPECT_EQ(exibe(QStringLiteral("m"), c.flags, clica("SpeedButton3")), 1);
    }
    // Atual must not keep pointing to a box that has closed.
    EXPECT_EQ(TFormMessageZorv::Atual(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxFlags, ::testing::ValuesIn(kFlags));

// The captions are read inside the action, while the widgets exist. SpeedButton3 is checked too,
// although flags 36 keep it hidden. The closing call answers the box so that exibe returns.
TEST(MessageBox, ButtonCaptions) {
    exibe(QStringLiteral("m"), 36, [](TFormMessageZorv* b) {
        EXPECT_EQ(b->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->text(), "&Sim");
        EXPECT_EQ(b->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->text(), "&Não");
        EXPECT_EQ(b->findChild<QPushButton*>(QStringLiteral("SpeedButton3"))->text(), "&OK");
        b->close();
    });
}

// One line gives 13 + 90 + 41 = 144 pixels and three give 39 + 90 + 41 = 170, so each line adds
// 13. An empty text still takes the room of one line.
TEST(MessageBox, HeightFollowsTheLinesAndTheLabelIsCentred) {
    Vista uma, tres;
    exibe(QString(), 64, tecla(Qt::Key_Return), &uma);
    EXPECT_EQ(uma.tamanho.height(), 13 + 90 + 41);
    // The lines are separated by carriage returns here, and the label must show them as line
    // feeds.
    exibe(QStringLiteral("primeira\rsegunda linha\rterceira"), 64, tecla(Qt::Key_Return), &tres);
    EXPECT_EQ(tres.tamanho.height(), 39 + 90 + 41);
    EXPECT_EQ(tres.texto, "primeira\nsegunda linha\nterceira");
    // Centred vertically in the text area.
    EXPECT_EQ(tres.label.height(), 39);
    // With three lines the text area is 170 - 41 = 129 high, so the label starts at (129 - 39) / 2
    // = 45.
    EXPECT_EQ(tres.label.top(), (tres.areaTexto.height() - 39) / 2);
    EXPECT_EQ(tres.areaTexto.height(), tres.tamanho.height() - 41);
    EXPECT_LE(tres.label.right(), tres.areaTexto.width());
    EXPECT_GE(tres.label.left(), 0);
}

TEST(MessageBox, AVeryWideLineIsWrappedInsideANarrowerBox) {
    Vista estreita, larga;
    exibe(QStringLiteral("curta"), 16, tecla(Qt::Key_Return), &estreita);
    EXPECT_LT(estreita.tamanho.width(), 300);
    // Forty words of eight characters, less the last space, make one line of 319 characters with
    // no break of its own.
    const QString longa = QStringLiteral("palavra ").repeated(40).trimmed();
    exibe(longa, 16, tecla(Qt::Key_Return), &larga);
    EXPECT_EQ(larga.tamanho.width(), 590);
    // Every wrapped line has room: the box grows instead of cutting text.
    EXPECT_GT(larga.tamanho.height(), 13 + 90 + 41);
    // 131 is the fixed 90 + 41, so whatever remains of the height must be exactly the wrapped
    // label.
    EXPECT_EQ(larga.tamanho.height() - 131, larga.label.height());
}

// A repair that lost many columns lists them all: the box stays within a
// 1024x768 screen, its OK button on it, and the list scrolls inside.
TEST(MessageBox, ATextTallerThanTheScreenScrollsInsideTheBox) {
    // At 13 pixels a line, 1200 lines need about 15600 pixels, far more than the screen has.
    QStringList perdas;
    for (int i = 0; i < 1200; ++i)
        perdas << QStringLiteral(
                      "Itens: a coluna VL_%1 foi perdida; os valores dela não puderam ser recuperados")
                      .arg(i);
    const QString texto =
        QStringLiteral("A declaração foi reconstruída, mas parte dos dados estava danificada e "
                       "não pôde ser recuperada:\n\n") +
        perdas.join(u'\n') + QStringLiteral("\n\nConfira a declaração.");
    // A failed ASSERT inside the action only leaves the lambda. Without the guard that presses
    // Return on the way out, the modal box would stay open and the test would hang.
    exibe(texto, 48, [](TFormMessageZorv* box) {
        // Answered however the looks below end.
        const auto responde = qScopeGuard([box] { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_LE(box->frameGeometry().height(), zorv::test::kTelaPequena.height());
        EXPECT_LE(box->frameGeometry().width(), zorv::test::kTelaPequena.width());
        auto* ok = box->findChild<QPushButton*>(QStringLiteral("SpeedButton3"));
        ASSERT_TRUE(ok && ok->isVisible());
        // The button's position is relative to its own parent, so it is mapped to the box before
        // asking whether it lies inside.
        EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        auto* rolagem = box->findChild<QScrollArea*>(QStringLiteral("RolagemTexto"));
        ASSERT_TRUE(rolagem);
        // Every line is there, reached by scrolling to the end.
        auto* label = box->findChild<QLabel*>(QStringLiteral("Label1"));
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("Confira a declaração.")));
        // The label keeps its full height while the viewport is smaller, so the text is scrolled
        // and not cut.
        EXPECT_GT(label->height(), rolagem->viewport()->height());
        EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0);
        zorv::test::salvaTela(box, QStringLiteral("TFormMessageZorv_texto_longo"));
    });
    // A short text keeps the box as it was.
    Vista curta;
    exibe(QStringLiteral("curta"), 48, tecla(Qt::Key_Return), &curta);
    EXPECT_EQ(curta.tamanho.height(), 13 + 90 + 41);
}

// Tags and the ampersand must come back from the label exactly as given, neither escaped nor
// removed.
TEST(MessageBox, TextIsShownAsPlainText) {
    Vista v;
    exibe(QStringLiteral("<b>a & b</b>"), 64, tecla(Qt::Key_Return), &v);
    EXPECT_EQ(v.texto, "<b>a & b</b>");
}

TEST(QtUiHooks, MessagesAndQuestionsGoThroughTheProgramsBox) {
    QtUiHooks hooks;
    Vista v;
    // exibe cannot serve here, as the hook itself opens the box. If none opens, v.aberta stays
    // false and the check below reports it.
    QTimer::singleShot(0, [&] {
        if (auto* b = TFormMessageZorv::Atual()) {
            v = observa(b);
            QTest::keyClick(b, Qt::Key_Return);
        }
    });
    EXPECT_EQ(hooks.showMessage(QStringLiteral("Confirma?"), QStringLiteral("Confirmação"), 36), 6);
    EXPECT_TRUE(v.aberta);
    EXPECT_EQ(v.titulo, "Confirmação");

    Vista r;
    QTimer::singleShot(0, [&] {
        if (auto* b = TFormMessageZorv::Atual()) {
            r = observa(b);
            QTest::keyClick(b, Qt::Key_Escape);
        }
    });
    // Escape counts as No, so askRetry gives false. The icon and the Yes button show that it asks
    // a question rather than giving a notice.
    EXPECT_FALSE(hooks.askRetry(QStringLiteral("Tentar Novamente?"), QStringLiteral("Abrir Arquivo")));
    EXPECT_EQ(r.titulo, "Abrir Arquivo");
    EXPECT_EQ(r.iconesVisiveis, QStringList{"ImageDuvida"});
    EXPECT_TRUE(r.sim);

    QTimer::singleShot(0, [&] {
        if (auto* b = TFormMessageZorv::Atual())
            QTest::keyClick(b, Qt::Key_Space);
    });
    // Space counts as Yes, so confirm gives true.
    EXPECT_TRUE(hooks.confirm(QStringLiteral("Sair?"), QStringLiteral("Sair do programa")));
}
