#include "import/ui/PaginasImportacao.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include "model/TArquivoIni.h"
#include "model/Util.h"

namespace zorv::paginas_importacao {

QFrame* NovaPagina(const QString& nome) {
    auto* p = new QFrame;
    p->setObjectName(nome);
    return p;
}

QLabel* Rotulo(const QString& texto, QWidget* pai, const QString& nome) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

QWidget* JanelaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"Zorv2013")
            return w;
    return nullptr;
}

QString Secao() {
    return QStringLiteral("Importacao");
}

void GravaDiretorio(const QString& escolhido) {
    TArquivoIni ini = TArquivoIni::Programa();
    const QString pasta = escolhido.isEmpty()
                              ? ini.LeTexto(Secao(), QStringLiteral("Diretorio"), DiretorioPrograma())
                              : escolhido;
    ini.GravaTexto(Secao(), QStringLiteral("Diretorio"), pasta);
    (void)ini.Salva();
}

} // namespace zorv::paginas_importacao
