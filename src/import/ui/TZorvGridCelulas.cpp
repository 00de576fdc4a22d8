/*
 * Joins the general grid to a table of cell texts that it owns: the grid's cell reads and writes
 * go straight to m_celulas. Code that changes the table through Celulas() has to call Atualiza
 * afterwards, which takes over the row count, widens the columns and only then lets the base class
 * refresh.
 */
#include "import/ui/TZorvGridCelulas.h"

namespace zorv {

TZorvGridCelulas::TZorvGridCelulas(TCelulasGrade celulas, const QString& nome, QWidget* parent)
    : TZorvCustomGrid(parent), m_celulas(std::move(celulas)) {
    setObjectName(nome);
    SetReadOnly(true);
    // Sizes come from the member, since the parameter has already been moved from.
    SetColCount(m_celulas.Colunas());
    SetRowCount(m_celulas.Linhas());
    SetFixedRows(1);
    SetFixedCols(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TZorvGridCelulas::Atualiza() {
    SetRowCount(m_celulas.Linhas());
    AjustaLarguras();
    TZorvCustomGrid::Atualiza();
}

void TZorvGridCelulas::AjustaLarguras() {
    // A column is at least as wide as its title and values need.
    for (int c = 0; c < ColCount(); ++c)
        SetColWidth(c, qMax(columnWidth(c), LarguraConteudo(c)));
}

void TZorvGridCelulas::showEvent(QShowEvent* evento) {
    AjustaLarguras();
    TZorvCustomGrid::showEvent(evento);
}

bool TZorvGridCelulas::CelulaEditavel(int, int) const {
    return false;
}

QString TZorvGridCelulas::GetTextoCelula(int coluna, int linha) const {
    return m_celulas.Celula(coluna, linha);
}

void TZorvGridCelulas::SetTextoCelula(int coluna, int linha, const QString& texto) {
    m_celulas.SetCelula(coluna, linha, texto);
    RepintaCelula(coluna, linha);
}

} // namespace zorv
