/*
 * Collects drawing operations in coordinates relative to a band, then copies them to a page at a
 * given origin. The adding methods return the band so that calls can be chained. Heights that
 * depend on text are measured on demand by retanguloFinal, which Altura and Coloca share, so the
 * space reported matches what is placed. Placing does not change the band, so it can be repeated
 * elsewhere.
 */
#include "reports/TBanda.h"

#include <algorithm>

#include "reports/TPintorPagina.h"

namespace zorv {

TBanda& TBanda::Texto(const QRectF& retangulo, const QString& texto, const QFont& fonte, int alinhamento,
                      Ajuste ajuste, const QColor& cor) {
    Elemento e;
    e.operacao.tipo = TOperacao::Tipo::Texto;
    e.operacao.retangulo = retangulo;
    e.operacao.texto = texto;
    e.operacao.fonte = fonte;
    e.operacao.alinhamento = alinhamento;
    // Wrapping and growing are separate: QuebraFixa wraps inside the given height, QuebraCresce
    // also lets the height follow the text.
    e.operacao.quebra = ajuste != Ajuste::Recorta;
    e.operacao.cor = cor;
    e.cresce = ajuste == Ajuste::QuebraCresce;
    m_elementos.push_back(std::move(e));
    return *this;
}

TBanda& TBanda::TextoRico(const QRectF& retangulo, const QString& html, const QFont& fonte, bool cresce) {
    Elemento e;
    e.operacao.tipo = TOperacao::Tipo::TextoRico;
    e.operacao.retangulo = retangulo;
    e.operacao.texto = html;
    e.operacao.fonte = fonte;
    e.operacao.quebra = true;
    e.cresce = cresce;
    m_elementos.push_back(std::move(e));
    return *this;
}

TBanda& TBanda::Linha(const QLineF& linha, const QPen& caneta) {
    Elemento e;
    e.operacao.tipo = TOperacao::Tipo::Linha;
    e.operacao.linha = linha;
    // A line drawn leftwards or upwards would give a negative size; from (10,5) to (0,5) the
    // rectangle becomes x 0, width 10. Altura relies on its bottom.
    e.operacao.retangulo = QRectF(linha.p1(), linha.p2()).normalized();
    e.operacao.caneta = caneta;
    m_elementos.push_back(std::move(e));
    return *this;
}

TBanda& TBanda::Retangulo(const QRectF& retangulo, const QPen& caneta, const QBrush& pincel) {
    Elemento e;
    e.operacao.tipo = TOperacao::Tipo::Retangulo;
    e.operacao.retangulo = retangulo;
    e.operacao.caneta = caneta;
    e.operacao.pincel = pincel;
    m_elementos.push_back(std::move(e));
    return *this;
}

TBanda& TBanda::Imagem(const QRectF& retangulo, const QImage& imagem) {
    Elemento e;
    e.operacao.tipo = TOperacao::Tipo::Imagem;
    e.operacao.retangulo = retangulo;
    e.operacao.imagem = imagem;
    m_elementos.push_back(std::move(e));
    return *this;
}

QRectF TBanda::retanguloFinal(const Elemento& e) const {
    QRectF r = e.operacao.retangulo;
    if (!e.cresce)
        return r;
    const qreal medida =
        e.operacao.tipo == TOperacao::Tipo::TextoRico
            ? TPintorPagina::AlturaTextoRico(e.operacao.texto, e.operacao.fonte, r.width())
            : TPintorPagina::AlturaTexto(e.operacao.texto, e.operacao.fonte, r.width(), true);
    // Only the height grows, and never below the one given; the width is fixed because the text
    // was measured against it.
    r.setHeight(std::max(r.height(), medida));
    return r;
}

// The lowest bottom edge, not a sum: a text at y 4 that grows to 30 and a line at y 20 give 34.
// Elements below a growing text are not pushed down.
qreal TBanda::Altura() const {
    qreal altura = m_alturaMinima;
    for (const Elemento& e : m_elementos)
        altura = std::max(altura, retanguloFinal(e).bottom());
    return altura;
}

void TBanda::Coloca(TPagina& pagina, const QPointF& origem) const {
    for (const Elemento& e : m_elementos) {
        // Works on a copy, in the order of adding. Both the rectangle and the line are moved,
        // since a line operation carries its position in each.
        TOperacao op = e.operacao;
        op.retangulo = retanguloFinal(e).translated(origem);
        op.linha.translate(origem);
        pagina.Adiciona(std::move(op));
    }
}

} // namespace zorv
