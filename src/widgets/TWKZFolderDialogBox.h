#pragma once

#include <memory>

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QSortFilterProxyModel;
class QTreeView;

namespace zorv {

namespace Ui {
class TWKZFolderDialogBox;
}

/// "Selecione uma Pasta": a tree of folders only, the chosen one shown
/// beside "Nome da Pasta:".
class TWKZFolderDialogBox : public QDialog {
    Q_OBJECT
public:
    explicit TWKZFolderDialogBox(const QString& inicial, QWidget* pai = nullptr);
    ~TWKZFolderDialogBox() override;

    /// True and `pasta` set when a folder was chosen with "Selecionar".
    static bool SelecionaPasta(const QString& inicial, QString& pasta);
    /// Folders never shown, by their upper-cased names.
    static bool Excluida(const QString& nome);

    QString Escolhida() const;

    QTreeView* Arvore = nullptr;
    QLabel* LbPasta = nullptr;

private:
    void Mostra(const QModelIndex& indice);

    std::unique_ptr<Ui::TWKZFolderDialogBox> m_ui;
    QFileSystemModel* m_sistema = nullptr;
    QSortFilterProxyModel* m_filtro = nullptr;
};

} // namespace zorv
