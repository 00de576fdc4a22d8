/*
 * Takes a picture of each choice widget without the focus and another with it, and fails where the
 * two are equal. All widgets share one shown window, which must be active before focus can move,
 * and a line edit is where the focus rests in between. The focus is given with the mouse reason,
 * so a mark drawn for keyboard focus alone would not pass.
 */
#include "widgets/TEstiloPrograma.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "support/Telas.h"
#include "widgets/TZorvCheckBox.h"

using namespace zorv;

namespace {

// A radio button or a check box with the focus shows its mark, however the
// focus came (here never by Tab), a style sheet of its page or not.
TEST(TEstiloPrograma, EscolhaComFocoMostraAMarca) {
    EXPECT_TRUE(qobject_cast<TEstiloPrograma*>(QApplication::style())) << "the program's style is in place";
    auto janela = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(janela.get());
    auto* outro = new QLineEdit(janela.get());
    auto* sim = new QRadioButton(QStringLiteral("Sim"), janela.get());
    auto* pintado = new QRadioButton(QStringLiteral("Não"), janela.get());
    // With a style sheet set, Qt draws the button through its own style sheet style on top of the
    // program's, so this one tests a second drawing path.
    pintado->setStyleSheet(QStringLiteral("QRadioButton { color: #525252; background: #DFE8ED; }"));
    auto* caixa = new TZorvCheckBox(QStringLiteral("Cópia de segurança automática"), janela.get());
    for (QWidget* w : {static_cast<QWidget*>(outro), static_cast<QWidget*>(sim),
                       static_cast<QWidget*>(pintado), static_cast<QWidget*>(caixa)})
        layout->addWidget(w);
    janela->resize(260, 160);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    for (QWidget* w :
         {static_cast<QWidget*>(sim), static_cast<QWidget*>(pintado), static_cast<QWidget*>(caixa)}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Puts the focus on a neutral widget first, because the previous turn left it on another
        // choice.
        outro->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        const QImage semFoco = w->grab().toImage();
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        const QImage comFoco = w->grab().toImage();
        EXPECT_NE(semFoco, comFoco) << "no mark for the focus";
        zorv::test::salvaTela(janela.get(),
                              QStringLiteral("TEstiloPrograma-foco-") + w->metaObject()->className());
    }
}

} // namespace
