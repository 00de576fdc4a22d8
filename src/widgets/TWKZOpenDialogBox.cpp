/*
 * Fills the shared dialog for choosing a file to open and turns the name in the edit into FileName
 * when it is confirmed.
 */
#include "widgets/TWKZOpenDialogBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include "widgets/TRegrasDialogoArquivo.h"

namespace zorv {

TWKZOpenDialogBox::TWKZOpenDialogBox(QWidget* parent)
    : TWKZDialogoArquivo(QStringLiteral("Abrir arquivo"), QStringLiteral("Abrir"), parent) {
    setObjectName(QStringLiteral("WKZOpenDialogBox"));
}

void TWKZOpenDialogBox::Prepara() {
    using R = TRegrasDialogoArquivo;
    // An unusable InitialDir is passed over, and the dialog stays on the folder it already had.
    if (!InitialDir.isEmpty() && QFileInfo(InitialDir).isDir())
        IrPara(InitialDir);
    m_edit->clear();
    DefineTipos(R::Tipos(R::TiposAbrir(), Filter), FilterIndex);
}

void TWKZOpenDialogBox::Confirma() {
    const QString texto = m_edit->text();
    if (texto.isEmpty()) {
        m_lista->setFocus();
        AvisaSelecione();
        return;
    }
    // The old FileName goes in as the fallback for a name that is not found.
    FileName = TRegrasDialogoArquivo::ArquivoAbrir(PastaAtual(), texto, FileName);
    accept();
}

void TWKZOpenDialogBox::SelecionouNaLista(const QString& nome, bool ehArquivo) {
    if (ehArquivo)
        m_edit->setText(nome);
    else
        m_edit->clear();
}

void TWKZOpenDialogBox::ClicouNaArvore() {
    m_edit->clear();
}

} // namespace zorv
