#pragma once

#include <memory>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include "reports/PaletaRelatorio.h"

namespace zorv {

/// Report units: the design's pixels, 96 to the inch. Pages are laid out in
/// them; conversion to a device happens only when painting.
inline constexpr qreal UnidadesPorPolegada = 96.0;

/// Paper, orientation and margins of a report's pages, and the report's title.
struct TConfiguracaoPagina {
    QPageSize::PageSizeId tamanho = QPageSize::A4;
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margensMm{10, 10, 10, 10};
    /// The report's title: the name of its print job and of its PDF.
    QString titulo;

    /// The whole sheet, in report units.
    QSizeF Tamanho() const;
    /// The sheet less its margins, in report units, from the sheet's corner.
    QRectF AreaUtil() const;
    QPageLayout Layout() const;
    static qreal MmParaUnidades(qreal mm) { return mm * UnidadesPorPolegada / 25.4; }
    bool operator==(const TConfiguracaoPagina&) const = default;
};

/// One drawing operation of a page, in report units from the sheet's corner.
struct TOperacao {
    enum class Tipo { Texto, Linha, Retangulo, Imagem, TextoRico };
    Tipo tipo = Tipo::Texto;
    QRectF retangulo;
    QLineF linha;
    QString texto; // plain text, or HTML for TextoRico
    QFont fonte;
    QColor cor = cor_relatorio::Tinta;
    int alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool quebra = false; // wrap words; else one line clipped to the rectangle
    QPen caneta = QPen(cor_relatorio::Tinta, 1);
    QBrush pincel = Qt::NoBrush;
    QImage imagem;
};

/// A finished or growing page of a report. The live count lets tests see
/// that the pages of a finished page set were released.
class TPagina {
public:
    explicit TPagina(const TConfiguracaoPagina& configuracao, int numeroImpresso);
    ~TPagina();
    TPagina(const TPagina&) = delete;
    TPagina& operator=(const TPagina&) = delete;

    const TConfiguracaoPagina& Configuracao() const { return m_configuracao; }
    /// The number printed on the page (its place in the report, page sets included).
    int NumeroImpresso() const { return m_numeroImpresso; }
    const std::vector<TOperacao>& Operacoes() const { return m_operacoes; }
    void Adiciona(TOperacao operacao) { m_operacoes.push_back(std::move(operacao)); }
    /// The texts of the page in reading order (top to bottom, left to right).
    QStringList Textos() const;

    static int PaginasVivas();

private:
    TConfiguracaoPagina m_configuracao;
    int m_numeroImpresso;
    std::vector<TOperacao> m_operacoes;
};

using PaginaPtr = std::shared_ptr<const TPagina>;

} // namespace zorv
