#pragma once

#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "reports/TPagina.h"
#include "reports/PaletaRelatorio.h"

namespace zorv {

/// A horizontal strip of a report (a detail line, a title, a header or
/// footer) that measures itself: its height is the larger of its minimum
/// and the bottom of its elements, wrapped text that grows included.
/// Element positions are relative to the band's top-left corner.
class TBanda {
public:
    /// How a text fits its rectangle.
    enum class Ajuste {
        Recorta,     // one line, clipped to the rectangle
        QuebraFixa,  // wrapped lines, clipped to the rectangle (a fixed memo area)
        QuebraCresce // wrapped lines; the rectangle and the band grow to hold them
    };

    explicit TBanda(qreal alturaMinima = 0) : m_alturaMinima(alturaMinima) {}

    TBanda& Texto(const QRectF& retangulo, const QString& texto, const QFont& fonte,
                  int alinhamento = Qt::AlignLeft | Qt::AlignVCenter, Ajuste ajuste = Ajuste::Recorta,
                  const QColor& cor = cor_relatorio::Tinta);
    /// Rich text (HTML), wrapped; grows unless `cresce` is false.
    TBanda& TextoRico(const QRectF& retangulo, const QString& html, const QFont& fonte, bool cresce = true);
    TBanda& Linha(const QLineF& linha, const QPen& caneta = QPen(cor_relatorio::Tinta, 1));
    TBanda& Retangulo(const QRectF& retangulo, const QPen& caneta, const QBrush& pincel = Qt::NoBrush);
    TBanda& Imagem(const QRectF& retangulo, const QImage& imagem);

    qreal Altura() const;
    bool Vazia() const { return m_elementos.empty(); }
    /// Adds the band's operations to the page with its top-left at `origem`.
    void Coloca(TPagina& pagina, const QPointF& origem) const;

private:
    struct Elemento {
        TOperacao operacao;
        bool cresce = false;
    };
    QRectF retanguloFinal(const Elemento& e) const;

    qreal m_alturaMinima;
    std::vector<Elemento> m_elementos;
};

} // namespace zorv
