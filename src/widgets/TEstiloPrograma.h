#pragma once

#include <QProxyStyle>

namespace zorv {

/// The program's style over the platform's: a radio button or a check box
/// with the focus always shows its dotted focus mark around the caption, in
/// the caption's colour, whether the focus came by the keyboard or not.
class TEstiloPrograma : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* pintor,
                       const QWidget* widget = nullptr) const override;
};

} // namespace zorv
