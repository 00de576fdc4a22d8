/*
 * Turns a page's paper settings into sheet and content rectangles in report units, counts live
 * pages and reads a page's texts back. Sizes are derived from the configuration on each call, so
 * nothing has to be prepared first. The texts come from the operations gathered so far, so a
 * growing page can be asked too.
 */
#include "reports/TPagina.h"

#include <algorithm>
#include <atomic>

#include <QTextDocument>

namespace zorv {

namespace {
// Process-wide: counts every page alive, whoever made it, so a run that
// keeps pages it no longer needs is seen.
std::atomic<int> g_vivas{0};
} // namespace

QSizeF TConfiguracaoPagina::Tamanho() const {
    QSizeF mm = QPageSize(tamanho).size(QPageSize::Millimeter);
    // QPageSize gives the portrait size, so landscape swaps the sides: A4 becomes 297 x 210 mm,
    // about 1122.5 x 793.7 units.
    if (orientacao == QPageLayout::Landscape)
        mm.transpose();
    return {MmParaUnidades(mm.width()), MmParaUnidades(mm.height())};
}

QRectF TConfiguracaoPagina::AreaUtil() const {
    const QSizeF t = Tamanho();
    return QRectF(QPointF(0, 0), t)
        .adjusted(MmParaUnidades(margensMm.left()), MmParaUnidades(margensMm.top()),
                  -MmParaUnidades(margensMm.right()), -MmParaUnidades(margensMm.bottom()));
}

QPageLayout TConfiguracaoPagina::Layout() const {
    // The page's operations already hold its margins: the device gets none.
    return QPageLayout(QPageSize(tamanho), orientacao, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

TPagina::TPagina(const TConfiguracaoPagina& configuracao, int numeroImpresso)
    : m_configuracao(configuracao), m_numeroImpresso(numeroImpresso) {
    ++g_vivas;
}

TPagina::~TPagina() {
    --g_vivas;
}

int TPagina::PaginasVivas() {
    return g_vivas;
}

QStringList TPagina::Textos() const {
    std::vector<const TOperacao*> textos;
    for (const TOperacao& op : m_operacoes)
        if (op.tipo == TOperacao::Tipo::Texto || op.tipo == TOperacao::Tipo::TextoRico)
            textos.push_back(&op);
    std::stable_sort(textos.begin(), textos.end(), [](const TOperacao* a, const TOperacao* b) {
        // The 1 is added because qFuzzyCompare is unreliable against 0. Texts with equal tops go
        // by their left side, and the stable sort keeps full ties in insertion order.
        if (!qFuzzyCompare(a->retangulo.top() + 1, b->retangulo.top() + 1))
            return a->retangulo.top() < b->retangulo.top();
        return a->retangulo.left() < b->retangulo.left();
    });
    QStringList out;
    for (const TOperacao* op : textos) {
        if (op->tipo == TOperacao::Tipo::TextoRico) {
            QTextDocument doc;
            doc.setHtml(op->texto);
            out.append(doc.toPlainText());
        } else {
            out.append(op->texto);
        }
    }
    return out;
}

} // namespace zorv
