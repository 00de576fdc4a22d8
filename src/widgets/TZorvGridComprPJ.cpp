/*
 * Lists the lines of a TComprovantePJ, with statement line n on grid row n + 1. Row 0 holds the
 * titles and is hidden, while a header view shows them. Atualiza must run when the number of lines
 * changes, since it sets the rows, the height and whether the widget is shown at all. Cell text is
 * read from the statement on demand, and only column 2 writes back to it.
 */
#include "widgets/TZorvGridComprPJ.h"

#include <array>

#include <QScrollBar>

#include "model/TComprovantePJ.h"
#include "model/Util.h"
#include "widgets/LayoutGrid.h"
#include "widgets/TCabecalhoZorvGrid.h"

namespace zorv {

TZorvGridComprPJ::TZorvGridComprPJ(QWidget* parent) : TZorvCustomGrid(parent) {
    SetFixedCols(0);
    SetFixedRows(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The title row stays in view: the header paints it, the row itself is hidden.
    setHorizontalHeader(new TCabecalhoZorvGrid(this));
    horizontalHeader()->setFixedHeight(20);
    setFixedWidth(590);
    setFixedHeight(20);
    SetColCount(5);
    SetRowCount(2);
    SelecionaCelula(2, 1);
}

void TZorvGridComprPJ::SetComprovante(TComprovantePJ* comprovante) {
    // Done while m_comprovante still points to the old statement, so a pending text is not stored
    // in a line of the new one.
    ConfirmaValor();
    m_comprovante = comprovante;
    Atualiza();
}

void TZorvGridComprPJ::Atualiza() {
    // One row more than the lines, for the titles: 3 lines give 4 rows, while no lines or no
    // statement give 1, which hides the widget below.
    const int linhas = m_comprovante ? m_comprovante->GetQuantidadeLinhas() + 1 : 1;
    SetRowCount(linhas);
    for (int l = 0; l < linhas; ++l)
        SetRowHeight(l, 20);
    setRowHidden(0, true);
    horizontalHeader()->setVisible(linhas >= 1);
    setFixedHeight(AlturaComprPJ(linhas));
    if (linhas < 2) {
        hide();
    } else {
        SetFixedRows(1);
        SelecionaCelula(2, 1);
        show();
    }
    AjustaDimensoes();
    TZorvCustomGrid::Atualiza();
}

bool TZorvGridComprPJ::CelulaEditavel(int, int linha) const {
    return linha >= 1;
}

QRect TZorvGridComprPJ::GetAreaNavegavel() const {
    // Only the description column can be reached, which is what limits typing to it, since
    // CelulaEditavel accepts every column. With the title row alone the rectangle runs from row 1
    // to row 0 and is empty.
    return QRect(QPoint(2, 1), QPoint(2, RowCount() - 1));
}

QString TZorvGridComprPJ::GetTextoCelula(int coluna, int linha) const {
    // Answered before the statement is looked at, so the titles exist without one.
    if (linha == 0) {
        static const std::array<const char*, 5> titulos = {"Mês", "Código", "Descrição do rendimento",
                                                           "Rendimento", "Imp. Retido"};
        return coluna >= 0 && coluna < 5 ? QString::fromUtf8(titulos[std::size_t(coluna)]) : QString();
    }
    // The grid can have more rows than the statement has lines, as with the constructor's two rows
    // and nothing bound; those cells read as empty.
    if (!m_comprovante || linha - 1 >= m_comprovante->GetQuantidadeLinhas())
        return {};
    const TRendimentoMensalPJ& l = m_comprovante->GetLinha(linha - 1);
    switch (coluna) {
    case 0: {
        const int m = l.GetMes();
        return MesAbreviado(m);
    }
    case 1:
        return l.GetCodigo();
    case 2:
        return l.GetNatureza();
    case 3:
        return l.Rendimento.GetTextoFormatado();
    case 4:
        return l.ImpostoRetido.GetTextoFormatado();
    default:
        return {};
    }
}

void TZorvGridComprPJ::SetTextoCelula(int coluna, int linha, const QString& texto) {
    if (coluna != 2 || !m_comprovante || linha < 1 || linha - 1 >= m_comprovante->GetQuantidadeLinhas())
        return;
    m_comprovante->GetLinha(linha - 1).SetNatureza(texto);
    RepintaCelula(coluna, linha);
}

void TZorvGridComprPJ::AjustaDimensoes() {
    if (ColCount() != 5)
        return;
    int alturaLinhas = 0;
    for (int l = 0; l < RowCount(); ++l)
        alturaLinhas += 20;
    // Every row counts as 20, the title row included: 5 rows make 100, so a contents height of 90
    // sets `barra` and the widths are worked out for a grid with a scroll bar.
    const bool barra = alturaLinhas > contentsRect().height();
    const auto larguras = LargurasComprPJ(width(), barra);
    for (int c = 0; c < 5; ++c)
        SetColWidth(c, larguras[std::size_t(c)]);
}

void TZorvGridComprPJ::DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) {
    const QString texto = GetTextoCelula(coluna, linha);
    const bool selecionada = focada || (coluna == Col() && linha == Row());
    // The description is painted in the row style even when selected. The other columns take that
    // style only while unselected, with columns 0 and 1 centred and 3 and 4 to the right; a
    // selected cell there goes to the base painter.
    if (coluna == 2 || (linha > 0 && !selecionada)) {
        const int alinhamento = coluna == 2 ? AlinhaEsquerda : coluna <= 1 ? AlinhaCentro : AlinhaDireita;
        PintaTituloLinha(p, r, alinhamento, texto, linha);
    } else {
        TZorvCustomGrid::DesenhaCelula(p, coluna, linha, focada, r);
    }
    // The base painter paints the title row over.
    if (linha == 0)
        TZorvCustomGrid::DesenhaCelula(p, coluna, linha, false, r);
}

} // namespace zorv
