/*
 * Paints a seven-segment display from a text: the setters store what paintEvent needs, and
 * paintEvent walks the characters from last to first, moving one cell left after each digit. A bit
 * pattern selects which of a cell's seven polygons get the on colour.
 */
#include "widgets/TCLEDLabel.h"

#include <QPainter>

namespace zorv {

namespace {

// The points of each segment, x from the cell's left edge plus the gap.
const QPoint kSegmentos[7][4] = {
    {{3, 1}, {9, 1}, {10, 2}, {2, 2}},        // top
    {{11, 3}, {11, 11}, {10, 11}, {10, 3}},   // upper right
    {{11, 14}, {11, 23}, {10, 23}, {10, 14}}, // lower right
    {{3, 25}, {9, 25}, {10, 24}, {2, 24}},    // bottom
    {{1, 14}, {1, 23}, {2, 23}, {2, 14}},     // lower left
    {{1, 3}, {1, 11}, {2, 11}, {2, 3}},       // upper left
    {{4, 12}, {8, 12}, {9, 13}, {3, 13}},     // middle
};
const QPoint kVirgula[5] = {{14, 24}, {14, 26}, {13, 28}, {15, 26}, {15, 24}};

void preenche(QPainter& p, const QPolygon& poligono, const QColor& cor) {
    p.setPen(QPen(cor, 1));
    p.setBrush(cor);
    p.drawPolygon(poligono);
}

} // namespace

// Unlit segments start in the same colour as the background, so they stay invisible until one of
// the two colours is changed.
TCLEDLabel::TCLEDLabel(QWidget* parent)
    : QWidget(parent), m_offColor(palette().color(QPalette::Button)),
      m_backGroundColor(palette().color(QPalette::Button)) {
    resize(15, 34);
    // Qt no longer clears the area before painting, so paintEvent must fill the whole rectangle or
    // old segments would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCLEDLabel::SetBorderGap(int valor) {
    m_borderGap = valor;
    update();
}

void TCLEDLabel::SetOnColor(const QColor& cor) {
    m_onColor = cor;
    update();
}

void TCLEDLabel::SetOffColor(const QColor& cor) {
    m_offColor = cor;
    update();
}

void TCLEDLabel::SetBackGroundColor(const QColor& cor) {
    m_backGroundColor = cor;
    update();
}

void TCLEDLabel::SetText(const QString& texto) {
    m_text = texto;
    update();
}

void TCLEDLabel::SetErro(bool valor) {
    m_erro = valor;
    if (valor)
        update();
}

QPolygon TCLEDLabel::Segmento(int segmento, int x) const {
    QPolygon p;
    for (const QPoint& ponto : kSegmentos[segmento])
        p << QPoint(x + m_borderGap + ponto.x(), ponto.y());
    return p;
}

void TCLEDLabel::Desenha(QPainter& p, int padrao, int celula) const {
    const int x = celula * LarguraCelula;
    // Bit s lights segment s. The pattern of 7 is 39 = 1 + 2 + 4 + 32, which lights the top, both
    // right segments and the upper left; the other three are drawn in the off colour.
    for (int s = 0; s < 7; ++s)
        preenche(p, Segmento(s, x), (padrao & (1 << s)) ? m_onColor : m_offColor);
}

void TCLEDLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), m_backGroundColor);
    if (m_erro) {
        // Cells 9 to 12, with the last letter in the rightmost one.
        for (int i = 0; i < 4; ++i)
            Desenha(p, PadroesErro[i], CelulaFinal - 3 + i);
        return;
    }
    int celula = CelulaFinal;
    for (qsizetype i = m_text.size() - 1; i >= 0; --i) {
        const QChar c = m_text.at(i);
        // The cell has already moved past the digit on the right, so a mark lands in the cell of
        // the digit still to come. In "1,5" the 5 fills cell 12, then the comma is drawn at the
        // right edge of cell 11, where the 1 follows.
        const int x = celula * LarguraCelula + m_borderGap;
        if (c >= u'0' && c <= u'9') {
            Desenha(p, Padroes[c.unicode() - u'0'], celula);
            --celula;
        } else if (c == u',') {
            QPolygon v;
            for (const QPoint& ponto : kVirgula)
                v << QPoint(x + ponto.x(), ponto.y());
            preenche(p, v, m_onColor);
        } else if (c == u'.') {
            p.fillRect(QRect(x + 14, 23, 2, 3), m_onColor);
        } else if (c == u'-') {
            preenche(p, Segmento(6, celula * LarguraCelula), m_onColor);
        }
    }
}

} // namespace zorv
