#pragma once

#include "import/TCelulasGrade.h"
#include "shell/ui/TZorvCustomGrid.h"

namespace zorv {

/// Value records of an earlier-layout file, cell by cell.
/// Read-only; row 0 holds the captions.
class TZorvGridImpDecl : public TZorvCustomGrid {
    Q_OBJECT
public:
    explicit TZorvGridImpDecl(QWidget* parent = nullptr);

    TCelulasGrade& Celulas() { return m_celulas; }
    /// Shows the cells again after they changed (row count included).
    void Atualiza();

    bool CelulaEditavel(int coluna, int linha) const override;
    QString GetTextoCelula(int coluna, int linha) const override;
    void SetTextoCelula(int coluna, int linha, const QString& texto) override;

private:
    TCelulasGrade m_celulas;
};

} // namespace zorv
