#pragma once

#include <QPushButton>
#include <QString>
#include <QStyledItemDelegate>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace zorv::paginascopia {

// Helpers of the backup and restore wizards' pages and the repair window.

/// A Windows colour reference ($BBGGRR) as a style-sheet colour.
QString cor(quint32 bbggrr);
/// A wrapping label.
QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome = QString());
/// Page `n` ("Panel<n>") in the wizard's style, with its layout.
QFrame* pagina(int n, QVBoxLayout*& layout, const QString& estilo);

/// The wizard window's name, caption, size and grey background.
void preparaJanela(QWidget* janela, const QString& nome, const QString& titulo);

/// Page `n` holding one named label and nothing else.
QFrame* paginaDeRotulo(int n, const QString& estilo, const QString& nome, QLabel*& rotulo);

/// Page `n` with a caption over a gauge.
struct PaginaMedidor {
    QFrame* pagina;
    QLabel* rotulo;
    QProgressBar* medidor;
};
PaginaMedidor paginaDeMedidor(int n, const QString& estilo, const QString& texto, const QString& nomeRotulo,
                              const QString& nomeMedidor);

/// Page `n` asking for the archive's full name ("EdArquivo" and its "..." button).
struct PaginaArquivo {
    QFrame* pagina;
    QLineEdit* arquivo;
    QPushButton* localizar;
};
PaginaArquivo paginaDeArquivo(int n, const QString& estilo);

/// The two options, the whole data (checked) or one declaration, added to `layout`.
void opcoes(QVBoxLayout* layout, QWidget* pai, const QString& textoBanco, const QString& textoDeclaracao,
            QRadioButton*& banco, QRadioButton*& declaracao);

/// Draws the declaration list's current row in bold black; `realce` keeps the
/// selection's background under it, otherwise the row keeps its own colour.
QStyledItemDelegate* delegadoLinhaAtual(QTableView* grade, bool realce);

/// Sends the wizard's Cancel button to `cancelar`, which stops the long work first.
template <class Janela> void religaCancelar(Janela* janela, void (Janela::*cancelar)()) {
    if (auto* botao = janela->template findChild<QPushButton*>(QStringLiteral("SpeedBtnCancel"))) {
        botao->disconnect(janela);
        QObject::connect(botao, &QPushButton::clicked, janela, cancelar);
    }
}

} // namespace zorv::paginascopia
