#pragma once

// Where the texts of a report page are inked, for the tests of its spacing:
// an amount printed whole, and clear of the texts beside it on its line.

#include <algorithm>
#include <optional>
#include <vector>

#include <QRectF>

#include "reports/TPagina.h"
#include "reports/TPintorPagina.h"

namespace zorv::test {

/// The room kept between an amount and any other text on its line.
inline const qreal kFolgaTextos = TConfiguracaoPagina::MmParaUnidades(2.5);

/// Whether the text's one line fits its rectangle (the painter clips what does not).
inline bool TextoInteiro(const TOperacao& o) {
    return TPintorPagina::LarguraTexto(o.texto, o.fonte) <= o.retangulo.width() + 0.01;
}

/// The part of its rectangle a one-line text inks: its width set by its
/// alignment, cut to the rectangle.
inline QRectF Tinta(const TOperacao& o) {
    const QRectF& r = o.retangulo;
    const qreal largura = TPintorPagina::LarguraTexto(o.texto, o.fonte);
    qreal esquerda = r.left();
    if (o.alinhamento & Qt::AlignRight)
        esquerda = r.right() - largura;
    else if (o.alinhamento & Qt::AlignHCenter)
        esquerda = r.center().x() - largura / 2;
    return QRectF(esquerda, r.top(), largura, r.height()).intersected(r);
}

/// The texts of the page that are not empty.
inline std::vector<const TOperacao*> TextosDa(const TPagina& pagina) {
    std::vector<const TOperacao*> r;
    for (const TOperacao& o : pagina.Operacoes())
        if (o.tipo == TOperacao::Tipo::Texto && !o.texto.trimmed().isEmpty())
            r.push_back(&o);
    return r;
}

/// The horizontal room between two texts that share a line (negative when
/// they overlap); none when they do not share one.
inline std::optional<qreal> FolgaNaLinha(const TOperacao& a, const TOperacao& b) {
    const QRectF ta = Tinta(a), tb = Tinta(b);
    if (ta.bottom() <= tb.top() || tb.bottom() <= ta.top())
        return std::nullopt;
    return std::max(tb.left() - ta.right(), ta.left() - tb.right());
}

} // namespace zorv::test
