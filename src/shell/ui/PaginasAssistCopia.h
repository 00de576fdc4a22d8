#pragma once

#include <QString>

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace zorv::paginascopia {

// Helpers of the backup and restore wizards' pages.

/// A Windows colour reference ($BBGGRR) as a style-sheet colour.
QString cor(quint32 bbggrr);
/// A wrapping label.
QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome = QString());
/// Page `n` ("Panel<n>") in the wizard's style, with its layout.
QFrame* pagina(int n, QVBoxLayout*& layout, const QString& estilo);

} // namespace zorv::paginascopia
