/*
 * Restyles Qt's own file dialog when it is shown: the event filter catches the Show event, Ajusta
 * changes the dialog once, and a delegate on its detail view supplies the text of the cells. Sizes
 * and dates are read from the QFileSystemModel itself, so the column numbers follow that model,
 * with the name at 0.
 */
#include "widgets/TAjusteDialogoArquivoQt.h"

#include <QAbstractProxyModel>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include "widgets/TFiltroTiposArquivo.h"

namespace zorv {

namespace {

constexpr int kColunaTamanho = 1;
constexpr int kColunaTipo = 2;
constexpr int kColunaData = 3;
// The size of the program's own file dialogs.
constexpr QSize kTamanhoMinimo(792, 498);

} // namespace

QString TDelegadoArquivosQt::Texto(const QModelIndex& indice) {
    // The file model follows the system's locale, which need not be Brazilian.
    QModelIndex origem = indice;
    // The view may sit on one or more proxies, whose indexes QFileSystemModel cannot use, so each
    // pass maps one level down to the source.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(origem.model()))
        origem = proxy->mapToSource(origem);
    const auto* arquivos = qobject_cast<const QFileSystemModel*>(origem.model());
    if (!arquivos)
        return indice.data().toString();
    const bool pasta = arquivos->isDir(origem);
    switch (indice.column()) {
    case kColunaTamanho:
        return pasta ? QString() : TFiltroTiposArquivo::TextoTamanho(arquivos->size(origem));
    case kColunaTipo:
        // The toolkit names a folder in English.
        return pasta ? QStringLiteral("Pasta de arquivos") : indice.data().toString();
    case kColunaData:
        return TFiltroTiposArquivo::TextoData(arquivos->lastModified(origem));
    default:
        return indice.data().toString();
    }
}

void TDelegadoArquivosQt::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (indice.column() != 0)
        opcao->text = Texto(indice);
}

void TAjusteDialogoArquivoQt::Ajusta(QFileDialog& dialogo) {
    auto* detalhes = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
    // A dialog without this tree view is left alone. The mark kept on the dialog stops a later
    // Show from installing a second delegate and resetting the columns.
    if (!detalhes || dialogo.property("zorvAjustado").toBool())
        return;
    dialogo.setProperty("zorvAjustado", true);
    detalhes->setItemDelegate(new TDelegadoArquivosQt(detalhes));
    QHeaderView* titulos = detalhes->header();
    titulos->setStretchLastSection(false);
    titulos->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all sections, which would overwrite the mode of column 0.
    titulos->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the names beside the other columns.
    dialogo.resize(dialogo.size().expandedTo(kTamanhoMinimo));
}

bool TAjusteDialogoArquivoQt::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Show)
        if (auto* dialogo = qobject_cast<QFileDialog*>(objeto))
            Ajusta(*dialogo);
    return QObject::eventFilter(objeto, evento);
}

} // namespace zorv
