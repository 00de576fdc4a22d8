/*
 * Paints one button into an opaque image, with no widget and no state kept between calls. Pinta
 * lays the picture down in layers, and each covers the one before: face, gradient, glyph, caption,
 * border, bevel and focus rectangle. Before drawing the glyph it asks Posiciona for the two
 * corners and CelulaGlyph for the cell to cut from the strip. The other functions are plain
 * calculations on their arguments.
 */
#include "widgets/TDesenhoBotao.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>

namespace zorv {

namespace {

// h must be above 1, since h - 1 is the divisor; CorDaLinha keeps smaller heights away. From 200
// to 100 with h = 11, row 5 gives 200 - 100 * 5 / 10 = 150.
int interpola(int a, int b, int y, int h) {
    return int(std::lround(a + (b - a) * double(y) / double(h - 1)));
}

// The caption as painted: the accelerator's "&" is not shown.
QString textoVisivel(const QString& legenda) {
    // "&Sair && Ok" becomes "Sair & Ok": the character after an "&" is copied unexamined, so a
    // doubled one leaves one. An "&" at the very end has nothing after it and is kept.
    QString t;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda[i] == QLatin1Char('&') && i + 1 < legenda.size())
            ++i;
        t += legenda[i];
    }
    return t;
}

Qt::PenStyle estiloDaCaneta(TDesenhoBotao::Caneta c) {
    switch (c) {
    case TDesenhoBotao::Solida:
    case TDesenhoBotao::Interna:
        return Qt::SolidLine;
    case TDesenhoBotao::Traco:
        return Qt::DashLine;
    case TDesenhoBotao::Ponto:
        return Qt::DotLine;
    case TDesenhoBotao::TracoPonto:
        return Qt::DashDotLine;
    case TDesenhoBotao::TracoPontoPonto:
        return Qt::DashDotDotLine;
    case TDesenhoBotao::Nenhuma:
        return Qt::NoPen;
    // This style needs a dash pattern, which Pinta sets for Padrao alone.
    case TDesenhoBotao::Padrao:
        return Qt::CustomDashLine;
    }
    return Qt::SolidLine;
}

} // namespace

QColor TDesenhoBotao::CorDaLinha(const QColor& face, const QColor& grad, int y, int h) {
    if (h <= 1)
        return face;
    return QColor(interpola(face.red(), grad.red(), y, h), interpola(face.green(), grad.green(), y, h),
                  interpola(face.blue(), grad.blue(), y, h));
}

// Being disabled outranks the mouse state. A strip too short for a state falls back to cell 0, so
// a pressed button with two cells still shows the first.
int TDesenhoBotao::CelulaGlyph(int numGlyphs, bool habilitado, Estado estado) {
    if (numGlyphs <= 1)
        return 0;
    if (!habilitado)
        return 1;
    if (estado == Pressionado && numGlyphs > 2)
        return 2;
    if (estado == Quente && numGlyphs > 3)
        return 3;
    return 0;
}

int TDesenhoBotao::NumGlyphsDe(int w, int h, int atual) {
    if (h <= 0 || w % h != 0)
        return atual;
    const int n = w / h;
    if (n <= 0)
        return atual;
    // A 64 x 16 strip holds 4 square cells; an 80 x 16 one would hold 5, more than there are
    // states, and counts as a single picture.
    return n >= 5 ? 1 : n;
}

QImage TDesenhoBotao::Cinza(const QImage& glyph) {
    // ARGB32 keeps colour apart from alpha, so the grey can replace the colour while the
    // transparency stays as it was. The weights add up to 1, which keeps v within 0..255; pure
    // green gives 153.
    QImage g = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < g.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(g.scanLine(y));
        for (int x = 0; x < g.width(); ++x) {
            const QRgb p = linha[x];
            const int v = int(std::lround(0.3 * qRed(p) + 0.6 * qGreen(p) + 0.1 * qBlue(p)));
            linha[x] = qRgba(v, v, v, qAlpha(p));
        }
    }
    return g;
}

