/*
 * Draws the command icons at run time instead of loading image files. An index picks a sign and a
 * colour from a fixed table, and the finished icon is kept in a static cache, so an index is
 * painted at its first request and copied afterwards. Painting needs a running GUI application,
 * because QPixmap does.
 */
#include "shell/ui/TDmGeral.h"

#include <array>

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace zorv {

namespace {

struct Desenho {
    const char* sinal;
    QRgb cor;
};

// One sign and colour per image index of the commands.
constexpr std::array<Desenho, TDmGeral::Quantidade> kDesenhos = {{
    {"+", 0x2E7D32},      {"A", 0x1565C0}, {"x", 0x6D4C41}, {"I", 0x00838F}, {"P", 0x455A64},
    {"V", 0xC62828},      {"G", 0x283593}, {"T", 0x00695C}, {"?", 0x5D4037}, {"=", 0x37474F},
    {"C", 0x1B5E20},      {"R", 0x4E342E}, {"-", 0xB71C1C}, {"S", 0x424242}, {"i", 0x0277BD},
    {"\u03A3", 0x6A1B9A}, {"R", 0x33691E}, {"O", 0x546E7A}, {"?", 0x1565C0}, {"M", 0x1565C0},
    {"F1", 0x1565C0},     {"K", 0x1565C0}, {"L", 0x1565C0}, {"!", 0xEF6C00}, {"Z", 0x0D47A1},
    {"Im", 0x455A64},     {"B", 0x8D6E63}, {"@", 0x00796B}, {"@", 0x00796B}, {"@", 0x00796B},
    {"@", 0x00796B},      {"@", 0x00796B}, {"@", 0x00796B}, {"@", 0x00796B}, {"@", 0x00796B},
    {"An", 0x5E35B1},
}};

} // namespace

QIcon TDmGeral::IlCor2(int indice) {
    if (indice < 0 || indice >= Quantidade)
        return {};
    static std::array<QIcon, Quantidade> cache;
    QIcon& icone = cache[static_cast<std::size_t>(indice)];
    if (icone.isNull()) {
        QPixmap p(24, 20);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // The table's colours carry no alpha byte; fromRgb ignores alpha and gives an opaque
        // colour.
        const QColor cor = QColor::fromRgb(kDesenhos[static_cast<std::size_t>(indice)].cor);
        g.setPen(cor.darker(130));
        g.setBrush(cor);
        // The half-pixel offsets put the one-pixel outline on whole pixels: its left edge at 2.5
        // fills column 2 and its right edge at 21.5 fills column 21.
        g.drawRoundedRect(QRectF(2.5, 1.5, 19, 17), 4, 4);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        f.setBold(true);
        g.setFont(f);
        g.setPen(Qt::white);
        g.drawText(QRectF(2, 1, 20, 18), Qt::AlignCenter,
                   QString::fromUtf8(kDesenhos[static_cast<std::size_t>(indice)].sinal));
        // The painter has to let go of the pixmap before the icon takes a copy of it.
        g.end();
        icone = QIcon(p);
    }
    return icone;
}

} // namespace zorv
