/*
 * Sizes and paints a check box with a wrapping caption, in place of the single-line measuring and
 * drawing of QCheckBox. AreaTexto gives the rectangle beside the mark, and heightForWidth and
 * paintEvent both wrap the caption in it with the same flags, so the height a layout reserves
 * matches what is drawn. A change to the flags or to the margins must therefore reach both.
 */
#include "widgets/TZorvCheckBox.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zorv {

namespace {

constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
// The caption's preferred line, in average characters: longer ones wrap.
constexpr int kCaracteresPorLinha = 60;
constexpr int kCaracteresMinimos = 20;

} // namespace

TZorvCheckBox::TZorvCheckBox(const QString& texto, QWidget* parent) : QCheckBox(texto, parent) {
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

TZorvCheckBox::TZorvCheckBox(QWidget* parent) : TZorvCheckBox(QString(), parent) {}

int TZorvCheckBox::LarguraMarca() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect TZorvCheckBox::AreaTexto(int largura) const {
    // The height is only a bound for the wrapping: half of Qt's largest widget size, so a long
    // caption is measured in full. The width stays at 1 or more even when the box is narrower than
    // its mark.
    return QRect(LarguraMarca(), 0, qMax(1, largura - LarguraMarca()), QWIDGETSIZE_MAX / 2);
}

int TZorvCheckBox::heightForWidth(int largura) const {
    const QRect texto = fontMetrics().boundingRect(AreaTexto(largura), kFlags, text());
    const int marca = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // The two extra pixels leave room for the one pixel by which paintEvent lowers the mark and
    // the caption.
    return qMax(texto.height(), marca) + 2;
}

QSize TZorvCheckBox::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    // With an average character of 6 pixels the caption asks for at most 360: one of 200 stays on
    // one line, one of 900 asks for 360 and wraps.
    const int largura =
        LarguraMarca() + qMin(fm.horizontalAdvance(text()), fm.averageCharWidth() * kCaracteresPorLinha) + 2;
    return QSize(largura, heightForWidth(largura));
}

QSize TZorvCheckBox::minimumSizeHint() const {
    // The height at the preferred width: the layouts ask heightForWidth for the width they give.
    const int largura = LarguraMarca() + fontMetrics().averageCharWidth() * kCaracteresMinimos;
    return QSize(largura, heightForWidth(sizeHint().width()));
}

bool TZorvCheckBox::hitButton(const QPoint& ponto) const {
    return rect().contains(ponto);
}

void TZorvCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    // The mark beside the first line, the caption wrapped beside it.
    const int marca = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const int linha = fontMetrics().height();
    QStyleOptionButton indicador = opcao;
    indicador.rect = QRect(0, qMax(0, (linha - marca) / 2) + 1,
                           style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this), marca);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicador);
    const QRect texto = fontMetrics().boundingRect(AreaTexto(width()), kFlags, text()).adjusted(0, 1, 0, 1);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(QRect(texto.left(), texto.top(), width() - texto.left(), height() - texto.top()), kFlags,
               text());
    if (hasFocus()) {
        QStyleOptionFocusRect foco;
        foco.initFrom(this);
        foco.rect = texto.adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, foco);
    }
}

} // namespace zorv
