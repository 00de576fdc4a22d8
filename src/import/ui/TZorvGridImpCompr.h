#pragma once

#include "import/TCelulasGrade.h"
#include "shell/ui/TZorvCustomGrid.h"

namespace zorv {

/// Income-statement data lines as read, growing from 2 to 21 rows.
/// Read-only; row 0 holds the captions.
class TZorvGridImpCompr : public TZorvCustomGrid {
    Q_OBJECT
public:
    explicit TZorvGridImpCompr(QWidget* parent = nullptr);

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
