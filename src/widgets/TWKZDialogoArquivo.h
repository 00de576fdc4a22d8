#pragma once

#include <memory>

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeView;

namespace zorv {

namespace Ui {
class TWKZDialogoArquivo;
}

class TFiltroTiposArquivo;

/// What the save and open dialogs share: a folder tree beside a file list,
/// the name edit, the type list and the two buttons. A caller sets the
/// fields, calls Execute and reads FileName when it answered true.
class TWKZDialogoArquivo : public QDialog {
    Q_OBJECT
public:
    ~TWKZDialogoArquivo() override;

    /// In: the proposed file; out: the chosen file with its folder.
    QString FileName;
    /// The folder shown first; empty: none.
    QString InitialDir;
    /// "|"-separated types such as "Texto (*.txt)"; empty: the dialog's own.
    QString Filter;
    /// In: the type selected when the dialog opens (0 is "all files"); out,
    /// after OK: the type selected when it closed.
    int FilterIndex = 0;

    /// Shows the dialog modally; true when it closed with OK.
    bool Execute();

    /// The folder the tree is on.
    QString PastaAtual() const { return m_pasta; }
    /// Puts the tree (and the list) on a folder.
    void IrPara(const QString& pasta);

protected:
    TWKZDialogoArquivo(const QString& titulo, const QString& textoOk, QWidget* parent);

    /// Fills the controls from the fields before the dialog shows.
    virtual void Prepara() = 0;
    /// The OK button.
    virtual void Confirma() = 0;
    /// What the edit receives when the list's selection changes to `nome`.
    virtual void SelecionouNaLista(const QString& nome, bool ehArquivo) = 0;
    /// A click in the folder tree.
    virtual void ClicouNaArvore() {}

    /// Rebuilds the type list and selects `indice` (out of range: the first).
    void DefineTipos(const QStringList& tipos, int indice);
    /// The selected entry of the list: its path, or empty.
    QString SelecionadoNaLista() const;
    /// "Selecione um arquivo." as an error.
    void AvisaSelecione();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    QLineEdit* m_edit = nullptr;
    QComboBox* m_tipos = nullptr;
    QTableView* m_lista = nullptr;
    QTreeView* m_arvore = nullptr;

private:
    void AplicaCores();
    void AtivaNaLista();
    void SelecaoDaLista();

    std::unique_ptr<Ui::TWKZDialogoArquivo> m_ui;
    QFileSystemModel* m_pastas = nullptr;
    QFileSystemModel* m_arquivos = nullptr;
    TFiltroTiposArquivo* m_filtro = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
    QString m_pasta;
};

} // namespace zorv
