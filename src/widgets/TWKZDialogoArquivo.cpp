/*
 * Runs the part shared by the open and save dialogs: a folder tree and a file list kept on one
 * folder, m_pasta. IrPara moves both, and a new current folder in the tree, an activated folder in
 * the list and F5 go through it. A selection in the list passes through SelecaoDaLista to the
 * subclass, which decides what the name edit shows. The OK button, Enter in the edit and an
 * activated file end in Confirma, where the subclass accepts or refuses. Execute calls Prepara
 * before each showing.
 */
#include "widgets/TWKZDialogoArquivo.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include "platform/hooks/UiHooks.h"
#include "ui_TWKZDialogoArquivo.h"
#include "widgets/TFiltroTiposArquivo.h"
#include "widgets/TRegrasDialogoArquivo.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

TWKZDialogoArquivo::TWKZDialogoArquivo(const QString& titulo, const QString& textoOk, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TWKZDialogoArquivo>()) {
    m_ui->setupUi(this);
    setWindowTitle(titulo);
    m_arvore = m_ui->ArvorePastas;
    m_lista = m_ui->ListaArquivos;
    m_edit = m_ui->EdNomeArquivo;
    m_tipos = m_ui->CbTipos;
    m_ok = m_ui->BtOk;
    m_cancelar = m_ui->BtCancelar;
    m_ok->setText(textoOk);

    // The tree and the list have separate models: this one stays rooted at the top and holds
    // folders, while the root of m_arquivos follows the current folder.
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_pastas->setRootPath(QDir::rootPath());
    m_arquivos = new QFileSystemModel(this);
    m_arquivos->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    m_filtro = new TFiltroTiposArquivo(this);
    m_filtro->setSourceModel(m_arquivos);
    // QFileSystemModel reads folders in the background, so rows that arrive later must be filtered
    // and sorted as well.
    m_filtro->setDynamicSortFilter(true);

    m_arvore->setModel(m_pastas);
    for (int c = 1; c < m_pastas->columnCount(); ++c)
        m_arvore->hideColumn(c);
    m_arvore->installEventFilter(this);

    m_lista->setModel(m_filtro);
    m_lista->sortByColumn(0, Qt::AscendingOrder);
    // The name takes the room left by the other columns, each as wide as its title and values.
    m_lista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_lista->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lista->installEventFilter(this);

    // setModel creates the selection model, so this connection has to come after it. IrPara stores
    // m_pasta before it moves the tree, and the comparison with it then ends the round trip
    // between the two.
    connect(m_arvore->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                const QString caminho = m_pastas->filePath(atual);
                if (!caminho.isEmpty() && caminho != m_pasta)
                    IrPara(caminho);
            });
    // The tree fills in the background: show the current folder once it is there.
    connect(m_pastas, &QFileSystemModel::directoryLoaded, this,
            [this] { m_arvore->scrollTo(m_arvore->currentIndex()); });
    connect(m_arvore, &QTreeView::clicked, this, [this] { ClicouNaArvore(); });
    connect(m_lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelecaoDaLista(); });
    connect(m_lista, &QTableView::doubleClicked, this, [this] { AtivaNaLista(); });
    connect(m_tipos, &QComboBox::currentIndexChanged, this, [this](int i) { m_filtro->SetIndiceTipo(i); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Confirma(); });
    // Enter after the name is typed does what the button does.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { Confirma(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The desktop of the design is the user's home folder.
    IrPara(QDir::homePath());
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
TWKZDialogoArquivo::~TWKZDialogoArquivo() = default;

// Prepara runs before the modal loop, and the subclass's Confirma has already written FileName
// when exec returns. A cancelled dialog leaves FilterIndex alone.
bool TWKZDialogoArquivo::Execute() {
    AplicaCores();
    Prepara();
    m_edit->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    // The caller keeps the type the user picked for the next time.
    FilterIndex = m_tipos->currentIndex();
    return true;
}

void TWKZDialogoArquivo::IrPara(const QString& pasta) {
    // An absolute path without "." and ".." lets folders be compared as text: "/home/a/../b"
    // becomes "/home/b". An empty argument means the working directory.
    const QString caminho = QDir::cleanPath(QDir(pasta).absolutePath());
    m_pasta = caminho;
    m_arquivos->setRootPath(caminho);
    // The list shows the filter's rows, so the source index must be mapped before it can serve as
    // the root.
    m_lista->setRootIndex(m_filtro->mapFromSource(m_arquivos->index(caminho)));
    // Dropping an existing selection makes SelecaoDaLista clear the name edit, so callers that
    // propose a name set it after this call.
    m_lista->clearSelection();
    const QModelIndex no = m_pastas->index(caminho);
    // Opens the ancestors from the nearest one upwards, so that the folder has a visible row to
    // scroll to.
    for (QModelIndex p = no.parent(); p.isValid(); p = p.parent())
        m_arvore->expand(p);
    m_arvore->setCurrentIndex(no);
    m_arvore->scrollTo(no);
}

