#include "import/ui/TZorvGridAmostraImp.h"

namespace zorv {

TZorvGridAmostraImp::TZorvGridAmostraImp(QWidget* parent)
    : TZorvGridCelulas(TCelulasGrade::Amostra(), QStringLiteral("TZorvGridAmostraImp"), parent) {
    SetColWidth(0, 150);
    for (int c = 1; c < m_celulas.Colunas(); ++c)
        SetColWidth(c, 80);
}

void TZorvGridAmostraImp::Atualiza() {
    // A loaded sample gets the room of a whole line.
    if (!m_celulas.Celula(0, 1).isEmpty())
        SetColWidth(0, 600);
    TZorvGridCelulas::Atualiza();
}

} // namespace zorv
