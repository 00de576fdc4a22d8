#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

class QDateTime;
class QFileSystemModel;

namespace zorv {

/// The file list's view of a QFileSystemModel: only the entries the chosen
/// file type lists, folders before files, Portuguese column titles and
/// Brazilian sizes and dates.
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
    /// Sizes in kilobytes, folders as "Pasta de arquivos", dates as dd/MM/yyyy HH:mm.
    QVariant data(const QModelIndex& indice, int role = Qt::DisplayRole) const override;

    /// A file size as the list shows it: "1 KB", "1.235 KB".
    static QString TextoTamanho(qint64 bytes);
    /// A modification date as the list shows it: "16/12/2026 09:05".
    static QString TextoData(const QDateTime& quando);

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    QFileSystemModel* m_fs = nullptr;
    QStringList m_tipos;
    int m_indice = 0;
};

} // namespace zorv
