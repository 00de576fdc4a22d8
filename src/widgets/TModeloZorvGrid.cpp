/*
 * Serves a TZorvCustomGrid's cells to Qt's views as a flat table. Reads and edits go through to
 * the grid, with the column passed before the row, the reverse of Qt's order. The counts set by
 * SetTamanho bound the indexes accepted, so the size must be set before AvisaMudanca or AvisaTudo
 * can announce a change.
 */
#include "widgets/TModeloZorvGrid.h"

#include "widgets/TZorvCustomGrid.h"

namespace zorv {

TModeloZorvGrid::TModeloZorvGrid(TZorvCustomGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int TModeloZorvGrid::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : m_linhas;
}

int TModeloZorvGrid::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : m_colunas;
}

QVariant TModeloZorvGrid::data(const QModelIndex& indice, int papel) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    if (papel == Qt::DisplayRole)
        return m_grid->GetTextoCelula(indice.column(), indice.row());
    if (papel == Qt::EditRole)
        return m_grid->GetTextoEdicao(indice.column(), indice.row());
    return {};
}

bool TModeloZorvGrid::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !checkIndex(indice, CheckIndexOption::IndexIsValid))
        return false;
    // Asks flags() again, so a write made directly on the model obeys the same ReadOnly and
    // CelulaEditavel rules as a view's editor.
    if (!(flags(indice) & Qt::ItemIsEditable))
        return false;
    m_grid->SetTextoCelula(indice.column(), indice.row(), valor.toString());
    Q_EMIT dataChanged(indice, indice);
    return true;
}

Qt::ItemFlags TModeloZorvGrid::flags(const QModelIndex& indice) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (m_grid->CelulaEditavel(indice.column(), indice.row())) {
        f |= Qt::ItemIsSelectable;
        if (!m_grid->ReadOnly())
            f |= Qt::ItemIsEditable;
    }
    return f;
}

void TModeloZorvGrid::SetTamanho(int linhas, int colunas) {
    // A reset makes views drop their selection and current cell, so unchanged counts must not
    // cause one.
    if (linhas == m_linhas && colunas == m_colunas)
        return;
    beginResetModel();
    m_linhas = linhas;
    m_colunas = colunas;
    endResetModel();
}

void TModeloZorvGrid::AvisaMudanca(int linha, int coluna) {
    if (linha < 0 || linha >= m_linhas || coluna < 0 || coluna >= m_colunas)
        return;
    const QModelIndex i = index(linha, coluna);
    Q_EMIT dataChanged(i, i);
}

void TModeloZorvGrid::AvisaTudo() {
    // Without rows or columns there is no last cell: its index would be built from -1.
    if (m_linhas > 0 && m_colunas > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_linhas - 1, m_colunas - 1));
}

} // namespace zorv
