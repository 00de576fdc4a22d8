#include "import/ui/TZorvGridImpDecl.h"

namespace zorv {

TZorvGridImpDecl::TZorvGridImpDecl(QWidget* parent)
    : TZorvCustomGrid(parent), m_celulas(TCelulasGrade::ImpDecl()) {
    setObjectName(QStringLiteral("TZorvGridImpDecl"));
    SetReadOnly(true);
    SetColCount(m_celulas.Colunas());
    SetRowCount(m_celulas.Linhas());
    SetFixedRows(1);
    SetFixedCols(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int larguras[] = {50, 25, 86, 32, 37, 86, 180};
    for (int c = 0; c < 7; ++c)
        SetColWidth(c, larguras[c]);
}

void TZorvGridImpDecl::Atualiza() {
    SetRowCount(m_celulas.Linhas());
    TZorvCustomGrid::Atualiza();
}

bool TZorvGridImpDecl::CelulaEditavel(int, int) const {
    return false;
}

QString TZorvGridImpDecl::GetTextoCelula(int coluna, int linha) const {
    return m_celulas.Celula(coluna, linha);
}

void TZorvGridImpDecl::SetTextoCelula(int coluna, int linha, const QString& texto) {
    m_celulas.SetCelula(coluna, linha, texto);
    RepintaCelula(coluna, linha);
}

} // namespace zorv
