#include "import/ui/TZorvGridImpCompr.h"

namespace zorv {

TZorvGridImpCompr::TZorvGridImpCompr(QWidget* parent)
    : TZorvCustomGrid(parent), m_celulas(TCelulasGrade::ImpCompr()) {
    setObjectName(QStringLiteral("TZorvGridImpCompr"));
    SetReadOnly(true);
    SetColCount(m_celulas.Colunas());
    SetRowCount(m_celulas.Linhas());
    SetFixedRows(1);
    SetFixedCols(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TZorvGridImpCompr::Atualiza() {
    SetRowCount(m_celulas.Linhas());
    TZorvCustomGrid::Atualiza();
}

bool TZorvGridImpCompr::CelulaEditavel(int, int) const {
    return false;
}

QString TZorvGridImpCompr::GetTextoCelula(int coluna, int linha) const {
    return m_celulas.Celula(coluna, linha);
}

void TZorvGridImpCompr::SetTextoCelula(int coluna, int linha, const QString& texto) {
    m_celulas.SetCelula(coluna, linha, texto);
    RepintaCelula(coluna, linha);
}

} // namespace zorv
