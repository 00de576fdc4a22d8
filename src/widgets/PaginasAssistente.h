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
/// A page laid out in a form, given the look `pagina` and `rotulo` give: the
/// pages' grey behind it, and its own labels (not those of a frame it hosts)
/// in the pages' text colour.
void estiliza(QWidget* pagina);
/// The label shows the authority's site as a link that opens it.
void mostraSitio(QLabel* rotulo);

} // namespace zorv::paginas
