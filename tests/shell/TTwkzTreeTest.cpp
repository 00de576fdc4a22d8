#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "model/TZorv.h"
#include "widgets/CoresWindows.h"
#include "shell/ui/TTwkzTree.h"
#include "support/Telas.h"

using namespace zorv;

namespace local_TTwkzTreeTest {

// The view's items as the logic's dump: code, text, two blanks per level.
void despeja(QTreeWidgetItem* item, int nivel, QString& saida) {
    saida += QString(nivel * 2, QLatin1Char(' ')) + QString::number(item->data(0, Qt::UserRole).toInt()) +
             QLatin1Char(' ') + item->text(0) + QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        despeja(item->child(i), nivel + 1, saida);
}

QString despeja(QTreeWidget* v) {
    QString s;
    for (int i = 0; i < v->topLevelItemCount(); ++i)
        despeja(v->topLevelItem(i), 0, s);
    return s;
}

void despeja(const std::vector<std::unique_ptr<TNoArvore>>& nos, int nivel, QString& saida) {
    for (const auto& n : nos) {
        saida += QString(nivel * 2, QLatin1Char(' ')) + QString::number(n->Codigo) + QLatin1Char(' ') +
                 n->Texto + QLatin1Char('\n');
        despeja(n->Filhos, nivel + 1, saida);
    }
}

QString despeja(const TArvoreDeclaracao& a) {
    QString s;
    despeja(a.Raizes(), 0, s);
    return s;
}

QTreeWidgetItem* item(QTreeWidget* v, int codigo) {
    for (QTreeWidgetItemIterator it(v); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == codigo)
            return *it;
    }
    return nullptr;
}

// Every item with children is expanded in the view exactly as in the logic.
void confereExpansao(TTwkzTree& w) {
    for (QTreeWidgetItemIterator it(w.Arvore()); *it; ++it) {
        const int codigo = (*it)->data(0, Qt::UserRole).toInt();
        if ((*it)->childCount() > 0) {
            EXPECT_EQ((*it)->isExpanded(), w.Logica().Busca(qint16(codigo))->Expandido) << codigo;
        }
    }
}

// Colours equal but for the style's rounding when it composes layers.
bool quase(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// Whether a pixel of exactly this colour lies inside the rectangle.
bool temCor(const QImage& img, const QRect& r, const QColor& cor) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == cor)
                return true;
    return false;
}

// A tree on the main form after its creation and show.
struct TreeWidget : ::testing::Test {
    void SetUp() override {
        w.Logica().AplicaProjetoFormPrincipal();
        w.SetCor(CorWindows(0xF2F2F2));
        w.resize(233, 520);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    QRect retangulo(int codigo) {
        QTreeWidgetItem* i = item(w.Arvore(), codigo);
        // The part on screen: long texts make the column wider than the view.
        return i ? w.Arvore()->visualItemRect(i).intersected(w.Arvore()->viewport()->rect()) : QRect();
    }
    TTwkzTree w;
};

} // namespace local_TTwkzTreeTest
using namespace local_TTwkzTreeTest;

TEST(TTwkzTreeColours, WindowsReferencesAreBlueGreenRed) {
    EXPECT_EQ(CorWindows(0xDED0B9), QColor(0xB9, 0xD0, 0xDE));
    EXPECT_EQ(CorWindows(0x814109), QColor(0x09, 0x41, 0x81));
    EXPECT_EQ(TTwkzTree::CorProjeto(), CorWindows(0xB3FFFF));
}

TEST_F(TreeWidget, MirrorsTheDesignTreeExpandedInAReadOnlyView) {
    QTreeWidget* v = w.findChild<QTreeWidget*>(QStringLiteral("tArvore"));
    ASSERT_EQ(v, w.Arvore());
    EXPECT_EQ(v->indentation(), 19);
    EXPECT_EQ(v->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(v->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(despeja(v), despeja(w.Logica()));
    EXPECT_EQ(v->topLevelItemCount(), 5);
    confereExpansao(w);
    EXPECT_TRUE(item(v, 405)->isExpanded());
    EXPECT_EQ(v->currentItem(), nullptr);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0xF2, 0xF2, 0xF2));
    zorv::test::salvaTela(&w, QStringLiteral("TTwkzTree-projeto"));
}

