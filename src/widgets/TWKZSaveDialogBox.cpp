/*
 * Fills the shared dialog for naming a file to write. Prepara takes folder, name and type from
 * IniciaSalvar, and Confirma joins the typed name to the current folder.
 */
#include "widgets/TWKZSaveDialogBox.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "platform/files/Folders.h"
#include "platform/hooks/UiHooks.h"
#include "widgets/TRegrasDialogoArquivo.h"

namespace zorv {

TWKZSaveDialogBox::TWKZSaveDialogBox(QWidget* parent)
    : TWKZDialogoArquivo(QStringLiteral("Salvar arquivo"), QStringLiteral("Salvar"), parent) {
    setObjectName(QStringLiteral("WKZSaveDialogBox"));
}

void TWKZSaveDialogBox::Prepara() {
    using R = TRegrasDialogoArquivo;
    const R::InicioSalvar inicio = R::IniciaSalvar(InitialDir, FileName, folders::backupFolder());
    if (inicio.pastaAusente)
        uiHooks().showMessage(R::MensagemPastaAusente(), QStringLiteral("Erro"), UiHooks::IconError);
    if (!inicio.pasta.isEmpty())
        IrPara(inicio.pasta);
    // Set after IrPara, which clears the edit if it drops a selection.
    m_edit->setText(inicio.nome);
    // Given types keep FilterIndex; the own list follows the proposed name.
    if (!Filter.isEmpty())
        DefineTipos(R::Tipos(R::TiposSalvar(), Filter), FilterIndex);
    else
        DefineTipos(R::TiposSalvar(), inicio.tipo >= 0 ? inicio.tipo : FilterIndex);
}

void TWKZSaveDialogBox::Confirma() {
    const QString texto = m_edit->text();
    if (!texto.isEmpty()) {
        FileName = TRegrasDialogoArquivo::ArquivoSalvar(PastaAtual(), texto);
        accept();
        return;
    }
    // With an empty edit, a selected row is enough to accept, and FileName then keeps the value it
    // had. With no selection, the list gets the focus before the message appears.
    if (!m_lista->selectionModel()->hasSelection()) {
        m_lista->setFocus();
        AvisaSelecione();
        return;
    }
    accept();
}

void TWKZSaveDialogBox::SelecionouNaLista(const QString& nome, bool ehArquivo) {
    // A read-only edit keeps the proposed name whatever is selected.
    if (m_edit->isReadOnly())
        return;
    // A folder's name would make the chosen file that folder: keep the typed name.
    if (ehArquivo)
        m_edit->setText(nome);
}

} // namespace zorv
