#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

class QFileSystemModel;

namespace zorv {

/// The file list's view of a QFileSystemModel: only the entries the chosen
/// file type lists, folders before files, Portuguese column titles.
class TFiltroTiposArquivo : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TFiltroTiposArquivo(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;

    /// The types of the dialog and the one chosen (0 or -1: everything).
    void SetTipos(const QStringList& tipos, int indice);
    void SetIndiceTipo(int indice);
    int IndiceTipo() const { return m_indice; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    QFileSystemModel* m_fs = nullptr;
    QStringList m_tipos;
    int m_indice = 0;
};

} // namespace zorv