void TWKZDialogoArquivo::DefineTipos(const QStringList& tipos, int indice) {
    // With three types, 0 to 2 are kept, while -1 and 3 become 0.
    if (indice < 0 || indice >= tipos.size())
        indice = 0;
    // Filling the combo would send currentIndexChanged, and the filter would get indexes of the
    // new list while still holding the old types. SetTipos hands over both at the end.
    const QSignalBlocker bloqueio(m_tipos);
    m_tipos->clear();
    m_tipos->addItems(tipos);
    m_tipos->setCurrentIndex(indice);
    m_filtro->SetTipos(tipos, indice);
}

QString TWKZDialogoArquivo::SelecionadoNaLista() const {
    // selectedRows(0) counts a row when all its columns are selected. The indexes belong to the
    // filter and are mapped back before m_arquivos can give a path.
    const QModelIndexList linhas = m_lista->selectionModel()->selectedRows(0);
    if (linhas.isEmpty())
        return {};
    return m_arquivos->filePath(m_filtro->mapToSource(linhas.first()));
}

void TWKZDialogoArquivo::AvisaSelecione() {
    uiHooks().showMessage(TRegrasDialogoArquivo::MensagemSelecione(), QStringLiteral("Erro"),
                          UiHooks::IconError);
}

void TWKZDialogoArquivo::AtivaNaLista() {
    const QString item = SelecionadoNaLista();
    if (item.isEmpty()) {
        AvisaSelecione();
        return;
    }
    // A file is confirmed just as if its name had been typed, whereas a folder is entered and the
    // dialog stays open.
    if (QFileInfo(item).isFile()) {
        m_edit->setText(QFileInfo(item).fileName());
        Confirma();
    } else {
        IrPara(item);
    }
}

void TWKZDialogoArquivo::SelecaoDaLista() {
    const QString item = SelecionadoNaLista();
    if (item.isEmpty()) {
        m_edit->clear();
        return;
    }
    const QFileInfo info(item);
    SelecionouNaLista(info.fileName(), info.isFile());
}

bool TWKZDialogoArquivo::eventFilter(QObject* objeto, QEvent* evento) {
    // When the list gets the focus with nothing selected, its first row is selected, which also
    // passes that entry to SelecionouNaLista. The event still goes on to the list.
    if (objeto == m_lista && evento->type() == QEvent::FocusIn) {
        const QModelIndex raiz = m_lista->rootIndex();
        if (!m_lista->selectionModel()->hasSelection() && m_filtro->rowCount(raiz) > 0)
            m_lista->selectRow(0);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == m_lista) {
        // Returning true keeps the key from travelling on to QDialog, which could press its
        // default button as well.
        if (enter) {
            AtivaNaLista();
            return true;
        }
        if (tecla == Qt::Key_F5) {
            IrPara(m_pasta);
            return true;
        }
    } else if (objeto == m_arvore) {
        if (enter) {
            m_arvore->expand(m_arvore->currentIndex());
            return true;
        }
        if (tecla == Qt::Key_F5) {
            IrPara(m_pasta);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TWKZDialogoArquivo::AplicaCores() {
    // The order of these names matches %1 to %5 in the style sheet: text, outline, panel,
    // background and the field of the name edit.
    const QString texto = paleta::Texto.name(), pena = paleta::Contorno.name(),
                  moldura = paleta::Painel.name(), painel = paleta::Fundo.name(),
                  campo = paleta::Branco.name();
    setStyleSheet(
        QStringLiteral("QDialog, QWidget#PainelInferior { background: %4; }"
                       "QLabel, QLineEdit, QComboBox, QPushButton { color: %1; }"
                       "QFrame#PainelArvore, QFrame#PainelLista { border: 1px solid %2; background: %3; }"
                       "QFrame#MolduraNome { border: 1px solid %2; background: %5; }"
                       "QTreeView, QTableView { color: %1; background: %4; border: none; }"
                       "QPushButton { border: 1px solid %2; background: %3; padding: 3px 12px; }")
            .arg(texto, pena, moldura, painel, campo));
}

} // namespace zorv