TEST_F(TreeWidget, ClickingANodeRemembersItsCodeAndRaisesTheEvent) {
    QSignalSpy spy(&w, &TTwkzTree::onChangeCE);
    const QRect r = retangulo(302);
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(w.Arvore()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QObject*>(), &w);
    EXPECT_EQ(w.Logica().CodigoClicado(), 302);
    ASSERT_NE(w.NoSelecionado(), nullptr);
    EXPECT_EQ(w.NoSelecionado()->Codigo, 302);

    // A click on a second node moves both.
    QTest::mouseClick(w.Arvore()->viewport(), Qt::LeftButton, {}, retangulo(601).center());
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(w.Logica().CodigoClicado(), 601);

    // The selected node is drawn on the design's brush and its code remembered;
    // short texts leave the end of their rows bare.
    const QImage img = w.Arvore()->viewport()->grab().toImage();
    EXPECT_EQ(w.Logica().CodigoDesenhado(), 601);
    const QRect sel = retangulo(601);
    EXPECT_TRUE(quase(img.pixelColor(sel.right() - 4, sel.center().y()), QColor(0xB9, 0xD0, 0xDE)))
        << img.pixelColor(sel.right() - 4, sel.center().y()).name().toStdString();
    const QRect outro = retangulo(405);
    EXPECT_EQ(img.pixelColor(outro.right() - 4, outro.center().y()), QColor(Qt::white));
    // Section headers bold in one colour, the others regular in another.
    EXPECT_TRUE(temCor(img, retangulo(300), QColor(0x09, 0x41, 0x81)));
    EXPECT_FALSE(temCor(img, retangulo(300), QColor(0x4E, 0x5C, 0x67)));
    EXPECT_TRUE(temCor(img, retangulo(301), QColor(0x4E, 0x5C, 0x67)));
    EXPECT_FALSE(temCor(img, retangulo(301), QColor(0x09, 0x41, 0x81)));
    zorv::test::salvaTela(&w, QStringLiteral("TTwkzTree-clique"));
}

TEST_F(TreeWidget, FollowsTheDeclarationAndItsSelection) {
    TZorv z;
    z.SetPlanoSaude(1);
    z.SetAdministradoraFundos(1);
    w.Logica().AtualizaArvore(z);
    w.Logica().MudouCdRetencaoBDEC(true, true);
    w.Logica().MudouOpcaoMolestiaAnexo(true);
    EXPECT_EQ(despeja(w.Arvore()), despeja(w.Logica()));
    EXPECT_NE(item(w.Arvore(), 801), nullptr);
    EXPECT_EQ(item(w.Arvore(), 400), nullptr);
    confereExpansao(w);

    QString descricao;
    w.SelecionaNo(306, descricao);
    EXPECT_EQ(descricao,
              QString::fromUtf8(
                  "Fundo ou clube de investimentos - Pensão, aposentadoria ou reforma por moléstia grave"));
    ASSERT_NE(w.Arvore()->currentItem(), nullptr);
    EXPECT_EQ(w.Arvore()->currentItem()->data(0, Qt::UserRole).toInt(), 306);
    EXPECT_TRUE(w.Arvore()->currentItem()->isSelected());
    zorv::test::salvaTela(&w, QStringLiteral("TTwkzTree-declaracao"));

    // A rebuild empties the view's selection as well.
    w.Logica().MudouOpcaoMolestia(true);
    EXPECT_EQ(w.Arvore()->currentItem(), nullptr);
    EXPECT_EQ(w.NoSelecionado(), nullptr);
}

TEST_F(TreeWidget, ASelectionInsideAClosedSectionOpensItInTheView) {
    w.Logica().SetmostraExpandido(false); // rebuilds with every section closed
    ASSERT_FALSE(item(w.Arvore(), 400)->isExpanded());
    QString descricao;
    w.SelecionaNo(402, descricao);
    EXPECT_TRUE(item(w.Arvore(), 400)->isExpanded());
    EXPECT_TRUE(item(w.Arvore(), 405)->isExpanded());
    confereExpansao(w);

    // The user closing a section is kept by the logic.
    w.Arvore()->collapseItem(item(w.Arvore(), 400));
    EXPECT_FALSE(w.Logica().Busca(400)->Expandido);
    // The keyboard moves the selection the logic reports: past the closed declarant.
    w.Arvore()->setFocus();
    w.Arvore()->setCurrentItem(item(w.Arvore(), 100));
    QTest::keyClick(w.Arvore(), Qt::Key_Down);
    ASSERT_NE(w.NoSelecionado(), nullptr);
    EXPECT_EQ(w.NoSelecionado()->Codigo, 300);
}

TEST_F(TreeWidget, FocusComingInIsReported) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Arvore()->clearFocus();
    QSignalSpy spy(&w, &TTwkzTree::Entrou);
    w.Arvore()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy[0][0].toBool()) << "by the keyboard";
    // The window coming back to the front is no entry.
    w.Arvore()->clearFocus();
    w.Arvore()->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(spy.count(), 1);
}
