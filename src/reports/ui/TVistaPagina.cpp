/*
 * Draws one report page as a sheet with a shadow on a desk. Ajusta turns the zoom and viewport
 * into a scale, fixes the widget's size to the sheet plus its border, and leaves the results for
 * paintEvent and Percentual. SetPagina repeats the last Ajusta, because a new page can have
 * another size.
 */
#include "reports/ui/TVistaPagina.h"

#include <algorithm>

#include <QPainter>
#include <QtMath>

#include "reports/TPintorPagina.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {
constexpr int kBorda = 12; // desk around the sheet
}

TVistaPagina::TVistaPagina(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, paleta::Mesa);
    setPalette(p);
}

void TVistaPagina::SetPagina(PaginaPtr pagina) {
    m_pagina = std::move(pagina);
    Ajusta(m_zoom, m_viewport);
    update();
}

void TVistaPagina::Ajusta(Zoom zoom, const QSize& viewport) {
    m_zoom = zoom;
    m_viewport = viewport;
    const QSizeF tamanho = m_pagina ? m_pagina->Configuracao().Tamanho() : TConfiguracaoPagina().Tamanho();
    // A viewport 824 wide leaves 800 for the sheet. The floor of 50 keeps the scale positive when
    // the window is tiny or not yet sized.
    const qreal larguraUtil = std::max(50, viewport.width() - 2 * kBorda);
    const qreal alturaUtil = std::max(50, viewport.height() - 2 * kBorda);
    qreal escala = 1;
    switch (zoom) {
    case Zoom::Normal:
        escala = logicalDpiX() / UnidadesPorPolegada;
        break;
    case Zoom::Largura:
        escala = larguraUtil / tamanho.width();
        break;
    case Zoom::PaginaInteira:
        escala = std::min(larguraUtil / tamanho.width(), alturaUtil / tamanho.height());
        break;
    }
    m_escala = escala;
    m_folha = tamanho * escala;
    // Rounded up so that a fraction of a pixel is not cut off: a sheet 793.7 wide makes the widget
    // 794 + 24 = 818.
    const QSize total(qCeil(m_folha.width()) + 2 * kBorda, qCeil(m_folha.height()) + 2 * kBorda);
    setFixedSize(total);
    update();
}

int TVistaPagina::Percentual() const {
    // 100 % is the sheet at its real size on this screen.
    return qRound(m_escala * UnidadesPorPolegada / logicalDpiX() * 100);
}

void TVistaPagina::paintEvent(QPaintEvent*) {
    if (!m_pagina)
        return;
    QPainter painter(this);
    const QRectF folha(QPointF(std::max<qreal>(kBorda, (width() - m_folha.width()) / 2), kBorda), m_folha);
    painter.fillRect(folha.translated(3, 3), paleta::SombraFolha);
    painter.fillRect(folha, paleta::Folha);
    TPintorPagina::Pinta(painter, *m_pagina, folha);
}

} // namespace zorv
