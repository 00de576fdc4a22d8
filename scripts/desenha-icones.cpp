// Draws the program's own pictures, the fallbacks of the icon theme, as the
// 24 x 24 PNGs of resources/icones. Not part of the build; to redraw them:
//   g++ -std=c++20 -fPIC scripts/desenha-icones.cpp -o /tmp/desenha-icones \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/desenha-icones resources/icones
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace {
// Paints a fixed set of small icons in code and saves each as a PNG. A table maps an icon's name
// to a function that draws it on a 24 by 24 canvas, and main runs each entry on a fresh
// transparent image. The drawings share shape helpers such as page, folder, arrow and lens.
// Helpers change the painter's pen and brush without restoring them, so a later step must set what
// it needs, and later shapes cover earlier ones. Many coordinates end in .5 so that a one-unit
// outline centred there fills whole pixels.
const QColor kAzul(0x33, 0x6E, 0xB1), kAzulEscuro(0x1F, 0x4A, 0x7E), kVerde(0x2E, 0x8B, 0x3E),
    kVermelho(0xC0, 0x39, 0x2B), kCinza(0x52, 0x52, 0x52), kPapel(0xFF, 0xFF, 0xFF), kBorda(0x6B, 0x6B, 0x6B),
    kPasta(0xE8, 0xB9, 0x4A), kPastaEscura(0xB5, 0x86, 0x1E);

void caneta(QPainter& g, const QColor& c, qreal w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    g.setPen(p);
}

// The top right corner is cut by 4 units whatever the size of r, so r must be clearly larger than
// that. The default page spans 5.5 to 18.5 across and 2.5 to 21.5 down.
void documento(QPainter& g, QRectF r = QRectF(5.5, 2.5, 13, 19)) {
    QPainterPath p;
    p.moveTo(r.left(), r.top());
    p.lineTo(r.right() - 4, r.top());
    p.lineTo(r.right(), r.top() + 4);
    p.lineTo(r.right(), r.bottom());
    p.lineTo(r.left(), r.bottom());
    p.closeSubpath();
    caneta(g, kBorda, 1);
    g.setBrush(kPapel);
    g.drawPath(p);
    // Left open on purpose of the shape: the fill closes the triangle by itself, and its slanted
    // side was already drawn as part of the page's outline. The grey brush stays set afterwards.
    QPainterPath dobra;
    dobra.moveTo(r.right() - 4, r.top());
    dobra.lineTo(r.right() - 4, r.top() + 4);
    dobra.lineTo(r.right(), r.top() + 4);
    g.setBrush(QColor(0xE0, 0xE0, 0xE0));
    g.drawPath(dobra);
}

// Lines lie 3 units apart, so y = 7 and n = 3 give 7, 10 and 13.
void linhasTexto(QPainter& g, qreal x, qreal y, qreal largura, int n) {
    caneta(g, QColor(0xA0, 0xA0, 0xA0), 1);
    for (int i = 0; i < n; ++i)
        g.drawLine(QPointF(x, y + 3 * i), QPointF(x + largura, y + 3 * i));
}

void seta(QPainter& g, QPointF de, QPointF para, const QColor& c, qreal w = 2.5) {
    caneta(g, c, w);
    g.drawLine(de, para);
    // Runs from the tip back towards the tail. setLength and setAngle keep a line's first point,
    // so both barbs start at the tip, 5 long and 40 degrees to either side of the shaft. For an
    // arrow from (2, 12) to (11, 12) they end near (7.2, 8.8) and (7.2, 15.2). de and para must
    // differ, or there is no direction to follow.
    const QLineF l(para, de);
    QLineF a = l;
    a.setLength(5);
    a.setAngle(l.angle() + 40);
    QLineF b = l;
    b.setLength(5);
    b.setAngle(l.angle() - 40);
    g.drawLine(a);
    g.drawLine(b);
}

// x is the left edge of the 9-unit-wide shape in both directions, not the tip.
void triangulo(QPainter& g, bool direita, qreal x, const QColor& c) {
    QPolygonF t;
    if (direita)
        t << QPointF(x, 5) << QPointF(x + 9, 12) << QPointF(x, 19);
    else
        t << QPointF(x + 9, 5) << QPointF(x, 12) << QPointF(x + 9, 19);
    g.setPen(QPen(c.darker(120), 1));
    g.setBrush(c);
    g.drawPolygon(t);
}

void barra(QPainter& g, qreal x, const QColor& c) {
    g.setPen(QPen(c.darker(120), 1));
    g.setBrush(c);
    // Same height as triangulo, 5 to 19, so the two line up: in go-first the bar takes 5 to 8 and
    // the triangle 9 to 18.
    g.drawRect(QRectF(x, 5, 3, 14));
}

void pasta(QPainter& g) {
    QPainterPath p;
    p.moveTo(2.5, 6.5);
    p.lineTo(9, 6.5);
    p.lineTo(11, 8.5);
    p.lineTo(21.5, 8.5);
    p.lineTo(21.5, 19.5);
    p.lineTo(2.5, 19.5);
    p.closeSubpath();
    caneta(g, kPastaEscura, 1);
    g.setBrush(kPasta);
    g.drawPath(p);
    g.setBrush(kPasta.lighter(115));
    // The lighter front goes over the lower part of the outline, leaving the tab and a strip of
    // the back visible.
    g.drawRect(QRectF(2.5, 10.5, 19, 9));
}

void lupa(QPainter& g, QPointF c, qreal raio) {
    caneta(g, kCinza, 2);
    g.setBrush(QColor(0xDD, 0xEE, 0xFF));
    g.drawEllipse(c, raio, raio);
    caneta(g, kCinza, 3);
    // 0.7 of the radius on both axes is close to the rim at 45 degrees, so the handle starts on
    // the circle. With centre 10 and radius 5.5 it runs from 13.85 to 19.9, which leaves room for
    // the round cap.
    g.drawLine(c + QPointF(raio * 0.7, raio * 0.7), c + QPointF(raio * 1.8, raio * 1.8));
}

void impressora(QPainter& g) {
    caneta(g, kBorda, 1);
    g.setBrush(kPapel);
    g.drawRect(QRectF(7.5, 3.5, 9, 6));
    g.setBrush(QColor(0x9A, 0x9A, 0x9A));
    g.drawRoundedRect(QRectF(3.5, 9.5, 17, 8), 1.5, 1.5);
    g.setBrush(kPapel);
    // The printed sheet comes after the body because it must cover the body's lower edge, from
    // 14.5 to 17.5.
    g.drawRect(QRectF(7.5, 14.5, 9, 6));
    linhasTexto(g, 9, 17, 6, 2);
}

void circulo(QPainter& g, const QColor& c, const QString& texto) {
    caneta(g, c.darker(130), 1);
    g.setBrush(c);
    g.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the sign the same whatever the screen's resolution.
    f.setPixelSize(14);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    // The text box and the disc share the centre (12, 12), so AlignCenter puts the sign in the
    // middle.
    g.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, texto);
}

