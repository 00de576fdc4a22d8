#pragma once

#include "widgets/TZorvCustomGrid.h"

namespace zorv {

class TComprovantePJ;

/// The monthly lines of a company's income statement: month, code,
/// description, income and withheld tax; only the description is typed.
class TZorvGridComprPJ : public TZorvCustomGrid {
    Q_OBJECT
public:
    explicit TZorvGridComprPJ(QWidget* parent = nullptr);

    /// Binds the statement (not owned; null unbinds) and refills the grid.
    void SetComprovante(TComprovantePJ* comprovante);
    TComprovantePJ* Comprovante() const { return m_comprovante; }
    /// Row count from the lines, height 20 a row (320 past 316), hidden
    /// without lines.
    void Atualiza();

    bool CelulaEditavel(int coluna, int linha) const override;
    QString GetTextoCelula(int coluna, int linha) const override;
    void SetTextoCelula(int coluna, int linha, const QString& texto) override;
    void AjustaDimensoes() override;
    void DesenhaCelula(QPainter* p, int coluna, int linha, bool focada, const QRect& r) override;
    QRect GetAreaNavegavel() const override;

private:
    TComprovantePJ* m_comprovante = nullptr;
};

} // namespace zorv
