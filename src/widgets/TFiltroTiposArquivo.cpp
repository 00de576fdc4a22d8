/*
 * Stands between a QFileSystemModel and the file list, choosing the rows, rewriting the texts and
 * ordering the entries. setSourceModel keeps a typed pointer to the file model, and filter, texts
 * and order all ask it about the entry. With another kind of model that pointer is null and the
 * base class's behaviour applies, with every row accepted. The file types and the chosen index
 * feed only the filter, so changing them filters the rows again.
 */
#include "widgets/TFiltroTiposArquivo.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

#include "widgets/TRegrasDialogoArquivo.h"

namespace zorv {

TFiltroTiposArquivo::TFiltroTiposArquivo(QObject* parent) : QSortFilterProxyModel(parent) {
    // This governs the base class's comparison, used when the source is not a file model; lessThan
    // lowers the case itself otherwise.
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void TFiltroTiposArquivo::setSourceModel(QAbstractItemModel* model) {
    // Set before the base call, whose model reset can make views ask for rows at once; the filter
    // would then question the previous model.
    m_fs = qobject_cast<QFileSystemModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

void TFiltroTiposArquivo::SetTipos(const QStringList& tipos, int indice) {
    m_tipos = tipos;
    m_indice = indice;
    invalidateFilter();
}

void TFiltroTiposArquivo::SetIndiceTipo(int indice) {
    if (indice == m_indice)
        return;
    m_indice = indice;
    invalidateFilter();
}

QVariant TFiltroTiposArquivo::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return QStringLiteral("Nome");
        case 1:
            return QStringLiteral("Tamanho");
        case 2:
            return QStringLiteral("Tipo");
        case 3:
            return QStringLiteral("Data de modificação");
        default:
            break;
        }
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

QVariant TFiltroTiposArquivo::data(const QModelIndex& indice, int role) const {
    // Names, icons and the other roles come straight from the file model.
    if (!m_fs || role != Qt::DisplayRole || indice.column() == 0)
        return QSortFilterProxyModel::data(indice, role);
    // Sizes, kinds and dates as the program writes them (the file model
    // follows the system's locale, which need not be Brazilian).
    const QModelIndex origem = mapToSource(indice);
    const bool pasta = m_fs->isDir(origem);
    switch (indice.column()) {
    case 1:
        return pasta ? QString() : TextoTamanho(m_fs->size(origem));
    case 2:
        return pasta ? QStringLiteral("Pasta de arquivos") : QSortFilterProxyModel::data(indice, role);
    case 3:
        return TextoData(m_fs->lastModified(origem));
    default:
        return QSortFilterProxyModel::data(indice, role);
    }
}

QString TFiltroTiposArquivo::TextoTamanho(qint64 bytes) {
    // Whole kilobytes, rounded up, as the system's file lists show them.
    return QLocale().toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
}

QString TFiltroTiposArquivo::TextoData(const QDateTime& quando) {
    return QLocale().toString(quando, QStringLiteral("dd/MM/yyyy HH:mm"));
}

bool TFiltroTiposArquivo::filterAcceptsRow(int linha, const QModelIndex& pai) const {
    if (!m_fs)
        return true;
    // The row and its parent are already the source's, so they need no mapping.
    const QModelIndex i = m_fs->index(linha, 0, pai);
    return TRegrasDialogoArquivo::Mostra(m_tipos, m_indice, m_fs->isDir(i), m_fs->fileName(i));
}

bool TFiltroTiposArquivo::lessThan(const QModelIndex& a, const QModelIndex& b) const {
    if (!m_fs)
        return QSortFilterProxyModel::lessThan(a, b);
    // Folders come first whichever way the column sorts.
    const bool pastaA = m_fs->isDir(a), pastaB = m_fs->isDir(b);
    if (pastaA != pastaB)
        return sortOrder() == Qt::AscendingOrder ? pastaA : pastaB;
    switch (a.column()) {
    case 1:
        // Bytes are compared, not the displayed text, in which "10 KB" would come before "9 KB".
        return m_fs->size(a) < m_fs->size(b);
    case 3:
        return m_fs->lastModified(a) < m_fs->lastModified(b);
    default:
        // Names and kinds compare by the locale's rules, so accented letters sort where a reader
        // expects them.
        return QString::localeAwareCompare(m_fs->data(a).toString().toLower(),
                                           m_fs->data(b).toString().toLower()) < 0;
    }
}

} // namespace zorv
