#pragma once

#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace zorv {

// What the import windows share.
namespace paginas_importacao {

/// The declarant page of both import wizards ("Panel4"): the heading
/// (`LAlteracaoDados`), the name (`DENome`), the year and the nature
/// (`CbTipoDeclar` on `PnNatureza`), over the wizard's own questions.
struct TPaginaDeclarante {
    QFrame* Pagina = nullptr;
    QLabel* LAlteracaoDados = nullptr;
    QLabel* LbNome = nullptr;
    QLineEdit* DENome = nullptr;
    QComboBox* CbAno = nullptr;
    QFrame* PnNatureza = nullptr;
    QComboBox* CbTipoDeclar = nullptr;
};

/// Whether the file page may be left: the name (trimmed) is of a file that
/// opens and has a line; the open routine asks its own retry question.
bool ArquivoLegivel(const QString& nome);
/// The main form, the owner of the import windows; null when absent.
QWidget* JanelaPrincipal();
/// Key "Diretorio" of section "Importacao": the folder of the file chosen in
/// the dialog, or the folder stored before when none was chosen.
void GravaDiretorio(const QString& escolhido);
/// The section of the import settings.
QString Secao();

} // namespace paginas_importacao
} // namespace zorv
