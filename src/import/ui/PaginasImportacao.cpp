/*
 * Small helpers shared by the import windows: the check of the chosen file, the owner window and
 * the remembered folder.
 */
#include "import/ui/PaginasImportacao.h"

#include <QApplication>
#include <QWidget>

#include "model/TArquivoIni.h"
#include "model/TArquivoTexto.h"
#include "model/Util.h"

namespace zorv::paginas_importacao {

bool ArquivoLegivel(const QString& nome) {
    const QString caminho = nome.trimmed();
    if (caminho.isEmpty())
        return false;
    TArquivoTexto arquivo;
    QString linha;
    // An empty file opens but yields no line, so it is refused too.
    return AbreArquivoTexto(arquivo, caminho) && arquivo.LeLinha(linha);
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
    // With nothing chosen the stored folder is written back, or the program's folder when none was
    // stored.
    const QString pasta = escolhido.isEmpty()
                              ? ini.LeTexto(Secao(), QStringLiteral("Diretorio"), DiretorioPrograma())
                              : escolhido;
    ini.GravaTexto(Secao(), QStringLiteral("Diretorio"), pasta);
    (void)ini.Salva();
}

} // namespace zorv::paginas_importacao
