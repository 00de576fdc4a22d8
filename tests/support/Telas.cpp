#include "support/Telas.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace zorv::test {

void salvaTela(QWidget* janela, const QString& nome) {
    const QString pasta = qEnvironmentVariable("ZORV_SCREENSHOTS");
    if (pasta.isEmpty() || !janela)
        return;
    QDir().mkpath(pasta);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace zorv::test
