#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace zorv {

// What the import windows build their pages and their entries with.
namespace paginas_importacao {

/// An empty page under its objectName.
QFrame* NovaPagina(const QString& nome);
/// A word-wrapped label, named when `nome` is given.
QLabel* Rotulo(const QString& texto, QWidget* pai, const QString& nome = {});
/// The main form, the owner of the import windows; null when absent.
QWidget* JanelaPrincipal();
/// Key "Diretorio" of section "Importacao": the folder of the file chosen in
/// the dialog, or the folder stored before when none was chosen.
void GravaDiretorio(const QString& escolhido);
/// The section of the import settings.
QString Secao();

} // namespace paginas_importacao
} // namespace zorv
