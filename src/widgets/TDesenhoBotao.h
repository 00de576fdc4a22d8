#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace zorv {

/// The owner-drawn button's picture, without a widget: its colours by state,
/// the gradient, the glyph cell and placement, the borders and the focus.
class TDesenhoBotao {
public:
    enum Estado { Normal, Quente, Pressionado };
    enum Layout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    /// The pen of the focus rectangle (the values of TNewPenStyle).
    enum Caneta { Padrao, Solida, Traco, Ponto, TracoPonto, TracoPontoPonto, Nenhuma, Interna };

    /// The six colours of one state.
    struct Cores {
        QColor face, grad, dark, light, border, text;
    };

    struct Parametros {
        QSize tamanho{75, 25};
        Estado estado = Normal;
        bool habilitado = true;
        bool focado = false;
        bool gradiente = true;
        bool plano = false;
        bool ctl3d = true;
        Cores cores;
        QColor corFoco;
        Caneta canetaFoco = Padrao;
        QString legenda;
        QFont fonte;
        QImage glyph;
        int numGlyphs = 1;
        Layout layout = blGlyphLeft;
        int espaco = 4;
        bool glyphTransparente = true;
    };

    /// Row y of h rows: face at the top to grad at the bottom, each component
    /// interpolated linearly and rounded half up.
    static QColor CorDaLinha(const QColor& face, const QColor& grad, int y, int h);
    /// The cell of the glyph strip shown for the state.
    static int CelulaGlyph(int numGlyphs, bool habilitado, Estado estado);
    /// NumGlyphs after a glyph of w x h is set (atual when w is not a multiple of h).
    static int NumGlyphsDe(int w, int h, int atual);
    /// The grey of a disabled one-cell glyph: 0.3 R + 0.6 G + 0.1 B, rounded.
    static QImage Cinza(const QImage& glyph);

    /// Caption and glyph positions (top-left corners), before the pressed shift.
    struct Posicoes {
        QPoint texto;
        QPoint glyph;
    };
    static Posicoes Posiciona(QSize tamanho, QSize texto, QSize glyph, Layout layout, int espaco,
                              bool temLegenda);

    static QImage Pinta(const Parametros& p);
};

} // namespace zorv
