/*
 * Lets the user pick a folder from a tree that leaves out system places such as the recycle bin.
 * The tree shows FiltroPastas, which sits over a file system model and asks Excluida about each
 * row. A click goes to Mostra, which maps the row back to its path and writes it to LbPasta. That
 * label is the store of the choice: Escolhida reads it back, and SelecionaPasta hands it to the
 * caller after the dialog was accepted.
 */
#include "widgets/TWKZFolderDialogBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "ui_TWKZFolderDialogBox.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

class FiltroPastas final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override {
        // The test uses the displayed name at any depth of the tree; what lies below a rejected
        // row disappears with it.
        const QModelIndex i = sourceModel()->index(linha, 0, pai);
        return !TWKZFolderDialogBox::Excluida(i.data().toString());
    }
};

} // namespace

bool TWKZFolderDialogBox::Excluida(const QString& nome) {
    static const QStringList excluidas = {QStringLiteral("RECYCLE BIN"),
                                          QStringLiteral("CONTROL PANEL"),
                                          QStringLiteral("NETWORK NEIGHBORHOOD"),
                                          QStringLiteral("MY NETWORK PLACES"),
                                          QStringLiteral("LIXEIRA"),
                                          QStringLiteral("PAINEL DE CONTROLE"),
                                          QStringLiteral("AMBIENTE DE REDE"),
                                          QStringLiteral("MEUS LOCAIS DE REDE")};
    // The whole name must match, whatever its case: "Lixeira" is left out, while "Lixeira 2"
    // stays.
    return excluidas.contains(nome.toUpper());
}

TWKZFolderDialogBox::TWKZFolderDialogBox(const QString& inicial, QWidget* pai)
    : QDialog(pai), m_ui(std::make_unique<Ui::TWKZFolderDialogBox>()) {
    m_ui->setupUi(this);
    Arvore = m_ui->Arvore;
    LbPasta = m_ui->LbPasta;
    setStyleSheet(QStringLiteral("QDialog { background: %1; } QLabel { color: %2; }"
                                 "QPushButton { color: %3; }")
                      .arg(paleta::Fundo.name(), paleta::Texto.name(), paleta::Acao.name()));

    m_sistema = new QFileSystemModel(this);
    m_sistema->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_sistema->setRootPath(QDir::rootPath());
    m_filtro = new FiltroPastas(this);
    m_filtro->setSourceModel(m_sistema);

    Arvore->setModel(m_filtro);
    for (int c = 1; c < m_sistema->columnCount(); ++c)
        Arvore->hideColumn(c);
    // The tree lists what lies below the root path, without a row for the root itself. The index
    // is mapped because the view works on the filter.
    Arvore->setRootIndex(m_filtro->mapFromSource(m_sistema->index(QDir::rootPath())));

    connect(m_ui->BtnSelecionar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Arvore, &QTreeView::clicked, this, &TWKZFolderDialogBox::Mostra);

    // A start path that is empty or names no existing folder leaves the tree without a current
    // row.
    if (QFileInfo(inicial).isDir()) {
        const QModelIndex i = m_filtro->mapFromSource(m_sistema->index(QDir(inicial).absolutePath()));
        Arvore->setCurrentIndex(i);
        Arvore->scrollTo(i);
        Mostra(i);
    }
}

TWKZFolderDialogBox::~TWKZFolderDialogBox() = default;

void TWKZFolderDialogBox::Mostra(const QModelIndex& indice) {
    // The view hands over an index of the filter, so it is mapped to the source before the path is
    // asked for. If the path is no folder, the label is emptied.
    const QString caminho = m_sistema->filePath(m_filtro->mapToSource(indice));
    LbPasta->setText(QFileInfo(caminho).isDir() ? QDir::toNativeSeparators(caminho) : QString());
}

QString TWKZFolderDialogBox::Escolhida() const {
    // Undoes the conversion made by Mostra, so callers get "/" as the separator: on Windows
    // "C:\dados" comes back as "C:/dados".
    return QDir::fromNativeSeparators(LbPasta->text());
}

bool TWKZFolderDialogBox::SelecionaPasta(const QString& inicial, QString& pasta) {
    TWKZFolderDialogBox dialogo(inicial, QApplication::activeWindow());
    // On cancel the caller's `pasta` keeps its value.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    pasta = dialogo.Escolhida();
    return true;
}

} // namespace zorv
