/*
 * Looks for backup archives in the user's backup folder and tells the user what it found. Verifica
 * takes the folder from the settings file, hands it to the static Texto and shows the notice that
 * comes back. Texto does the search and the wording without touching settings or dialogs, and an
 * empty string is its signal that there is nothing to show.
 */
#include "shell/TAvisoCopiaSeguranca.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/TErro.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "platform/text/Formats.h"

namespace zorv {

namespace {

QString dataHora(const QDateTime& momento) {
    return formats::formatDate(momento.date()) + u' ' + formats::formatTimeSeconds(momento.time());
}

} // namespace

TAvisoCopiaSeguranca::TAvisoCopiaSeguranca(const QString& configuracao) : m_configuracao(configuracao) {}

bool TAvisoCopiaSeguranca::Verifica() {
    const QString texto = Texto(TConfiguracaoUsuario(m_configuracao).DirCsDefault());
    if (texto.isEmpty())
        return false;
    TErro::ExibeMensagem(texto, TErro::Informacao, TErro::BotaoOk, 0);
    return true;
}

QString TAvisoCopiaSeguranca::Texto(const QString& pasta) {
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return {};
    // Static, so the pattern is built once. It is anchored at the end: "A.CMP" matches,
    // "a.cmp.txt" does not.
    static const QRegularExpression kArquivo(QStringLiteral("\\.cmp$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Hidden and System bring in files the listing would otherwise skip; the case-blind name order
    // becomes the order of the notice.
    const QFileInfoList arquivos =
        QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    QString lista;
    int quantos = 0;
    for (const QFileInfo& arquivo : arquivos) {
        if (!kArquivo.match(arquivo.fileName()).hasMatch())
            continue;
        lista += QStringLiteral("  - ") + arquivo.fileName() + QStringLiteral(" de ") +
                 dataHora(arquivo.lastModified()) + u'\r';
        ++quantos;
    }
    if (quantos == 0)
        return {};
    // The singular text puts one line break before the list, the plural text two.
    if (quantos == 1)
        return QStringLiteral("Um arquivo de cópia de segurança foi encontrado no diretório ") + pasta +
               QStringLiteral(":\r") + lista +
               QStringLiteral(
                   "\rSe desejar restaurá-lo utilize a opção Ferramentas/Cópia de segurança/Restaurar.");
    return QStringLiteral("Os seguintes arquivos de cópia de segurança foram encontrados no diretório ") +
           pasta + QStringLiteral(":\r\r") + lista +
           QStringLiteral("\rSe desejar restaurar algum arquivo utilize a opção Ferramentas/Cópia de "
                          "segurança/Restaurar.");
}

} // namespace zorv