void globo(QPainter& g) {
    caneta(g, kAzulEscuro, 1.2);
    g.setBrush(QColor(0x8F, 0xBF, 0xEA));
    g.drawEllipse(QRectF(3, 3, 18, 18));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(8, 3, 8, 18));
    g.drawLine(QPointF(3, 12), QPointF(21, 12));
    // At 4.5 units from the centre a circle of radius 9 is about 7.8 wide to each side, so 5 to 19
    // stops just inside the rim.
    g.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
    g.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
}

using Desenho = std::function<void(QPainter&)>;

// The table is built once, on the first call. The key becomes the file name without its suffix, so
// it has to be unique: std::map keeps just one entry per key.
const std::map<QString, Desenho>& desenhos() {
    static const std::map<QString, Desenho> d = {
        {"go-first", [](QPainter& g) { barra(g, 5, kAzul); triangulo(g, false, 9, kAzul); }},
        {"go-previous", [](QPainter& g) { triangulo(g, false, 7, kAzul); }},
        {"go-next", [](QPainter& g) { triangulo(g, true, 8, kAzul); }},
        {"go-last", [](QPainter& g) { triangulo(g, true, 6, kAzul); barra(g, 16, kAzul); }},
        {"list-add",
         [](QPainter& g) {
             caneta(g, kVerde, 4);
             g.drawLine(QPointF(12, 5), QPointF(12, 19));
             g.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {"list-remove",
         [](QPainter& g) {
             caneta(g, kVermelho, 4);
             g.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {"edit-undo",
         [](QPainter& g) {
             caneta(g, kAzul, 2.5);
             QPainterPath p;
             p.moveTo(6, 10);
             p.lineTo(15, 10);
             p.cubicTo(21, 10, 21, 19, 15, 19);
             p.lineTo(10, 19);
             // drawPath also fills an open path, so without this a brush would colour the inside
             // of the hook.
             g.setBrush(Qt::NoBrush);
             g.drawPath(p);
             seta(g, QPointF(9, 10), QPointF(5, 10), kAzul);
         }},
        {"edit-find", [](QPainter& g) { lupa(g, QPointF(10, 10), 5.5); }},
        {"document-new",
         [](QPainter& g) {
             documento(g);
             caneta(g, kVerde, 2.5);
             // The plus is centred at (17, 18) and overhangs the page's lower right corner.
             g.drawLine(QPointF(17, 14), QPointF(17, 22));
             g.drawLine(QPointF(13, 18), QPointF(21, 18));
         }},
        {"document-open",
         [](QPainter& g) {
             pasta(g);
             // Drawn after the folder, so the small page lies over its front.
             documento(g, QRectF(8.5, 3.5, 10, 10));
         }},
        {"window-close",
         [](QPainter& g) {
             documento(g);
             caneta(g, kVermelho, 2.5);
             g.drawLine(QPointF(9, 9), QPointF(15, 15));
             g.drawLine(QPointF(15, 9), QPointF(9, 15));
         }},
        {"document-import",
         [](QPainter& g) {
             // The page is moved right to make room for the arrow, whose tip at 11 lies just
             // inside the page's edge at 9.5; the text starts at 12, past the tip.
             documento(g, QRectF(9.5, 2.5, 12, 19));
             linhasTexto(g, 12, 11, 6, 3);
             seta(g, QPointF(2, 12), QPointF(11, 12), kVerde);
         }},
        {"document-print", [](QPainter& g) { impressora(g); }},
        {"document-page-setup",
         [](QPainter& g) {
             impressora(g);
             caneta(g, kAzulEscuro, 1.5);
             g.setBrush(QColor(0xD0, 0xD0, 0xD0));
             // Sits over the printer's top right corner and has to be drawn after it.
             g.drawEllipse(QRectF(15, 1.5, 7, 7));
         }},
        {"tools-check-spelling",
         [](QPainter& g) {
             documento(g);
             linhasTexto(g, 8, 7, 7, 2);
             caneta(g, kVerde, 3);
             // Both strokes share the point (11, 18), where the round caps hide the seam.
             g.drawLine(QPointF(8, 15), QPointF(11, 18));
             g.drawLine(QPointF(11, 18), QPointF(18, 10));
         }},
        {"document-save",
         [](QPainter& g) {
             caneta(g, kAzulEscuro, 1);
             g.setBrush(kAzul);
             g.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(7.5, 3.5, 9, 6));
             g.setBrush(QColor(0xE6, 0xE6, 0xE6));
             g.drawRect(QRectF(6.5, 12.5, 11, 8));
         }},
        {"document-save-as",
         [](QPainter& g) {
             caneta(g, kAzulEscuro, 1);
             g.setBrush(kAzul);
             g.drawRoundedRect(QRectF(2.5, 5.5, 15, 15), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(6, 5.5, 8, 5));
             // The disk ends at 17.5 to leave this column to the arrow; document-revert mirrors
             // the layout, with the arrow on the left pointing up.
             seta(g, QPointF(20, 2), QPointF(20, 12), kVerde, 2.5);
         }},
        {"document-revert",
         [](QPainter& g) {
             caneta(g, kAzulEscuro, 1);
             g.setBrush(kAzul);
             g.drawRoundedRect(QRectF(6.5, 5.5, 15, 15), 2, 2);
             g.setBrush(kPapel);
             g.drawRect(QRectF(10, 5.5, 8, 5));
             seta(g, QPointF(4, 12), QPointF(4, 2), kVerde, 2.5);
         }},
        {"document-send",
         [](QPainter& g) {
             globo(g);
             seta(g, QPointF(8, 20), QPointF(21, 7), kVerde, 2.5);
         }},
        {"applications-internet", [](QPainter& g) { globo(g); }},
        {"accessories-calculator",
         [](QPainter& g) {
             caneta(g, kBorda, 1);
             g.setBrush(QColor(0x7A, 0x7A, 0x7A));
             g.drawRoundedRect(QRectF(5.5, 2.5, 13, 19), 2, 2);
             g.setBrush(QColor(0xC8, 0xE6, 0xC9));
             g.drawRect(QRectF(7.5, 4.5, 9, 4));
             // The keys are 2.4 wide at a step of 3.3, so a one-unit outline would close the 0.9
             // gap between them.
             g.setPen(Qt::NoPen);
             g.setBrush(kPapel);
             for (int l = 0; l < 3; ++l)
                 for (int c = 0; c < 3; ++c)
                     g.drawRect(QRectF(7.5 + 3.3 * c, 10.5 + 3.5 * l, 2.4, 2.4));
         }},
        {"edit-delete",
         [](QPainter& g) {
             documento(g);
             caneta(g, kVermelho, 3);
             g.drawLine(QPointF(4, 4), QPointF(20, 20));
             g.drawLine(QPointF(20, 4), QPointF(4, 20));
         }},
        {"application-exit",
         [](QPainter& g) {
             caneta(g, kBorda, 1);
             g.setBrush(QColor(0xB0, 0x80, 0x50));
             g.drawRect(QRectF(4.5, 2.5, 10, 19));
             // Starts inside the door, which ends at 14.5, and points out of it.
             seta(g, QPointF(10, 12), QPointF(21, 12), kVermelho);
         }},
        {"x-office-spreadsheet",
         [](QPainter& g) {
             documento(g);
             QFont f(QStringLiteral("DejaVu Sans"));
             f.setPixelSize(13);
             f.setBold(true);
             g.setFont(f);
             g.setPen(kAzulEscuro);
             g.drawText(QRectF(5, 5, 13, 16), Qt::AlignCenter, QString(QChar(0x03A3)));
         }},
        {"view-refresh",
         [](QPainter& g) {
             caneta(g, kAzul, 2.5);
             g.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. The arc runs from 30 to 310 degrees and leaves a gap of 80 on the right;
             // the arrow sits at its 30-degree end, near (18.9, 8).
             g.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 280 * 16);
             seta(g, QPointF(19, 9), QPointF(19.5, 4), kAzul, 2.5);
         }},
        {"system-run",
         [](QPainter& g) {
             caneta(g, kCinza, 1);
             g.setBrush(QColor(0x9A, 0x9A, 0x9A));
             QPainterPath roda;
             for (int i = 0; i < 8; ++i) {
                 QTransform t;
                 t.translate(12, 12);
                 t.rotate(45 * i);
                 // The tooth is turned about the origin and then moved to the centre, which is why
                 // translate is called before rotate. It spans radius 5 to 10, so its inner part
                 // overlaps the disc of radius 7 added next.
                 roda.addPolygon(t.map(QPolygonF(QRectF(-2, -10, 4, 5))));
             }
             roda.addEllipse(QPointF(12, 12), 7, 7);
             // The default odd-even rule would leave holes where teeth and disc overlap. It has to
             // be set before simplified, which merges the pieces into one outline without inner
             // edges.
             roda.setFillRule(Qt::WindingFill);
             g.drawPath(roda.simplified());
             g.setBrush(kPapel);
             g.drawEllipse(QPointF(12, 12), 3, 3);
         }},
        {"help-contents", [](QPainter& g) { circulo(g, kAzul, QStringLiteral("?")); }},
        {"help-browser", [](QPainter& g) { circulo(g, kAzul, QStringLiteral("?")); }},
        {"help-faq", [](QPainter& g) { circulo(g, kVerde, QStringLiteral("?")); }},
        {"help-about", [](QPainter& g) { circulo(g, kAzul, QStringLiteral("i")); }},
        {"emblem-new", [](QPainter& g) { circulo(g, QColor(0xE6, 0x7E, 0x22), QStringLiteral("!")); }},
        {"input-keyboard",
         [](QPainter& g) {
             caneta(g, kBorda, 1);
             g.setBrush(QColor(0xE6, 0xE6, 0xE6));
             g.drawRoundedRect(QRectF(1.5, 6.5, 21, 12), 2, 2);
             g.setPen(Qt::NoPen);
             g.setBrush(kCinza);
             for (int l = 0; l < 2; ++l)
                 for (int c = 0; c < 6; ++c)
                     g.drawRect(QRectF(3.5 + 3 * c, 8.5 + 3 * l, 2, 2));
             g.drawRect(QRectF(6.5, 14.5, 11, 2));
         }},
        {"text-x-generic",
         [](QPainter& g) {
             documento(g);
             linhasTexto(g, 8, 8, 8, 4);
         }},
        {"document-properties",
         [](QPainter& g) {
             documento(g);
             linhasTexto(g, 8, 7, 7, 3);
             // Last, so that the lens covers the end of the third text line.
             lupa(g, QPointF(14, 15), 3.5);
         }},
    };
    return d;
}
} // namespace

int main(int argc, char** argv) {
    // Needed before the table is used, as drawing text with QFont requires a running
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);
    for (const auto& [nome, desenho] : desenhos()) {
        QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be cleared before painting.
        img.fill(Qt::transparent);
        // A new painter for each icon starts with default pen, brush and font, so no drawing
        // depends on the one before it.
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        desenho(g);
        // Painting has to be finished before the image is saved; the format then follows from the
        // .png suffix.
        g.end();
        img.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }
    return 0;
}
