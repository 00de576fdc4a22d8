/*
 * Writes the catalogue and the declaration files it names into one fixed archive in the backup
 * folder. Executa closes the databases, checks the catalogue, reads its list through
 * ArquivosDaBase, renews the catalogue's seal, checks the declarations and only then gives the
 * paths to the archive object. A file that fails its check ends the run as Recusada with a message
 * from TConferenciaCopia, while a list that cannot be read or an archive that cannot be written
 * goes through Falha. Either way the text for the user is left in m_causa.
 */
#include "shell/TCopiaAutomatica.h"

#include <QDir>
#include <QFileInfo>

#include "model/Util.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TSelosBanco.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "shell/TAberturaDeclaracao.h"

namespace zorv {

QString TCopiaAutomatica::Pasta() {
    return folders::backupFolder();
}

QString TCopiaAutomatica::Arquivo() {
    return QDir(Pasta()).filePath(QStringLiteral("copsegauto.cmp"));
}

// The catalogue goes in first, and Executa relies on that when it erases the first entry. When
// this returns false the list may be partly filled, so only causa is of use.
bool TCopiaAutomatica::ArquivosDaBase(std::vector<TConferenciaCopia::Arquivo>& arquivos, QString& causa) {
    arquivos.clear();
    const QString dados = folders::dataFolder();
    const QString catalogo = folders::findCaseInsensitive(dados, TServicoBancos::NomeCatalogo());
    if (catalogo.isEmpty()) {
        causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(TServicoBancos::NomeCatalogo());
        return false;
    }
    arquivos.emplace_back(catalogo, TEsperadoBanco::Catalogo());
    // Our own attachment with its errors caught: a damaged catalogue must not
    // end the program while it closes.
    try {
        bool todos = true;
        TBancosCopia::ParaCadaArquivo(catalogo, [&](const TBancosCopia::Declaracao& d) {
            // A name the archive would not take as a member counts as not found, and so does the
            // catalogue's own name in any letter case, which keeps a row from adding the catalogue
            // a second time.
            const QString achado =
                compressao::TCompressao::NomeMembroAceito(d.arquivo) &&
                        d.arquivo.compare(TServicoBancos::NomeCatalogo(), Qt::CaseInsensitive) != 0
                    ? folders::findCaseInsensitive(dados, d.arquivo)
                    : QString();
            if (achado.isEmpty()) {
                causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(d.arquivo);
                todos = false;
                return false;
            }
            arquivos.emplace_back(achado, d.esperado);
            return true;
        });
        if (!todos)
            return false;
    } catch (const std::exception& e) {
        causa = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Returns Falhou so that callers can return its result directly. An empty oQueFazer selects the
// advice on disk space and rights, and an empty causa is shown as "não informada".
TCopiaAutomatica::Resultado TCopiaAutomatica::Falha(const QString& causa, const QString& oQueFazer) {
    const QFileInfo anterior(Arquivo());
    const QString mantida =
        anterior.isFile()
            ? QStringLiteral(" A cópia de segurança anterior, %1, gravada em %2, foi mantida como estava.")
                  .arg(QDir::toNativeSeparators(anterior.absoluteFilePath()),
                       anterior.lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")))
            : QString();
    const QString fazer =
        !oQueFazer.isEmpty()
            ? oQueFazer
            : QStringLiteral(
                  "Verifique se há espaço livre e permissão de gravação na pasta de cópias %1 e na "
                  "pasta de dados %2 e feche o programa novamente, ou grave uma cópia pela opção "
                  "\"Cópia de segurança\" em outra pasta.")
                  .arg(QDir::toNativeSeparators(Pasta()), QDir::toNativeSeparators(folders::dataFolder()));
    m_causa = QStringLiteral("A cópia de segurança automática falhou.%1 %2 Causa: %3")
                  .arg(mantida, fazer, causa.isEmpty() ? QStringLiteral("não informada") : causa);
    return Resultado::Falhou;
}

TCopiaAutomatica::Resultado TCopiaAutomatica::Executa(const compressao::Progresso& progresso) {
    m_causa.clear();
    // Must come before the checks, which require that no attachment of this process holds the
    // files.
    TServicoBancos::EmUso().FechaBancos();
    if (!CriaPastaUsuario(Pasta(), m_causa))
        return Resultado::Falhou;
    const QString catalogo =
        folders::findCaseInsensitive(folders::dataFolder(), TServicoBancos::NomeCatalogo());
    // The catalogue passes its check before this process reads its list.
    std::optional<TIdentidadeBanco> idCatalogo;
    // A missing catalogue is not refused here: ArquivosDaBase looks for it again and supplies the
    // cause.
    if (!catalogo.isEmpty()) {
        TIdentidadeBanco id;
        if (const auto recusa = TConferenciaCopia::Confere(catalogo, TEsperadoBanco::Catalogo(), &id)) {
            m_causa = TConferenciaCopia::Mensagem(QStringLiteral("A cópia de segurança automática"), *recusa,
                                                  Arquivo());
            return Resultado::Recusada;
        }
        // A catalogue that could not be examined also gets this far, with id as it was
        // constructed; hence the test of tipo before the seal.
        idCatalogo = id;
    }
    std::vector<TConferenciaCopia::Arquivo> arquivos;
    QString causa;
    if (!ArquivosDaBase(arquivos, causa))
        return Falha(causa,
                     QStringLiteral("Um arquivo que o catálogo cita não pôde ser lido: restaure a última "
                                    "cópia de segurança ou importe a declaração novamente."));
    // Reading the list wrote to the catalogue: vouched for as it is now.
    if (idCatalogo && idCatalogo->tipo == TIdentidadeBanco::Tipo::Catalogo)
        TSelosBanco::SelaComoEsta(catalogo, *idCatalogo);
    // Checked already.
    arquivos.erase(arquivos.begin());
    // A catalogue that names no declaration leaves nothing worth archiving, so this returns before
    // the earlier archive is touched.
    if (arquivos.empty())
        return Resultado::Vazia;
    if (const auto recusa = TConferenciaCopia::PrimeiraRecusa(arquivos)) {
        m_causa = TConferenciaCopia::Mensagem(QStringLiteral("A cópia de segurança automática"), *recusa,
                                              Arquivo());
        return Resultado::Recusada;
    }
    // Added on its own because its entry was erased from the list above.
    if (!m_compressao.AdicionaArquivo(catalogo))
        return Falha(m_compressao.Causa());
    for (const auto& [arquivo, esperado] : std::as_const(arquivos))
        if (!m_compressao.AdicionaArquivo(arquivo))
            return Falha(m_compressao.Causa());
    switch (m_compressao.Comprimir(Arquivo(), progresso)) {
    case compressao::Concluido:
        TConfiguracaoUsuario().SetDirCsDefault(QDir::toNativeSeparators(Pasta()));
        return Resultado::Gravada;
    // m_causa was cleared at the start and stays empty here, so a cancelled backup has no message.
    case compressao::Cancelado:
        return Resultado::Cancelada;
    case compressao::Falhou:
        break;
    }
    return Falha(m_compressao.Causa());
}

} // namespace zorv
