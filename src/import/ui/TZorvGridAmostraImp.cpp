#include "import/ui/TZorvGridAmostraImp.h"

namespace zorv {

TZorvGridAmostraImp::TZorvGridAmostraImp(QWidget* parent)
    : TZorvCustomGrid(parent), m_celulas(TCelulasGrade::Amostra()) {
    setObjectName(QStringLiteral("TZorvGridAmostraImp"));
    SetReadOnly(true);
    SetColCount(m_celulas.Colunas());
    SetRowCount(m_celulas.Linhas());
    SetFixedRows(1);
    SetFixedCols(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetColWidth(0, 150);
    for (int c = 1; c < m_celulas.Colunas(); ++c)
        SetColWidth(c, 80);
}

void TZorvGridAmostraImp::Atualiza() {
    SetRowCount(m_celulas.Linhas());
    // A loaded sample gets the room of a whole line.
    if (!m_celulas.Celula(0, 1).isEmpty())
        SetColWidth(0, 600);
    TZorvCustomGrid::Atualiza();
}

bool TZorvGridAmostraImp::CelulaEditavel(int, int) const {
    return false;
}

QString TZorvGridAmostraImp::GetTextoCelula(int coluna, int linha) const {
    return m_celulas.Celula(coluna, linha);
}

void TZorvGridAmostraImp::SetTextoCelula(int coluna, int linha, const QString& texto) {
    m_celulas.SetCelula(coluna, linha, texto);
    RepintaCelula(coluna, linha);
}

} // namespace zorv
