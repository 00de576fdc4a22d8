#pragma once

#include <QString>

class QWidget;

namespace zorv::test {

/// Saves a picture of the window as <name>.png in the folder named by
/// $ZORV_SCREENSHOTS; does nothing when it is unset.
void salvaTela(QWidget* janela, const QString& nome);

} // namespace zorv::test
