#include "shell/TCopiaAutomatica.h"

#include <QDir>

#include "model/Util.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "shell/TConferenciaCopia.h"

namespace zorv {

QString TCopiaAutomatica::Pasta() {
    return folders::backupFolder();
}

QString TCopiaAutomatica::Arquivo() {
    return QDir(Pasta()).filePath(QStringLiteral("copsegauto.cmp"));
}

bool TCopiaAutomatica::ArquivosDaBase(QStringList& arquivos, QString& causa) {
    arquivos.clear();
    const QString dados = folders::dataFolder();
    const QString catalogo = folders::findCaseInsensitive(dados, TServicoBancos::NomeCatalogo());
    if (catalogo.isEmpty()) {
        causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(TServicoBancos::NomeCatalogo());
        return false;
    }
    arquivos << catalogo;
    // Our own attachment with its errors caught: a damaged catalogue must not
    // end the program while it closes.
    try {
        bool todos = true;
        TBancosCopia::ParaCadaArquivo(catalogo, [&](const QString& nome) {
            const QString achado =
                compressao::TCompressao::NomeMembroAceito(nome) &&
                        nome.compare(TServicoBancos::NomeCatalogo(), Qt::CaseInsensitive) != 0
                    ? folders::findCaseInsensitive(dados, nome)
                    : QString();
            if (achado.isEmpty()) {
                causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(nome);
                todos = false;
                return false;
            }
            arquivos << achado;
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

TCopiaAutomatica::Resultado TCopiaAutomatica::Executa(const compressao::Progresso& progresso) {
    m_causa.clear();
    TServicoBancos::EmUso().FechaBancos();
    if (!CriaPastaUsuario(Pasta(), m_causa))
        return Resultado::Falhou;
    QStringList arquivos;
    if (!ArquivosDaBase(arquivos, m_causa))
        return Resultado::Falhou;
    if (arquivos.size() == 1)
        return Resultado::Vazia;
    if (const auto recusa = TConferenciaCopia::PrimeiraRecusa(arquivos)) {
        m_causa = TConferenciaCopia::Mensagem(QStringLiteral("A cópia de segurança automática"), *recusa,
                                              Arquivo());
        return Resultado::Recusada;
    }
    for (const QString& arquivo : std::as_const(arquivos))
        if (!m_compressao.AdicionaArquivo(arquivo)) {
            m_causa = m_compressao.Causa();
            return Resultado::Falhou;
        }
    switch (m_compressao.Comprimir(Arquivo(), progresso)) {
    case compressao::Concluido:
        TConfiguracaoUsuario().SetDirCsDefault(QDir::toNativeSeparators(Pasta()));
        return Resultado::Gravada;
    case compressao::Cancelado:
        return Resultado::Cancelada;
    case compressao::Falhou:
        break;
    }
    m_causa = m_compressao.Causa();
    return Resultado::Falhou;
}

} // namespace zorv
