#include "widgets/PaginasAssistente.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/CoresWindows.h"

namespace zorv::paginas {

QLabel* rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CorWindows(0x525252));
    l->setPalette(p);
    return l;
}

QFrame* pagina(const QString& nome) {
    auto* p = new QFrame;
    p->setObjectName(nome);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, CorWindows(0xF2F2F2));
    p->setPalette(pal);
    return p;
}

QFrame* paginaImportante(const QString& nome, const QString& aviso) {
    QFrame* p = pagina(nome);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(24, 20, 24, 12);
    QLabel* titulo = rotulo(QStringLiteral("IMPORTANTE"), p, QStringLiteral("LbImportante"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(rotulo(aviso, p, QStringLiteral("LbCertificado")));
    l->addStretch(1);
    return p;
}

} // namespace zorv::paginas
