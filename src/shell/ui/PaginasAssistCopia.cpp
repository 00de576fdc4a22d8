#include "shell/ui/PaginasAssistCopia.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/ui/CoresWindows.h"

namespace zorv::paginascopia {

QString cor(quint32 bbggrr) {
    return CorWindows(bbggrr).name();
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setWordWrap(true);
    return l;
}

QFrame* pagina(int n, QVBoxLayout*& layout, const QString& estilo) {
    auto* p = new QFrame;
    p->setObjectName(QStringLiteral("Panel%1").arg(n));
    p->setProperty("pagina", true);
    p->setStyleSheet(estilo);
    layout = new QVBoxLayout(p);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(10);
    return p;
}

} // namespace zorv::paginascopia
