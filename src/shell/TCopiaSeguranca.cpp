/*
 * Carries out the backup the user asks for, of one declaration or of the whole database.
 * SetDeclaracao or SetBancoTodo sets the scope, PreparaArquivos checks and collects the files,
 * ValidaDestino turns the typed path into Destino, and Grava writes the archive under a temporary
 * name and renames it into place. GravaConfiguracoes stores the folder and name for a
 * whole-database backup. The steps share m_arquivos, m_causa, m_recusa and Destino; a failed
 * preparation leaves its cause in m_causa, and Grava then stops before writing.
 */
#include "shell/TCopiaSeguranca.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "model/TNiContribuinte.h"
#include "model/Util.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "platform/files/TTemporariosRegistrados.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TSelosBanco.h"
#include "persistence/TServicoBancos.h"
#include "shell/TConferenciaCopia.h"

namespace zorv {

namespace {

// The name used when a whole-database backup is given a folder but no file name.
const QString kArquivoBanco = QStringLiteral("CopSeg.cmp");

void erro(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

// Takes ZORV2013, then exactly 15 or 18 digits, then .FDB, in any letter case; 16 or 17 digits
// fail, and so does a name with a folder in front.
bool nomeDeclaracao(const QString& nome) {
    static const QRegularExpression kNome(QStringLiteral("^ZORV2013(\\d{15}|\\d{18})\\.FDB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return kNome.match(nome).hasMatch();
}

// The nearest folder of `pasta` that exists, so a volume is judged before
// anything is created on it.
QString existente(QString pasta) {
    // Climbs one parent at a time: for /media/x/a/b with only /media/x present it tries b, then a,
    // and returns /media/x. The path of a root is the root itself, so the comparison ends the loop
    // when even that is not a folder.
    while (!pasta.isEmpty() && !QFileInfo(pasta).isDir()) {
        const QString acima = QFileInfo(pasta).path();
        if (acima == pasta)
            break;
        pasta = acima;
    }
    return pasta;
}

// The temporary files an earlier run writing the same archive left when it
// was killed ("<archive>.tmp", the archive library's "<archive>.tmp.tmp.XXXXXX").
void removeSobras(const QString& destino) {
    const QFileInfo alvo(destino);
    // For CopSeg.cmp this matches CopSeg.cmp.tmp and CopSeg.cmp.tmp.tmp.aB3xY9 but not CopSeg.cmp
    // itself, since at least one .tmp is required. Without escape() the dot in the archive's name
    // would match any character.
    const QRegularExpression sobra(u'^' + QRegularExpression::escape(alvo.fileName()) +
                                   QStringLiteral("(\\.tmp)+(\\.[A-Za-z0-9]{6})?$"));
    const QFileInfoList arquivos =
        QDir(alvo.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : arquivos)
        if (!f.isSymLink() && sobra.match(f.fileName()).hasMatch())
            QFile::remove(f.absoluteFilePath());
}

} // namespace

TCopiaSeguranca::TCopiaSeguranca(ICompactador& compactador) : m_compactador(compactador) {
    LeConfiguracoes();
}

void TCopiaSeguranca::LeConfiguracoes() {
    const TArquivoIni ini = TArquivoIni::Programa();
    const QStringView secao = TArquivoIni::SecaoCopiaSeguranca;
    auto le = [&](QStringView chave) { return ini.LeTexto(secao, chave, TArquivoIni::Padrao(secao, chave)); };
    PastaPadrao = folders::withoutTrailingSeparator(le(TArquivoIni::ChaveDirCsDefault));
    PastaUltima = folders::withoutTrailingSeparator(le(TArquivoIni::ChaveDirCsUltimo));
    ArquivoPadrao = le(TArquivoIni::ChaveArqCsDefault);
    ArquivoUltimo = le(TArquivoIni::ChaveArqCsUltimo);
    // Only the name part of ArquivoPadrao is used, so a stored value that includes a folder still
    // lands in PastaPadrao.
    Destino = QDir(PastaPadrao).filePath(QFileInfo(ArquivoPadrao).fileName());
}

void TCopiaSeguranca::SetDeclaracao(const QString& niBase, const QString& ano) {
    m_niBase = niBase;
    m_ano = ano;
}

void TCopiaSeguranca::SetBancoTodo() {
    m_niBase.clear();
    m_ano.clear();
}

QString TCopiaSeguranca::BancoDeclaracao() const {
    if (!UmaDeclaracao())
        return QString();
    // m_niBase is held without its check digits, so they are calculated and put between it and the
    // year to form the file's key.
    return TServicoBancos::NomeArquivoChave(m_niBase + TNiContribuinte::CalculaDigitosNi(m_niBase) + m_ano);
}

QString TCopiaSeguranca::ArquivoDeclaracao() const {
    if (!UmaDeclaracao())
        return QString();
    // The archive takes the declaration file's name with its own extension.
    return QFileInfo(BancoDeclaracao()).completeBaseName() + QStringLiteral(".dbk");
}

// On success m_arquivos holds full paths and TamanhoTotal their rounded sizes; on failure the list
// is empty and m_causa says why. The order matters: the databases are closed first, the files are
// checked before anything is written to them, and a seal is renewed only after the write that
// would outdate it.
bool TCopiaSeguranca::PreparaArquivos() {
    TamanhoTotal = 0;
    m_arquivos.clear();
    m_causa.clear();
    m_recusa.reset();
    // No attachment may hold a file while it is copied.
    TServicoBancos::EmUso().FechaBancos();
    const QString dados = folders::dataFolder();
    const auto naoLido = [this, &dados](const QString& nome) {
        m_causa = QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir(dados).filePath(nome));
        m_arquivos.clear();
        return false;
    };
    // The destination may not be chosen yet, so the message is built without an earlier archive;
    // m_recusa is kept so that Grava can word it again with Destino.
    const auto recusado = [this](const TConferenciaCopia::Recusa& recusa) {
        m_recusa = recusa;
        m_causa = TConferenciaCopia::Mensagem(QStringLiteral("A cópia de segurança"), recusa, {});
        m_arquivos.clear();
        return false;
    };
    std::vector<TConferenciaCopia::Arquivo> arquivos;
    if (UmaDeclaracao()) {
        // A base of 9 digits is expected as type "1", any other length as "2". The entry holds a
        // bare name for now, and the loop further down replaces it with a full path.
        arquivos.emplace_back(
            BancoDeclaracao(),
            TEsperadoBanco::Declaracao(m_niBase.size() == 9 ? QStringLiteral("1") : QStringLiteral("2"),
                                       m_niBase, m_ano));
    } else {
        const QString catalogo = folders::findCaseInsensitive(dados, TServicoBancos::NomeCatalogo());
        if (catalogo.isEmpty()) {
            m_causa = QStringLiteral("O arquivo %1 não foi encontrado.").arg(TServicoBancos::NomeCatalogo());
            return false;
        }
        // Checked before this process reads its list, and vouched for as
        // the reading leaves it.
        TIdentidadeBanco idCatalogo;
        if (const auto recusa = TConferenciaCopia::Confere(catalogo, TEsperadoBanco::Catalogo(), &idCatalogo))
            return recusado(*recusa);
        arquivos.emplace_back(QFileInfo(catalogo).fileName(), TEsperadoBanco::Catalogo());
        try {
            const QList<TBancosCopia::Declaracao> declaracoes = TBancosCopia::ArquivosDoCatalogo(catalogo);
            for (const TBancosCopia::Declaracao& d : declaracoes) {
                // The name comes from a catalogue row and is later looked up in the data folder,
                // so one that does not fit the pattern ends the preparation.
                if (!nomeDeclaracao(d.arquivo)) {
                    m_causa =
                        QStringLiteral("O catálogo cita um arquivo de nome inválido: %1").arg(d.arquivo);
                    return false;
                }
                arquivos.emplace_back(d.arquivo, d.esperado);
            }
        } catch (const std::exception& e) {
            m_causa = QString::fromUtf8(e.what());
            return false;
        }
        if (idCatalogo.tipo == TIdentidadeBanco::Tipo::Catalogo)
            TSelosBanco::SelaComoEsta(catalogo, idCatalogo);
    }
    // Replaces each name with the path found in the data folder, which the check and the copy
    // need. The trial opening matters because Confere reports no refusal for a file it cannot
    // examine.
    for (auto& [nome, esperado] : arquivos) {
        const QString caminho = folders::findCaseInsensitive(dados, nome);
        if (caminho.isEmpty() || !QFile(caminho).open(QIODevice::ReadOnly))
            return naoLido(nome);
        nome = caminho;
    }
    // Before anything writes to them (the status copied into a declaration).
    TIdentidadeBanco idDeclaracao;
    // A single declaration is checked with its identity returned, since its seal is renewed below.
    // For the whole database the first entry is the catalogue, already checked above, so the check
    // starts at the second.
    const auto recusa =
        UmaDeclaracao()
            ? TConferenciaCopia::Confere(arquivos.front().first, arquivos.front().second, &idDeclaracao)
            : TConferenciaCopia::PrimeiraRecusa(
                  std::vector<TConferenciaCopia::Arquivo>(arquivos.begin() + 1, arquivos.end()));
    if (recusa)
        return recusado(*recusa);
    for (const auto& [caminho, esperado] : std::as_const(arquivos)) {
        const QString nome = QFileInfo(caminho).fileName();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return naoLido(nome);
        if (UmaDeclaracao()) {
            try {
                // Done only for a single declaration, whose archive does not include the
                // catalogue: its status has to travel inside its own file.
                TBancosCopia::GuardaSituacao(
                    folders::findCaseInsensitive(dados, TServicoBancos::NomeCatalogo()), caminho, m_niBase,
                    m_ano);
            } catch (const std::exception& e) {
                m_causa =
                    QStringLiteral("Não foi possível registrar a situação da declaração no arquivo %1 (%2). "
                                   "Verifique se o arquivo pode ser gravado e tente novamente.")
                        .arg(QDir(dados).filePath(nome), QString::fromUtf8(e.what()));
                m_arquivos.clear();
                return false;
            }
            // The status has just been written to the file, so it is sealed again under the
            // identity found before the write.
            if (idDeclaracao.tipo == TIdentidadeBanco::Tipo::Declaracao)
                TSelosBanco::SelaComoEsta(caminho, idDeclaracao);
        }
        // Rounds each size up to a multiple of 128: 1 byte counts as 128, 128 stays 128 and 129
        // becomes 256.
        TamanhoTotal += (arquivo.size() + 127) / 128 * 128;
        m_arquivos << caminho;
    }
    return true;
}

QString TCopiaSeguranca::Proposta() const {
    // If ArquivoUltimo is an absolute path, filePath returns it unchanged and PastaUltima is
    // ignored.
    return QDir(PastaUltima).filePath(UmaDeclaracao() ? ArquivoDeclaracao() : ArquivoUltimo);
}

// Unlike Proposta this ignores the last folder used: it offers the fixed backup folder, which it
// tries to create first.
QString TCopiaSeguranca::PropostaLocalizar() const {
    const QString pasta = folders::backupFolder();
    QDir().mkpath(pasta);
    return QDir(pasta).filePath(UmaDeclaracao() ? ArquivoDeclaracao() : QFileInfo(ArquivoPadrao).fileName());
}

QString TCopiaSeguranca::ComExtensao(const QString& nome) const {
    const QString extensao = UmaDeclaracao() ? QStringLiteral(".dbk") : QStringLiteral(".cmp");
    // Only the extension of the current scope counts: for the whole database COPIA.CMP stays as it
    // is, while copia.dbk becomes copia.dbk.cmp.
    if (nome.endsWith(extensao, Qt::CaseInsensitive))
        return nome;
    return nome + extensao;
}

// Recusado follows a message already shown to the user, and Cancelado means the user declined to
// overwrite. PastaPadrao changes as soon as the path is split; the other fields change only once
// the folder is known to exist, and they keep the new values even after Cancelado.
TCopiaSeguranca::Saida TCopiaSeguranca::ValidaDestino(const QString& texto) {
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty()) {
        erro(QStringLiteral("O nome completo do arquivo deverá ser especificado."));
        return Saida::Recusado;
    }
    if (!QDir::isAbsolutePath(digitado)) {
        erro(QStringLiteral("A unidade selecionada não existe."));
        return Saida::Recusado;
    }
    const QString limpo = QDir::cleanPath(QDir::fromNativeSeparators(digitado));
    // Looked for in the typed text because cleanPath drops a trailing separator. In a
    // whole-database backup /dados/copias/ gives that folder and CopSeg.cmp, while /dados/copias/a
    // gives the same folder and a.cmp.
    const bool semNome = digitado.endsWith(u'/') || digitado.endsWith(u'\\');
    const QString pasta = folders::withoutTrailingSeparator(semNome ? limpo : QFileInfo(limpo).path());
    QString nome = semNome ? QString() : QFileInfo(limpo).fileName();
    PastaPadrao = pasta;
    if (nome.isEmpty())
        nome = UmaDeclaracao() ? ArquivoDeclaracao() : kArquivoBanco;
    nome = ComExtensao(nome);

    const QStorageInfo volume(existente(pasta));
    if (!volume.isValid() || !volume.isReady()) {
        erro(QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") + pasta.toUpper());
        return Saida::Recusado;
    }
    // Tested before the folder is created, so that a read-only volume gets its own message and not
    // a creation error.
    if (volume.isReadOnly()) {
        erro(QStringLiteral("A declaração não pode ser gravada diretamente em CD, deverá ser gravada "
                            "primeiramente no disco rígido."));
        return Saida::Recusado;
    }
    if (QString mensagem; !CriaPastaUsuario(pasta, mensagem)) {
        erro(mensagem);
        return Saida::Recusado;
    }
    PastaUltima = pasta;
    ArquivoPadrao = nome;
    ArquivoUltimo = nome;
    Destino = QDir(pasta).filePath(nome);
    // The question appears only when the file exists, and any answer other than Sim counts as a
    // refusal.
    if (QFileInfo::exists(Destino) &&
        TErro::ExibeMensagem(QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?"),
                             TErro::Confirmacao, TErro::BotaoSim | TErro::BotaoNao, 0) != RespostaCaixa::Sim)
        return Saida::Cancelado;
    return Saida::Aceito;
}

// Returns 1 when the archive is in place, 2 when cancelled and 0 on failure with m_causa filled. A
// cause that is still set stops the call before anything is written, so PreparaArquivos, which
// clears it, has to run again after a failure.
int TCopiaSeguranca::Grava(const ICompactador::Progresso& progresso) {
    // The archive the target names, when there is one, is the copy that stays.
    if (m_recusa)
        m_causa = TConferenciaCopia::Mensagem(QStringLiteral("A cópia de segurança"), *m_recusa, Destino);
    if (!m_causa.isEmpty())
        return 0;
    if (m_arquivos.isEmpty()) {
        m_causa = QStringLiteral("Nenhum arquivo a gravar.");
        return 0;
    }
    // Closed again because a database may have been opened since the preparation.
    TServicoBancos::EmUso().FechaBancos();
    // The temporary name is in the destination's own folder, so the final step is a rename within
    // one folder and not a copy. std::rename is used there because QFile::rename refuses a target
    // that already exists.
    const QString temporario = Destino + QStringLiteral(".tmp");
    removeSobras(Destino);
    // Recorded before it is written: a kill leaves it to the next start.
    const TTemporariosRegistrados::Guarda registro(temporario);
    int resultado = 0;
    try {
        resultado = m_compactador.Comprime(m_arquivos, temporario, progresso);
        if (resultado == 0)
            m_causa = m_compactador.Causa();
    } catch (const std::exception& e) {
        resultado = 0;
        m_causa = QString::fromUtf8(e.what());
    } catch (...) {
        resultado = 0;
    }
    // Any result but 1 discards the temporary file and leaves the earlier archive alone. The
    // general text covers a failure without a cause, such as an exception not derived from
    // std::exception.
    if (resultado != 1) {
        QFile::remove(temporario);
        if (resultado != 2 && m_causa.isEmpty())
            m_causa = QStringLiteral("O caminho selecionado não é válido.");
        return resultado == 2 ? 2 : 0;
    }
    // One rename over the earlier archive: it stays whole until the new one is.
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(Destino).constData()) != 0) {
        m_causa = QStringLiteral("Não foi possível dar ao arquivo gravado o nome %1.").arg(Destino);
        QFile::remove(temporario);
        return 0;
    }
    return 1;
}

QString TCopiaSeguranca::TextoSucesso() const {
    return QStringLiteral(
               "Cópia de segurança efetuada com sucesso.\n\n\nA cópia de segurança foi gravada em:\n") +
           QDir::toNativeSeparators(Destino);
}

// A backup of one declaration stores nothing, so its folder and .dbk name do not become the
// proposal for the next whole-database backup.
void TCopiaSeguranca::GravaConfiguracoes() {
    if (UmaDeclaracao())
        return;
    TArquivoIni ini = TArquivoIni::Programa();
    const QStringView secao = TArquivoIni::SecaoCopiaSeguranca;
    ini.GravaTexto(secao, TArquivoIni::ChaveDirCsDefault, PastaPadrao);
    ini.GravaTexto(secao, u"dirCsUltimo", PastaUltima);
    ini.GravaTexto(secao, TArquivoIni::ChaveArqCsDefault, ArquivoPadrao);
    ini.GravaTexto(secao, TArquivoIni::ChaveArqCsUltimo, ArquivoUltimo);
    (void)ini.Salva();
    // The folder also goes to the user's configuration, where the automatic backup records its own
    // folder after a successful run.
    TConfiguracaoUsuario().SetDirCsDefault(PastaPadrao);
}

} // namespace zorv
