#pragma once

#include "widgets/TZorvGridMeses.h"

namespace zorv {

class TwkzRra;

/// The months of an accumulated-income item (no thirteenth salary); the
/// month-count column takes 3 integer digits. Row checks are the item's own,
/// each shown with its severity.
class TZorvGridRra : public TZorvGridMeses {
    Q_OBJECT
public:
    explicit TZorvGridRra(QWidget* parent = nullptr);
    ~TZorvGridRra() override;

    /// The bound item (not owned); Atualiza after changing it.
    TwkzRra* Rra = nullptr;

    void SetMolestia(bool valor);
    bool Molestia() const { return m_molestia; }
    /// Accepted and without effect.
    bool HabilitarMolestia = true;

    int ColunaModelo(int colunaGrid) const override;
    QString GetTituloColuna(int coluna) const override;
    int DigitosInteiros() const override;
    /// The month's checks, each finding shown with its severity. After a cell
    /// is typed they wait until the row is left (another row, out of the
    /// grid, or VerificaLinhaPendente): one message per row, not per cell.
    bool ValidaLinha(int linha) override;
    void SetTextoCelula(int coluna, int linha, const QString& texto) override;
    /// The checks of the row typed into and not yet left, once.
    void VerificaLinhaPendente();
    /// Another item is bound: the row typed into is no longer checked.
    void DescartaLinhaPendente() { m_linhaPendente = -1; }
    /// The columns always fill the grid's width exactly, the month names first.
    void AjustaDimensoes() override;
    /// Tall enough for every month row to hold its text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    TMonetario* Valor(int coluna, int linha) const override;
    TMonetario* Total(int coluna) const override;
    TZorv* Declaracao() const override;
    bool ObjetoGravado() const override;
    bool RegrasDoAno() const override { return false; }
    VarianteLayoutMeses Variante() const override { return VarianteLayoutMeses::Rra; }
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;

private:
    int AlturaLegivel() const;
    bool Dentro(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }
    void FocoMudou(QWidget* antes, QWidget* agora);
    void MostraAchados(int linha);

    bool m_editandoCelula = false;
    int m_linhaPendente = -1;
    bool m_molestia = true;
};

} // namespace zorv
