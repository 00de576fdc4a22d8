/*
 * Asks the desktop about folders and hands it documents and web addresses. A name becomes a URL,
 * either kept as an address or resolved under the program folder, and goes out through the openUrl
 * hook. Named web addresses come from an ini file compiled into the program.
 */
#include "model/UtilAmbiente.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStorageInfo>

#include "model/Util.h"
#include "platform/hooks/UiHooks.h"

// Resources of a static library must be registered by hand, outside any namespace.
static void registraRecursosEnderecos() {
    Q_INIT_RESOURCE(enderecos);
}

namespace zorv {

bool UnidadeDisponivel(const QString& unidade) {
    if (unidade.trimmed().isEmpty())
        return false;
    // A plain file or a missing path stops at isDir, so the volume is asked only about a folder
    // that exists.
    const QFileInfo pasta(unidade);
    if (!pasta.isDir())
        return false;
    const QStorageInfo volume(pasta.absoluteFilePath());
    return volume.isValid() && volume.isReady();
}

bool UnidadeDisquete(QChar /*letra*/) {
    return false;
}

QUrl UrlDocumento(const QString& nome) {
    // Two letters at least before the colon: "C:" is a drive, not a scheme.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (esquema.match(nome).hasMatch())
        return QUrl(nome);
    const QString caminho = QDir::isAbsolutePath(nome) ? nome : QDir(DiretorioPrograma()).filePath(nome);
    return QUrl::fromLocalFile(QDir::cleanPath(caminho));
}

void ExecutaDocumento(const QString& nome) {
    if (nome.trimmed().isEmpty())
        return;
    uiHooks().openUrl(UrlDocumento(nome));
}

QString EnderecoInternet(const QString& nome) {
    // Filled once, at the first call, and kept for the life of the program. The resource must be
    // registered before QSettings opens the ":/" path, or the file would not be found and the
    // table would stay empty.
    static const QHash<QString, QString> enderecos = [] {
        registraRecursosEnderecos();
        QSettings ini(QStringLiteral(":/enderecos/Enderecos.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Enderecos"));
        QHash<QString, QString> lidos;
        for (const QString& chave : ini.childKeys())
            lidos.insert(chave, ini.value(chave).toString().trimmed());
        return lidos;
    }();
    return enderecos.value(nome);
}

QString EnderecoSitioInternet() {
    return EnderecoInternet(QStringLiteral("SitioInternet"));
}

bool AbreSitioInternet(bool abrir) {
    // A name absent from the table gives an empty address, which is not a valid URL, so the answer
    // is false and the hook is not called.
    const QUrl sitio(EnderecoSitioInternet(), QUrl::StrictMode);
    const bool navegador = sitio.isValid() && (sitio.scheme() == u"https" || sitio.scheme() == u"http");
    if (!navegador || !abrir)
        return navegador;
    BusyGuard espera;
    return uiHooks().openUrl(sitio);
}

} // namespace zorv
