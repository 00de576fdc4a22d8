#include "widgets/TEstiloPrograma.h"

#include <QCheckBox>
#include <QPainter>
#include <QPen>
#include <QRadioButton>
#include <QStyleOption>

namespace zorv {

void TEstiloPrograma::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* pintor,
                                    const QWidget* widget) const {
    // The platform's style shows it only after a Tab; a choice reached by the
    // mouse or the arrows would not say where the keys go.
    const bool escolha = qobject_cast<const QRadioButton*>(widget) || qobject_cast<const QCheckBox*>(widget);
    if (elemento != PE_FrameFocusRect || !escolha || !opcao) {
        QProxyStyle::drawPrimitive(elemento, opcao, pintor, widget);
        return;
    }
    pintor->save();
    QPen caneta(opcao->palette.color(QPalette::WindowText), 1, Qt::DotLine);
    pintor->setPen(caneta);
    pintor->setBrush(Qt::NoBrush);
    pintor->setRenderHint(QPainter::Antialiasing, false);
    pintor->drawRect(opcao->rect.adjusted(0, 0, -1, -1));
    pintor->restore();
}

} // namespace zorv
