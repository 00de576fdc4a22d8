#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include "persistence/TConsultaPesquisaBeneficiario.h"

namespace zorv {

/// Helper of the beneficiary search: its rows as a read-only table, the
/// columns by the design's field names, the shown ones computed.
class TModeloPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna {
        TribTribu,
        CpfCnpj,
        NmNmEmpr,
        NiFonte,
        Origem,
        EFonteDk,
        ZorvItemDk,
        InPfPj,
        NrPfPj,
        InTipo,
        Fonte,
        QuantidadeColunas
    };

    explicit TModeloPesquisa(QObject* parent = nullptr);

    /// Replaces every row.
    void SetLinhas(std::vector<TLinhaPesquisa> linhas);
    const TLinhaPesquisa& Linha(int linha) const { return m_linhas.at(size_t(linha)); }
    int Quantidade() const { return int(m_linhas.size()); }
    /// The title of the annex-number column (it changes with the mode).
    void SetTituloNiFonte(const QString& titulo);

    /// The design's field name of a column.
    static QString NomeCampo(int coluna);
    /// A column by its field name; -1 when none.
    static int ColunaDoCampo(const QString& nome);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<TLinhaPesquisa> m_linhas;
    QString m_tituloNiFonte;
};

/// Helper of the beneficiary search: the five orders of its result, one per
/// sortable column title, each over several fields (the design's "CdsIndex1"
/// to "CdsIndex5"), always ascending. The other columns keep the order.
class TOrdemPesquisa : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TOrdemPesquisa(QObject* parent = nullptr);

    /// The index of a column title ("" for a column without one).
    static QString IndiceDaColuna(int coluna);
    /// The fields of an index, in order.
    static QStringList CamposDoIndice(const QString& indice);

    /// Activates the index of the column (a click on its title); false and
    /// nothing changed for a column without one.
    bool Ordena(int coluna);
    /// The active index; "" before any.
    const QString& IndiceAtivo() const { return m_indice; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    QString m_indice;
    std::vector<int> m_campos;
};

} // namespace zorv
