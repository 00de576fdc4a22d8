#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace zorv::paginas {

// What the wizards' pages are made of.

/// A wrapping label in the pages' text colour.
QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome = QString());
/// A page of the wizard's stack, named, on the pages' grey.
QFrame* pagina(const QString& nome);
/// A page with the bold title "IMPORTANTE" (`LbImportante`) over a notice (`LbCertificado`).
QFrame* paginaImportante(const QString& nome, const QString& aviso);

} // namespace zorv::paginas
