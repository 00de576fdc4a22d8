/*
 * Marks closed windows with a dynamic property; a window never marked yields an invalid variant,
 * which reads as false.
 */
#include "widgets/JanelaAberta.h"

#include <QVariant>

namespace zorv {

namespace {
constexpr char kEncerrada[] = "zorvJanelaEncerrada";
}

void EncerraJanela(QWidget& janela) {
    janela.setProperty(kEncerrada, true);
}

bool JanelaEncerrada(const QWidget& janela) {
    return janela.property(kEncerrada).toBool();
}

} // namespace zorv
