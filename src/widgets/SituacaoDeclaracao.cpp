/*
 * Paints the small status figure of a declaration, either straight into a caller's rectangle or
 * into a pixmap of its own, which goes through the same drawing routine. Status 2 gives a disc
 * with a tick, any other positive status a written sheet, and zero or less paints nothing. All
 * shapes are fractions of one side length, so they scale together.
 */
#include "widgets/SituacaoDeclaracao.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "widgets/PaletaEditor.h"

namespace zorv {

void DesenhaSituacaoDeclaracao(QPainter* p, const QRect& r, int situacao) {
    if (situacao <= 0)
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Leaves two pixels free on each side, but never goes below 8: a 20 by 16 rectangle gives 12,
    // while one under 12 pixels gets less margin or is overrun.
    const qreal lado = qMax(8, qMin(r.height(), r.width()) - 4);
    // QRect::center() is a whole pixel, so the added half aims at that pixel's middle.
    const QRectF q(r.center().x() - lado / 2 + 0.5, r.center().y() - lado / 2 + 0.5, lado, lado);
    if (situacao == 2) {
        p->setPen(QPen(paleta::Barra, 1));
        p->setBrush(paleta::Concluido);
        // Half the pen's width is taken off each side, so the outline stays inside the square.
        p->drawEllipse(q.adjusted(0.5, 0.5, -0.5, -0.5));
        p->setPen(QPen(paleta::StatusMarca, qMax(1.5, lado / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawPolyline(QPolygonF({QPointF(q.left() + lado * 0.26, q.top() + lado * 0.52),
                                   QPointF(q.left() + lado * 0.44, q.top() + lado * 0.70),
                                   QPointF(q.left() + lado * 0.76, q.top() + lado * 0.32)}));
    } else {
        // A written sheet: a page with its corner folded and two lines of text.
        const qreal largura = lado * 0.78;
        const QRectF folha(q.center().x() - largura / 2, q.top(), largura, lado);
        const qreal dobra = largura * 0.38;
        QPainterPath contorno;
        contorno.moveTo(folha.topLeft());
        contorno.lineTo(folha.right() - dobra, folha.top());
        contorno.lineTo(folha.right(), folha.top() + dobra);
        contorno.lineTo(folha.bottomRight());
        contorno.lineTo(folha.bottomLeft());
        contorno.closeSubpath();
        p->setPen(QPen(paleta::Barra, 1.2));
        p->setBrush(paleta::StatusMarca);
        p->drawPath(contorno);
        p->drawPolyline(QPolygonF({QPointF(folha.right() - dobra, folha.top()),
                                   QPointF(folha.right() - dobra, folha.top() + dobra),
                                   QPointF(folha.right(), folha.top() + dobra)}));
        for (const qreal y : {0.55, 0.75})
            p->drawLine(QPointF(folha.left() + largura * 0.22, folha.top() + lado * y),
                        QPointF(folha.right() - largura * 0.22, folha.top() + lado * y));
    }
    p->restore();
}

QPixmap FiguraSituacaoDeclaracao(int situacao, int lado) {
    QPixmap figura(lado, lado);
    // A new QPixmap starts with undefined content, so it is cleared first; a status of zero or
    // less then returns a fully transparent picture.
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    DesenhaSituacaoDeclaracao(&p, QRect(0, 0, lado, lado), situacao);
    return figura;
}

} // namespace zorv
