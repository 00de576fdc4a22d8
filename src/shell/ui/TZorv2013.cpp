#include "shell/ui/TZorv2013.h"

namespace zorv {

TZorv2013::TZorv2013(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Zorv2013"));
    setWindowTitle(captionSemDeclaracao());
    resize(1024, 700);
}

QString TZorv2013::captionSemDeclaracao() { return QStringLiteral("Zorv 2013 - Versão 1.3"); }

void TZorv2013::AbrirDialogoInicial() {}

} // namespace zorv
