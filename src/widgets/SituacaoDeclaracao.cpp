#include "widgets/SituacaoDeclaracao.h"

#include <QPainter>
#include <QPolygon>

namespace zorv {

void DesenhaSituacaoDeclaracao(QPainter* p, const QRect& r, int situacao) {
    if (situacao <= 0)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const int lado = qMin(r.height(), r.width()) - 4;
    const QRect q(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
    if (situacao == 2) {
        p->setPen(QPen(QColor(0, 128, 0), 2));
        p->drawPolyline(
            QPolygon({QPoint(q.left() + 1, q.center().y()), QPoint(q.center().x() - 1, q.bottom() - 1),
                      QPoint(q.right() - 1, q.top() + 1)}));
    } else {
        p->setPen(QColor(0x33, 0x6E, 0xB1));
        p->setBrush(QColor(0x63, 0x8F, 0xC0));
        p->drawRect(q.adjusted(1, 1, -1, -1));
    }
    p->restore();
}

} // namespace zorv