TDesenhoBotao::Posicoes TDesenhoBotao::Posiciona(QSize tamanho, QSize texto, QSize glyph, Layout layout,
                                                 int espaco, bool temLegenda) {
    const int W = tamanho.width(), H = tamanho.height();
    const int TW = texto.width(), TH = texto.height();
    const int GW = glyph.width(), GH = glyph.height();
    const int S = espaco;
    Posicoes p;
    // The caption is centred alone first, then each layout pushes caption and glyph apart from
    // there. With W = 75, TW = 30, GW = 16, S = 4 and the glyph on the left, tx starts at 22; the
    // glyph ends at 12 and the caption at 32, leaving 4 pixels between them.
    p.texto = QPoint((W - TW) / 2, (H - TH) / 2);
    int tx = p.texto.x(), ty = p.texto.y(), gx = 0, gy = 0;
    switch (layout) {
    case blGlyphLeft:
        gy = (H - GH) / 2;
        gx = tx - GW / 2;
        tx += GW / 2;
        if (temLegenda) {
            tx += S / 2;
            // The odd pixel of the gap goes to the glyph's side: S = 5 moves the caption by 2 and
            // the glyph by 3.
            gx -= S / 2 + S % 2;
        }
        break;
    case blGlyphRight:
        gy = (H - GH) / 2;
        // Glyph and caption both move left by GW / 2, so before the gap the glyph starts exactly
        // where the caption ends.
        gx = tx + TW - GW / 2;
        tx -= GW / 2;
        if (temLegenda) {
            tx -= S / 2;
            gx += S / 2 + S % 2;
        }
        break;
    case blGlyphTop:
        gx = (W - GW) / 2;
        gy = ty - GH / 2 - GH % 2;
        ty += GH / 2;
        if (temLegenda) {
            gy -= S / 2 + S % 2;
            ty += S / 2;
        }
        break;
    case blGlyphBottom:
        gx = (W - GW) / 2;
        gy = ty + TH - GH / 2;
        ty -= GH / 2;
        if (temLegenda) {
            gy += S / 2 + S % 2;
            ty -= S / 2;
        }
        break;
    }
    p.texto = QPoint(tx, ty);
    p.glyph = QPoint(gx, gy);
    return p;
}

QImage TDesenhoBotao::Pinta(const Parametros& p) {
    const int W = p.tamanho.width(), H = p.tamanho.height();
    QImage img(p.tamanho, QImage::Format_RGB32);
    img.fill(p.cores.face);
    QPainter g(&img);

    if (p.gradiente && p.cores.grad != p.cores.face) {
        for (int y = 0; y < H; ++y) {
            g.setPen(CorDaLinha(p.cores.face, p.cores.grad, y, H));
            g.drawLine(0, y, W - 1, y);
        }
    }

    g.setFont(p.fonte);
    const QFontMetrics fm(p.fonte);
    const QString visivel = textoVisivel(p.legenda);
    const QSize texto(visivel.isEmpty() ? 0 : fm.horizontalAdvance(visivel), fm.height());
    const bool pressionado = p.estado == Pressionado;
    QPoint posTexto((W - texto.width()) / 2, (H - texto.height()) / 2);

    // The count is tested here because it divides the strip's width just below.
    if (!p.glyph.isNull() && p.numGlyphs > 0) {
        const int GW = p.glyph.width() / p.numGlyphs;
        const int GH = p.glyph.height();
        const Posicoes pos =
            Posiciona(p.tamanho, texto, QSize(GW, GH), p.layout, p.espaco, !visivel.isEmpty());
        posTexto = pos.texto;
        const int celula = CelulaGlyph(p.numGlyphs, p.habilitado, p.estado);
        QImage cel = p.glyph.copy(celula * GW, 0, GW, GH).convertToFormat(QImage::Format_ARGB32);
        if (p.glyphTransparente && GW > 0 && GH > 0) {
            // The top-left pixel names the transparent colour. It is read before the loop, which
            // clears that very pixel first.
            const QRgb fundo = cel.pixel(0, 0);
            for (int y = 0; y < GH; ++y)
                for (int x = 0; x < GW; ++x)
                    if (cel.pixel(x, y) == fundo)
                        cel.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
        // Strips with more cells bring their own disabled picture. The greying follows the
        // transparency step, since two colours may share one grey and would then both vanish.
        if (!p.habilitado && p.numGlyphs == 1)
            cel = Cinza(cel);
        g.drawImage(pos.glyph + (pressionado ? QPoint(1, 1) : QPoint()), cel);
    }

    if (pressionado)
        posTexto += QPoint(1, 1);
    g.setPen(p.cores.text);
    g.setBrush(Qt::NoBrush);
    // The rectangle was measured without the "&", but the raw caption is drawn so that Qt can
    // underline the accelerator.
    g.drawText(QRect(posTexto, texto), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               p.legenda);

    g.setPen(p.cores.border);
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the - 1. The
    // empty brush set above keeps it from filling over the picture.
    g.drawRect(0, 0, W - 1, H - 1);

    // The flat look wins over ctl3d and puts the bevel directly inside the border; otherwise it
    // lies one pixel deeper, or is left out.
    const int d = p.plano ? 1 : (p.ctl3d ? 2 : 0);
    if (d > 0) {
        g.setPen(p.cores.light);
        g.drawLine(d, H - 1 - d, d, d);
        g.drawLine(d, d, W - 1 - d, d);
        // Drawn after the light lines, the dark ones take the two corners they share.
        g.setPen(p.cores.dark);
        g.drawLine(W - 1 - d, d, W - 1 - d, H - 1 - d);
        g.drawLine(W - 1 - d, H - 1 - d, d, H - 1 - d);
    }

    if (p.focado) {
        QPen caneta(p.corFoco);
        caneta.setStyle(estiloDaCaneta(p.canetaFoco));
        if (p.canetaFoco == Padrao)
            caneta.setDashPattern({1, 1}); // one pixel on, one off
        g.setPen(caneta);
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(QPoint(3, 3), QPoint(W - 4, H - 4)));
    }
    return img;
}

} // namespace zorv
