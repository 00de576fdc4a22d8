/*
 * Draws a page's operations on a painter and measures texts with the same layout settings, so a
 * height computed beforehand matches what is painted later. Plain text goes through QTextLayout
 * and rich text through QTextDocument, both tied to one measuring device. Pinta maps report units
 * onto the target once, and each operation is then drawn in those units.
 */
#include "reports/TPintorPagina.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include "reports/TPagina.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

namespace {

// Text is measured and laid out against this 96-dpi device on every path.
QPaintDevice* dispositivoMedida() {
    static QImage imagem = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // QImage keeps its resolution in dots per metre: 96 / 0.0254 is about 3779.5, rounded to
        // 3780. At this density one layout pixel equals one report unit.
        const int dpm = qRound(UnidadesPorPolegada / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &imagem;
}

QFont fonteRelatorio(QFont fonte) {
    // Hinting fits glyphs to the pixel grid and can change their advances with the scale; without
    // it, widths measured here still hold when the page is scaled.
    fonte.setHintingPreference(QFont::PreferNoHinting);
    return fonte;
}

// Lays the text out from (0, 0); answers its height.
qreal montaLayout(QTextLayout& layout, qreal largura, bool quebra, int alinhamento) {
    QTextOption opcao(Qt::Alignment(alinhamento) & Qt::AlignHorizontal_Mask);
    opcao.setWrapMode(quebra ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(opcao);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine linha = layout.createLine();
        if (!linha.isValid())
            break;
        linha.setLineWidth(largura);
        linha.setPosition(QPointF(0, y));
        y += linha.height();
        // Without wrapping only the first line is laid out, so text after a line separator is
        // neither measured nor drawn.
        if (!quebra)
            break;
    }
    layout.endLayout();
    return y;
}

} // namespace

qreal TPintorPagina::AlturaTexto(const QString& texto, const QFont& fonte, qreal largura, bool quebra) {
    QString t = texto;
    // QTextLayout breaks a line at the separator character, not at a plain newline. desenhaTexto
    // makes the same replacement, which keeps measured and painted heights equal.
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, fonteRelatorio(fonte), dispositivoMedida());
    return montaLayout(layout, largura, quebra, Qt::AlignLeft);
}

qreal TPintorPagina::LarguraTexto(const QString& texto, const QFont& fonte) {
    QTextLayout layout(texto, fonteRelatorio(fonte), dispositivoMedida());
    montaLayout(layout, 1e6, false, Qt::AlignLeft);
    return layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0;
}

qreal TPintorPagina::AlturaTextoRico(const QString& html, const QFont& fonte, qreal largura) {
    QTextDocument doc;
    // These settings must stay the same as in desenhaTextoRico; the document's default margin, for
    // one, would add to the height.
    doc.documentLayout()->setPaintDevice(dispositivoMedida());
    doc.setDefaultFont(fonteRelatorio(fonte));
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setTextWidth(largura);
    return doc.size().height();
}

void TPintorPagina::desenhaTexto(QPainter& painter, const TOperacao& op) {
    QString t = op.texto;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, fonteRelatorio(op.fonte), dispositivoMedida());
    const qreal altura = montaLayout(layout, op.retangulo.width(), op.quebra, op.alinhamento);
    qreal y = op.retangulo.top();
    // Top is the fallback. A text 12 high centred in a rectangle 20 high with its top at 100
    // starts at 104; a taller one starts above the rectangle and is clipped.
    if (op.alinhamento & Qt::AlignBottom)
        y = op.retangulo.bottom() - altura;
    else if (op.alinhamento & Qt::AlignVCenter)
        y = op.retangulo.top() + (op.retangulo.height() - altura) / 2;
    painter.save();
    painter.setClipRect(op.retangulo, Qt::IntersectClip);
    painter.setPen(op.cor);
    layout.draw(&painter, QPointF(op.retangulo.left(), y));
    painter.restore();
}

void TPintorPagina::desenhaTextoRico(QPainter& painter, const TOperacao& op) {
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(dispositivoMedida());
    doc.setDefaultFont(fonteRelatorio(op.fonte));
    doc.setDocumentMargin(0);
    doc.setHtml(op.texto);
    doc.setTextWidth(op.retangulo.width());
    painter.save();
    // The document draws from its own origin, so the painter moves there first; the clip below is
    // given in those moved coordinates.
    painter.translate(op.retangulo.topLeft());
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(QPointF(0, 0), op.retangulo.size());
    contexto.palette.setColor(QPalette::Text, op.cor);
    painter.setClipRect(contexto.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(&painter, contexto);
    painter.restore();
}

void TPintorPagina::Pinta(QPainter& painter, const TPagina& pagina, const QRectF& alvo) {
    const QSizeF tamanho = pagina.Configuracao().Tamanho();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(alvo.topLeft());
    // Scaling comes after the move, so the target's corner stays in device pixels. The axes scale
    // separately: a target with other proportions than the sheet stretches the page.
    painter.scale(alvo.width() / tamanho.width(), alvo.height() / tamanho.height());
    for (const TOperacao& op : pagina.Operacoes()) {
        switch (op.tipo) {
        case TOperacao::Tipo::Texto:
            desenhaTexto(painter, op);
            break;
        case TOperacao::Tipo::TextoRico:
            desenhaTextoRico(painter, op);
            break;
        case TOperacao::Tipo::Linha:
            painter.setPen(op.caneta);
            painter.drawLine(op.linha);
            break;
        case TOperacao::Tipo::Retangulo:
            painter.setPen(op.caneta);
            painter.setBrush(op.pincel);
            painter.drawRect(op.retangulo);
            break;
        case TOperacao::Tipo::Imagem:
            painter.drawImage(op.retangulo, op.imagem);
            break;
        }
    }
    painter.restore();
}

QImage TPintorPagina::Imagem(const TPagina& pagina, qreal dpi) {
    // At 192 dpi an A4 portrait sheet is about 1587.4 x 2245.0 pixels; the image takes the rounded
    // size while painting uses the exact one.
    const QSizeF tamanho = pagina.Configuracao().Tamanho() * (dpi / UnidadesPorPolegada);
    QImage imagem(tamanho.toSize(), QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(dpi / 0.0254);
    imagem.setDotsPerMeterX(dpm);
    imagem.setDotsPerMeterY(dpm);
    imagem.fill(cor_relatorio::Papel);
    QPainter painter(&imagem);
    Pinta(painter, pagina, QRectF(QPointF(0, 0), tamanho));
    return imagem;
}

} // namespace zorv
