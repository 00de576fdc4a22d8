#pragma once

#include <array>

#include <QColor>

namespace zorv {

/// Pen of the focus rectangle.
enum TNewPenStyle {
    npsDefault,
    npsSolid,
    npsDash,
    npsDot,
    npsDashDot,
    npsDashDotDot,
    npsClear,
    npsInsideFrame
};

/// The predefined colour schemes of the button.
enum TSchemeColor { scCustom, scSystem, scBlue, scGreen, scRed, scSilver, scYellow, scZorv };

/// The 25 colours of the button's four states (normal, mouse over, pressed,
/// disabled: face, grad, dark, light, border, text each) and its focus colour.
/// Setting a scheme loads its colours; scCustom loads nothing.
class TSchemeColors {
public:
    enum Indice {
        ColorFace,
        ColorGrad,
        ColorDark,
        ColorLight,
        ColorBorder,
        ColorText,
        OverColorFace,
        OverColorGrad,
        OverColorDark,
        OverColorLight,
        OverColorBorder,
        OverColorText,
        DownColorFace,
        DownColorGrad,
        DownColorDark,
        DownColorLight,
        DownColorBorder,
        DownColorText,
        DisabledColorFace,
        DisabledColorGrad,
        DisabledColorDark,
        DisabledColorLight,
        DisabledColorBorder,
        DisabledColorText,
        ColorFocus,
        Quantidade
    };

    /// scBlue with its colours, StyleFocus npsDefault.
    TSchemeColors();

    TSchemeColor GetSchemeColor() const { return m_scheme; }
    /// Stores the scheme and loads its colours; scZorv also clears the focus pen.
    void SetSchemeColor(TSchemeColor scheme);
    TNewPenStyle GetStyleFocus() const { return m_styleFocus; }
    void SetStyleFocus(TNewPenStyle estilo) { m_styleFocus = estilo; }

    QColor GetColor(int Indice) const;
    /// Writes one colour; an index outside 0..24 is ignored.
    void SetColor(int Indice, const QColor& Cor);

    /// A predefined colour ($BBGGRR) of a scheme other than scCustom and
    /// scSystem; scSystem's colours come from the application palette.
    static QColor CorDoEsquema(TSchemeColor scheme, int Indice);

private:
    TSchemeColor m_scheme = scBlue;
    TNewPenStyle m_styleFocus = npsDefault;
    std::array<QColor, Quantidade> m_cores;
};

} // namespace zorv
