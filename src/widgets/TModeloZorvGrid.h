#pragma once

#include <QAbstractTableModel>

namespace zorv {

class TZorvCustomGrid;

/// The grid's cells as a table model: every answer is asked of the grid's
/// cell operations; nothing is kept but the counts.
class TModeloZorvGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloZorvGrid(TZorvCustomGrid* grid);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    void SetTamanho(int linhas, int colunas);
    void AvisaMudanca(int linha, int coluna);
    void AvisaTudo();

private:
    TZorvCustomGrid* m_grid;
    int m_linhas = 0;
    int m_colunas = 0;
};

} // namespace zorv
