#pragma once

#include "import/TCelulasGrade.h"
#include "widgets/TZorvCustomGrid.h"

namespace zorv {

/// A read-only grid of the import windows over a table of cell texts; row 0
/// holds the captions.
class TZorvGridCelulas : public TZorvCustomGrid {
    Q_OBJECT
public:
    TZorvGridCelulas(TCelulasGrade celulas, const QString& nome, QWidget* parent);

    TCelulasGrade& Celulas() { return m_celulas; }
    /// Shows the cells again after they changed (row count included).
    virtual void Atualiza();

    bool CelulaEditavel(int coluna, int linha) const override;
    QString GetTextoCelula(int coluna, int linha) const override;
    void SetTextoCelula(int coluna, int linha, const QString& texto) override;

protected:
    void showEvent(QShowEvent* evento) override;
    /// Widens the columns whose titles or values would be cut.
    void AjustaLarguras();

    TCelulasGrade m_celulas;
};

} // namespace zorv
