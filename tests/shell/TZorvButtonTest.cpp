/*
 * Tests a button widget and the two helpers it paints with: a table of colours per scheme and
 * state, and the arithmetic for glyph cells, positions and gradient lines. The helpers are checked
 * against tables of fixed numbers, and the button's pixels partly against those helpers, by
 * rendering it to an image. Behaviour tests put the button in a window or dialog, send it mouse
 * and key events, and compare its state and a running count of clicks. Focus and shortcuts need an
 * active window, so the key tests stop early when activation fails.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "widgets/TDesenhoBotao.h"
#include "widgets/CoresWindows.h"
#include "widgets/TSchemeColors.h"
#include "widgets/TZorvButton.h"
#include "support/Telas.h"

using namespace zorv;

namespace {

// A QColor built from a QRgb ignores alpha and comes out opaque, so the result compares equal to
// plain opaque colours.
QColor pixel(const QImage& img, int x, int y) {
    return QColor(img.pixel(x, y));
}

// A strip of n cells of 16 x 16, cell i filled with cores[i] and a white
// top-left pixel (the transparent colour).
QImage faixa(const QList<QColor>& cores) {
    // A new QImage has undefined pixels; the fills below cover each cell completely, so none stays
    // undefined. Four colours give a 64 x 16 image.
    QImage img(16 * int(cores.size()), 16, QImage::Format_RGB32);
    for (int i = 0; i < cores.size(); ++i) {
        QPainter g(&img);
        g.fillRect(16 * i, 0, 16, 16, cores[i]);
        img.setPixel(16 * i, 0, qRgb(255, 255, 255));
    }
    return img;
}

// The event goes straight to the widget and the real pointer does not move, so several buttons can
// be told they are under the mouse at once. The widget has handled it by the time sendEvent
// returns.
void entra(QWidget* w) {
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &ev);
}

void sai(QWidget* w) {
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(w, &ev);
}

} // namespace

TEST(TSchemeColors, EsquemasPredefinidos) {
    TSchemeColors s;
    EXPECT_EQ(s.GetSchemeColor(), scBlue);
    EXPECT_EQ(s.GetStyleFocus(), npsDefault);
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFace), CorWindows(0xFFE0C1));
    s.SetSchemeColor(scRed);
    EXPECT_EQ(s.GetSchemeColor(), scRed);
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFace), CorWindows(0xC6C6FF));
    // Names the same colour as the check above: CorWindows takes red from the lowest byte, so
    // 0xC6C6FF means red 0xFF, green 0xC6 and blue 0xC6.
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFace), QColor(0xFF, 0xC6, 0xC6));
    EXPECT_EQ(s.GetStyleFocus(), npsDefault);

    struct Caso {
        TSchemeColor esquema;
        int indice;
        quint32 cor;
    };
    const Caso casos[] = {
        {scGreen, TSchemeColors::OverColorBorder, 0x17793D},
        {scSilver, TSchemeColors::DownColorLight, 0x7C7C7C},
        {scYellow, TSchemeColors::DisabledColorGrad, 0xBEE8EF},
        {scZorv, TSchemeColors::DisabledColorText, 0x000000},
        {scZorv, TSchemeColors::OverColorLight, 0xFFFFFF},
        {scBlue, TSchemeColors::ColorFocus, 0xDC9B14},
        {scRed, TSchemeColors::DownColorDark, 0x8888FF},
        {scYellow, TSchemeColors::ColorText, 0x005680},
    };
    // One object goes through all the rows, so each change of scheme must replace the colours the
    // previous one left.
    for (const auto& c : casos) {
        s.SetSchemeColor(c.esquema);
        EXPECT_EQ(s.GetColor(c.indice), CorWindows(c.cor)) << int(c.esquema) << " " << c.indice;
    }
    // The program's scheme clears the focus pen; a custom scheme keeps the colours.
    s.SetSchemeColor(scZorv);
    EXPECT_EQ(s.GetStyleFocus(), npsClear);
    s.SetColor(TSchemeColors::ColorGrad, QColor(1, 2, 3));
    // The writes at 25 and -1 must not disturb the entries read back below: ColorGrad keeps the
    // colour just set and ColorFace still has the value loaded by scZorv.
    s.SetColor(25, QColor(9, 9, 9));
    s.SetColor(-1, QColor(9, 9, 9));
    s.SetSchemeColor(scCustom);
    EXPECT_EQ(s.GetSchemeColor(), scCustom);
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorGrad), QColor(1, 2, 3));
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFace), CorWindows(0xEDE6DD));

    // Here the face, text and dark colours follow the application's palette, while the focus
    // colour is plain black.
    s.SetSchemeColor(scSystem);
    const QPalette p = QGuiApplication::palette();
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFace), p.color(QPalette::Button));
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorText), p.color(QPalette::ButtonText));
    EXPECT_EQ(s.GetColor(TSchemeColors::DownColorDark), p.color(QPalette::Midlight));
    EXPECT_EQ(s.GetColor(TSchemeColors::ColorFocus), QColor(0, 0, 0));
}

TEST(TDesenhoBotao, GlyphsEPosicoes) {
    // The arguments are width, height and the current count. 64 / 16 gives 4 cells; 80 / 16 gives
    // 5, above the limit of 4, so the count falls to 1; 50 is no multiple of 16, so the current 2
    // is kept.
    EXPECT_EQ(TDesenhoBotao::NumGlyphsDe(64, 16, 1), 4);
    EXPECT_EQ(TDesenhoBotao::NumGlyphsDe(80, 16, 2), 1);
    EXPECT_EQ(TDesenhoBotao::NumGlyphsDe(50, 16, 2), 2);
    EXPECT_EQ(TDesenhoBotao::NumGlyphsDe(32, 16, 1), 2);

    using D = TDesenhoBotao;
    // Cell 0 is normal, 1 disabled, 2 pressed and 3 hot. Disabled wins over pressed, and a strip
    // too short for the wanted cell falls back to cell 0, as with two cells pressed or three cells
    // hot.
    struct Celula {
        int n;
        bool habilitado;
        D::Estado estado;
        int celula;
    };
    const Celula celulas[] = {
        {1, false, D::Normal, 0},     {4, false, D::Pressionado, 1}, {4, true, D::Normal, 0},
        {4, true, D::Pressionado, 2}, {2, true, D::Pressionado, 0},  {4, true, D::Quente, 3},
        {3, true, D::Quente, 0},      {3, true, D::Pressionado, 2},
    };
    for (const auto& c : celulas)
        EXPECT_EQ(D::CelulaGlyph(c.n, c.habilitado, c.estado), c.celula) << c.n << c.habilitado << c.estado;

    struct Pos {
        D::Layout layout;
        int espaco;
        bool legenda;
        QPoint texto, glyph;
    };
    // 75 x 25 button, 30 x 15 caption, 16 x 16 glyph.
    const Pos posicoes[] = {
        {D::blGlyphLeft, 4, true, {32, 5}, {12, 4}},     {D::blGlyphLeft, 5, true, {32, 5}, {11, 4}},
        {D::blGlyphLeft, 4, false, {30, 5}, {14, 4}},    {D::blGlyphRight, 4, true, {12, 5}, {46, 4}},
        {D::blGlyphTop, 4, true, {22, 15}, {29, -5}},    {D::blGlyphBottom, 4, true, {22, -5}, {29, 14}},
        {D::blGlyphBottom, 5, true, {22, -5}, {29, 15}},
    };
    // For glyph left and spacing 4, the centred caption starts at (75 - 30) / 2 = 22 and moves
    // right by (16 + 4) / 2 = 10 to 32; the glyph starts at 32 - 4 - 16 = 12. With spacing 5 the
    // shift is still 10 in whole numbers, so only the glyph moves, to 11. Without a caption the
    // spacing drops out: 22 + 8 = 30, and 30 - 16 = 14. Results are not clamped to the button,
    // hence the -5 values.
    for (const auto& p : posicoes) {
        const auto r =
            D::Posiciona(QSize(75, 25), QSize(30, 15), QSize(16, 16), p.layout, p.espaco, p.legenda);
        EXPECT_EQ(r.texto, p.texto) << p.layout << " " << p.espaco;
        EXPECT_EQ(r.glyph, p.glyph) << p.layout << " " << p.espaco;
    }
    EXPECT_EQ(D::CorDaLinha(QColor(0, 0, 0), QColor(255, 100, 10), 0, 25), QColor(0, 0, 0));
    EXPECT_EQ(D::CorDaLinha(QColor(0, 0, 0), QColor(255, 100, 10), 24, 25), QColor(255, 100, 10));
    // 255 * 12 / 24 = 127.5 rounds up; 10 * 12 / 24 = 5.
    EXPECT_EQ(D::CorDaLinha(QColor(0, 0, 0), QColor(255, 100, 10), 12, 25), QColor(128, 50, 5));
}

TEST(TZorvButton, GlyphDefineNumGlyphs) {
    TZorvButton b;
    EXPECT_EQ(b.size(), QSize(75, 25));
    // The images in this test are never filled, so only their size may influence the count.
    b.SetGlyph(QImage(64, 16, QImage::Format_RGB32));
    EXPECT_EQ(b.GetNumGlyphs(), 4);
    b.SetGlyph(QImage(80, 16, QImage::Format_RGB32));
    EXPECT_EQ(b.GetNumGlyphs(), 1);
    // A width of 50 does not divide by 16, so the count set by hand must survive the new glyph.
    b.SetNumGlyphs(3);
    b.SetGlyph(QImage(50, 16, QImage::Format_RGB32));
    EXPECT_EQ(b.GetNumGlyphs(), 3);
    // Counts above 4 are brought down to 4.
    b.SetNumGlyphs(9);
    EXPECT_EQ(b.GetNumGlyphs(), 4);
}

TEST(TZorvButton, GlyphDesabilitado) {
    TZorvButton b;
    b.resize(40, 24);
    const QList<QColor> cores{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    b.SetGlyph(faixa(cores));
    // No caption: the glyph's corner is at (40 / 2 - 16 / 2, (24 - 16) / 2) = (12, 4).
    const QPoint centro(12 + 8, 4 + 8);
    EXPECT_EQ(pixel(b.Imagem(), centro.x(), centro.y()), QColor(Qt::red));
    b.setEnabled(false);
    // The strip has four cells, so disabling picks cell 1, the green one, instead of greying cell
    // 0.
    EXPECT_EQ(pixel(b.Imagem(), centro.x(), centro.y()), QColor(Qt::green));
    // One cell: the glyph turns grey (0.3 R + 0.6 G + 0.1 B, rounded).
    b.SetGlyph(faixa({QColor(200, 100, 50)}));
    ASSERT_EQ(b.GetNumGlyphs(), 1);
    // 0.3 * 200 + 0.6 * 100 + 0.1 * 50 = 60 + 60 + 5 = 125 for all three channels.
    EXPECT_EQ(pixel(b.Imagem(), centro.x(), centro.y()), QColor(125, 125, 125));
    b.setEnabled(true);
    EXPECT_EQ(pixel(b.Imagem(), centro.x(), centro.y()), QColor(200, 100, 50));
    // The transparent top-left colour shows the face beneath it.
    EXPECT_NE(pixel(b.Imagem(), 12, 4), QColor(Qt::white));
    // One pixel to the right of the corner the glyph is drawn again: just the pixels of the
    // transparent colour are left out.
    EXPECT_EQ(pixel(b.Imagem(), 13, 4), QColor(200, 100, 50));
}

TEST(TZorvButton, PixelsDaFaceEDaBorda) {
    TZorvButton b;
    b.resize(75, 25);
    const QImage img = b.Imagem();
    // This is a reference to the button's own scheme, so it also sees the SetColor further down.
    // The colours taken from it below are copies and keep their first values.
    const TSchemeColors& s = b.Scheme();
    const QColor borda = s.GetColor(TSchemeColors::ColorBorder);
    for (int x = 0; x < 75; ++x) {
        EXPECT_EQ(pixel(img, x, 0), borda) << x;
        EXPECT_EQ(pixel(img, x, 24), borda) << x;
    }
    for (int y = 0; y < 25; ++y) {
        EXPECT_EQ(pixel(img, 0, y), borda) << y;
        EXPECT_EQ(pixel(img, 74, y), borda) << y;
    }
    const QColor face = s.GetColor(TSchemeColors::ColorFace);
    const QColor grad = s.GetColor(TSchemeColors::ColorGrad);
    EXPECT_EQ(pixel(img, 5, 1), TDesenhoBotao::CorDaLinha(face, grad, 1, 25));
    EXPECT_EQ(pixel(img, 5, 23), TDesenhoBotao::CorDaLinha(face, grad, 23, 25));
    // These two bounds do not go through CorDaLinha, so they would still catch a gradient that
    // runs the wrong way round.
    EXPECT_LE(qAbs(pixel(img, 5, 1).red() - face.red()), 12);
    EXPECT_LE(qAbs(pixel(img, 5, 23).green() - grad.green()), 12);
    // The 3-D edges: light at the top-left, dark at the bottom-right, inside by two.
    EXPECT_EQ(pixel(img, 10, 2), s.GetColor(TSchemeColors::ColorLight));
    EXPECT_EQ(pixel(img, 10, 22), s.GetColor(TSchemeColors::ColorDark));

    // A grad equal to the face paints one colour with the gradient on.
    b.Scheme().SetColor(TSchemeColors::ColorGrad, face);
    // Imagem must paint with the changed scheme at once, without the button having been shown.
    const QImage plana = b.Imagem();
    // Rows 3 to 21 lie between the light edge on row 2 and the dark edge on row 22; the edges keep
    // their own colours.
    for (int y = 3; y < 22; ++y)
        EXPECT_EQ(pixel(plana, 5, y), face) << y;
}

TEST(TZorvButton, EstadosECliques) {
    QWidget janela;
    auto* outro = new QLineEdit(&janela);
    auto* b = new TZorvButton(&janela);
    b->setText("&Ok");
    auto* layout = new QGridLayout(&janela);
    layout->addWidget(outro, 0, 0);
    layout->addWidget(b, 1, 0);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // The spy is never cleared, so each expected count below includes all the clicks before it; a
    // step added in the middle shifts the later numbers.
    QSignalSpy cliques(b, &QAbstractButton::clicked);

    entra(b);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Quente);
    EXPECT_EQ(b->CoresAtuais().face, b->Scheme().GetColor(TSchemeColors::OverColorFace));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Pressionado);
    // The mouse press also takes the focus from the line edit.
    EXPECT_TRUE(b->hasFocus());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cliques.count(), 1);
    sai(b);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Normal);
    // Released outside: no click, the pressed look stays until the mouse leaves.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Pressionado);
    sai(b);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Normal);

    // Hot tracking stays off from here on, so the states checked below are just Normal and
    // Pressionado.
    b->SetHotTrack(false);
    entra(b);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Normal);

    // Space presses and clicks on release; Enter on the focused button clicks.
    QTest::keyPress(b, Qt::Key_Space);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Pressionado);
    QTest::keyRelease(b, Qt::Key_Space);
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Normal);
    EXPECT_EQ(cliques.count(), 2);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 3);

    // Esc reaching the form: only a Default or Cancel button takes it.
    outro->setFocus();
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cliques.count(), 3);
    // Default makes the button answer to Esc as well as Enter, although the focus is on the line
    // edit.
    b->SetDefault(true);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cliques.count(), 4);
    QTest::keyClick(outro, Qt::Key_Return); // a plain line edit passes Enter on
    EXPECT_EQ(cliques.count(), 5);
    b->SetDefault(false);
    b->SetCancel(true);
    // With Shift held, Esc is not taken, even by a Cancel button.
    QTest::keyClick(&janela, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cliques.count(), 5);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cliques.count(), 6);
    // A disabled button ignores the form's Esc though Cancel is still set, and it paints with the
    // disabled colours.
    b->setEnabled(false);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cliques.count(), 6);
    EXPECT_EQ(b->CoresAtuais().face, b->Scheme().GetColor(TSchemeColors::DisabledColorFace));

    // Losing the focus returns to normal.
    b->setEnabled(true);
    b->setFocus();
    // Space is pressed and not released, so it is the loss of focus alone that must end the
    // pressed state.
    QTest::keyPress(b, Qt::Key_Space);
    outro->setFocus();
    EXPECT_EQ(b->Estado(), TDesenhoBotao::Normal);
}

// A button made inside a panel that only later joins the form: setting
// Default makes the form's Enter and Esc reach it.
TEST(TZorvButton, DefaultNumPainelQueEntrouNoFormulario) {
    auto painel = std::make_unique<QWidget>();
    auto* b = new TZorvButton(painel.get());
    QSignalSpy cliques(b, &QAbstractButton::clicked);
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    auto* layout = new QGridLayout(&janela);
    layout->addWidget(edit, 0, 0);
    // The layout is installed on janela, so addWidget makes the panel its child. release() hands
    // over the ownership; without it the panel would have two owners and be deleted twice.
    layout->addWidget(painel.release(), 1, 0);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 0);
    // The button's window is now janela, not the panel it was built in, so the setting has to take
    // effect on the present window.
    b->SetDefault(true);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(cliques.count(), 2);
    // Clearing Default must also undo the link with the form, so this Enter adds no click.
    b->SetDefault(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(cliques.count(), 2);
}

TEST(TZorvButton, CliqueDefineOResultadoDoFormulario) {
    QDialog dialogo;
    auto* b = new TZorvButton(&dialogo);
    b->SetModalResult(2);
    EXPECT_EQ(b->property("ModalResult").toInt(), 2);
    QSignalSpy cliques(b, &QAbstractButton::clicked);
    int resultado = -1;
    QObject::connect(&dialogo, &QDialog::finished, [&](int r) { resultado = r; });
    // open() shows the dialog and returns at once, unlike exec(), so the click can be made from
    // this same function.
    dialogo.open();
    b->Click();
    // The button's ModalResult becomes the dialog's result. The -1 set before shows that finished
    // was really emitted.
    EXPECT_EQ(resultado, 2);
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST(TZorvButton, TelaDosEsquemasEEstados) {
    const TSchemeColor esquemas[] = {scSystem, scBlue, scGreen, scRed, scSilver, scYellow, scZorv};
    const char* estados[] = {"normal", "quente", "pressionado", "desabilitado", "focado"};
    QWidget janela;
    auto* layout = new QGridLayout(&janela);
    QList<TZorvButton*> botoes;
    for (int i = 0; i < 7; ++i) {
        // Rows are schemes and columns are states, so the button for scheme i and state e is
        // botoes[i * 5 + e]; the loops below count on this order.
        for (int e = 0; e < 5; ++e) {
            auto* b = new TZorvButton(&janela);
            b->setText(QString::fromLatin1(estados[e]));
            b->Scheme().SetSchemeColor(esquemas[i]);
            b->setFixedSize(90, 25);
            layout->addWidget(b, i, e);
            botoes.append(b);
        }
    }
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    for (int i = 0; i < 7; ++i) {
        entra(botoes[i * 5 + 1]);
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(5, 5),
                           botoes[i * 5 + 2]->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        // A press is sent with no release after it, straight to the button in the third column.
        QApplication::sendEvent(botoes[i * 5 + 2], &aperta);
        botoes[i * 5 + 3]->setEnabled(false);
    }
    // Only one button can hold the focus: the blue scheme's (the program's own hides it).
    botoes[1 * 5 + 4]->setFocus();
    // Lets pending events, paints among them, run before the window goes to salvaTela.
    QCoreApplication::processEvents();
    zorv::test::salvaTela(&janela, "botao_esquemas");
    // Index 1 is the hot button of the scSystem row. Its state must have outlasted the focus
    // change and the events just run.
    EXPECT_EQ(botoes[1]->Estado(), TDesenhoBotao::Quente);
    EXPECT_EQ(botoes[5 * 5 + 3]->CoresAtuais().face,
              botoes[5 * 5 + 3]->Scheme().GetColor(TSchemeColors::DisabledColorFace));
}

TEST(TZorvButton, AceleradorClicaSoHabilitado) {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    auto* b = new TZorvButton(&janela);
    b->setText("&Gravar");
    auto* layout = new QGridLayout(&janela);
    layout->addWidget(campo, 0, 0);
    layout->addWidget(b, 1, 0);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    campo->setFocus();
    QSignalSpy cliques(b, &QAbstractButton::clicked);
    // keyClick tries the key as a shortcut before delivering it to the field, which is how Alt+G
    // reaches the button while the field has the focus.
    QTest::keyClick(campo, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(cliques.count(), 1);
    EXPECT_TRUE(campo->hasFocus()); // the accelerator clicks without taking the focus
    b->setEnabled(false);
    QTest::keyClick(campo, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(cliques.count(), 1);
}
