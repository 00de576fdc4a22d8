/*
 * Restores a backup over the program's databases, either the whole data folder or a single
 * declaration. Expande unpacks the archive into the staging folder and checks each file there, and
 * Substitui then moves the accepted files into the data folder, so a refused archive leaves the
 * current data in place. Substitui relies on what a successful Expande left behind: the staged
 * files and, for a whole restore, the list of declarations read from the staged catalogue.
 * Failures pass through Falha, which keeps the cause and empties the staging folder, while
 * ResultadoDescompressao tells TextoErro which stage was reached.
 */
#include "shell/TRestauracaoCopia.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/TArquivoIni.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TNiContribuinte.h"
#include "model/Util.h"
#include "model/TZorv.h"
#include "model/CabecalhoDeclaracao.h"
#include "persistence/FalhaBanco.h"
#include "persistence/TBancoRestaurado.h"
#include "persistence/TBancosCopia.h"
#include "persistence/TCatalogoPendente.h"
#include "persistence/TColecao.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TSubstituicaoDados.h"
#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Folders.h"
#include "platform/files/TConfiguracaoUsuario.h"
#include "platform/hooks/UiHooks.h"
#include "persistence/TPortaArquivos.h"

namespace zorv {

namespace {

// The year a staged file or a catalogue must have: VerificaCatalogo refuses any other, and confere
// uses it to choose the message.
constexpr int kAno = 2013;

const QString kNaoEhCopia =
    QStringLiteral("O arquivo informado não é uma cópia de segurança do banco de dados.");

void erro(const QString& texto) {
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotaoOk, 0);
}

// The database files of the data folder a whole-data restore replaces (never the template).
bool nomeBanco(const QString& nome) {
    return TSubstituicaoDados::NomeBanco(nome);
}

// The catalogue also passes nomeBanco, so it is excluded here, ignoring case. Otherwise an archive
// holding just a catalogue could pass for a one-declaration backup.
bool nomeDeclaracao(const QString& nome) {
    return nomeBanco(nome) && nome.compare(TServicoBancos::NomeCatalogo(), Qt::CaseInsensitive) != 0;
}

// std::rename rather than QFile::rename, which refuses an existing target and may fall back to
// copying. Instala needs one rename that replaces the declaration, and reads errno after a
// failure.
bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// A TErro already carries text for the user and is shown as it is; any other exception is put into
// words by ExplicaFalha as a failed restore.
QString mensagemDe(const std::exception& e) {
    if (const auto* t = dynamic_cast<const TErro*>(&e))
        return t->Message();
    return ExplicaFalha(e, TOperacaoBanco::Restauracao);
}

// Removes the files directly in the folder, hidden ones included, but neither subfolders nor the
// folder itself. Failed removals are ignored, so a later rmdir succeeds only if the folder really
// became empty.
void removeArquivos(const QString& pasta) {
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : arquivos)
        QFile::remove(f.absoluteFilePath());
}

} // namespace

bool TRestauracaoCopia::Passos::Move(const QString& de, const QString& para) {
    return renomeia(de, para);
}

// Opens the catalogue at its final place, the last check before SubstituiBanco gives up the old
// files. Exceptions become `causa` here, because the caller has to undo its moves and must not be
// left by a throw.
bool TRestauracaoCopia::Passos::VerificaCatalogo(const QString& caminho, QString& causa) {
    try {
        TBancoRestaurado banco(caminho);
        if (banco.Ano() != kAno) {
            causa = QStringLiteral("O catálogo restaurado não é deste ano. Informe uma cópia de segurança "
                                   "gravada por este programa.");
            return false;
        }
        // The count itself is dropped: the call is made so that a catalogue whose rows cannot be
        // read fails here, while the old one can still come back.
        banco.Quantidade();
        return true;
    } catch (const std::exception& e) {
        causa = mensagemDe(e);
        return false;
    }
}

// Null arguments select the defaults: the member m_passosPadrao for the file steps and the service
// in use for the databases. A Passos given by the caller is kept as a pointer, so it must outlive
// this object.
TRestauracaoCopia::TRestauracaoCopia(ICompactador& compactador, Passos* passos, TServicoBancos* bancos)
    : m_compactador(compactador), m_bancos(bancos ? *bancos : TServicoBancos::EmUso()),
      m_passos(passos ? passos : &m_passosPadrao) {
    PastaDados = folders::withoutTrailingSeparator(folders::dataFolder());
    PastaTemporaria = folders::withoutTrailingSeparator(folders::tempFolder());
    LeConfiguracoes();
}

void TRestauracaoCopia::LeConfiguracoes() {
    const TArquivoIni ini = TArquivoIni::Programa();
    const QStringView secao = TArquivoIni::SecaoCopiaSeguranca;
    PastaPadrao =
        folders::withoutTrailingSeparator(ini.LeTexto(secao, TArquivoIni::ChaveDirCsDefault, QString()));
    // The settings file keeps only what the backup wizard chose; the automatic
    // backup records its folder in the user's settings.
    if (PastaPadrao.isEmpty())
        PastaPadrao = folders::withoutTrailingSeparator(
            QDir::fromNativeSeparators(TConfiguracaoUsuario().DirCsDefault()));
    PastaUltima =
        folders::withoutTrailingSeparator(ini.LeTexto(secao, TArquivoIni::ChaveDirCsUltimo, QString()));
    ArquivoPadrao = ini.LeTexto(secao, TArquivoIni::ChaveArqCsDefault, QString());
    ArquivoUltimo = ini.LeTexto(secao, TArquivoIni::ChaveArqCsUltimo, QString());
}

// Gives the text for the file field. The last backup is proposed when the field is blank, already
// names a "dbk" file, or one declaration is being restored; any other typed text is kept.
QString TRestauracaoCopia::Proposta(const QString& atual) {
    QString texto = atual;
    const bool propoe = m_umaDeclaracao || texto.trimmed().isEmpty() || texto.contains(QStringLiteral("dbk"));
    if (propoe && !PastaUltima.isEmpty() && QFileInfo(PastaUltima).isDir()) {
        // Origem gets the full path in both modes, but for one declaration the field shows only
        // the folder. The separator at its end matters: PastaProcura takes the path up to the last
        // separator, so without it the search would start in the parent folder.
        Origem = QDir(PastaUltima).filePath(QFileInfo(ArquivoUltimo).fileName());
        texto = m_umaDeclaracao ? QDir::toNativeSeparators(PastaUltima) + QDir::separator()
                                : QDir::toNativeSeparators(Origem);
    }
    // With no usable default folder the field is left blank, even if the last folder was just
    // proposed.
    if (!QFileInfo(PastaPadrao).isDir()) {
        PastaPadrao.clear();
        texto.clear();
    }
    return texto;
}

// Chooses where the file dialog starts: the folder of the typed path, then the default folder,
// then CopSeg under the program folder, then the program folder itself. Each candidate before the
// last is used only if it exists.
QString TRestauracaoCopia::PastaProcura(const QString& texto) const {
    const QString digitado = texto.trimmed();
    if (!digitado.isEmpty()) {
        const QString pasta = QFileInfo(QDir::fromNativeSeparators(digitado)).path();
        if (QFileInfo(pasta).isDir())
            return pasta;
    }
    if (!PastaPadrao.isEmpty() && QFileInfo(PastaPadrao).isDir())
        return PastaPadrao;
    // Looked up, not made: folders::backupFolder() would create it.
    const QString programa = folders::programFolder();
    const QString copias = folders::findCaseInsensitive(programa, QStringLiteral("CopSeg"));
    return !copias.isEmpty() && QFileInfo(copias).isDir() ? copias : programa;
}

// On success sets both Origem and PastaPadrao, so the chosen folder becomes the default for the
// next search; on failure neither changes. A blank field returns false without a message.
bool TRestauracaoCopia::ValidaOrigem(const QString& texto) {
    PastaInexistente = false;
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty())
        return false;
    const QFileInfo info(QDir::fromNativeSeparators(digitado));
    // A folder or a name that does not exist is asked for again before its folder is looked at.
    if (!info.exists() || info.isDir()) {
        erro(QStringLiteral("Informe o arquivo para restauração de cópia de segurança."));
        return false;
    }
    const QString pasta = folders::withoutTrailingSeparator(info.path());
    // The file is known to exist by now, so what this mainly stops is a relative path, which would
    // depend on the process's current folder. PastaInexistente lets the caller tell this refusal
    // from the others.
    if (!info.isAbsolute() || !QFileInfo(pasta).isDir()) {
        PastaInexistente = true;
        erro(TErro::TextoMensagem(Msg::DiretorioNaoExiste));
        return false;
    }
    PastaPadrao = pasta;
    Origem = QDir(pasta).filePath(info.fileName());
    // Which declaration a one-declaration archive holds is read from its
    // contents once expanded, never guessed from its name.
    return true;
}

QString TRestauracaoCopia::TextoSobrescrita(const QString& inPfPj, const QString& nrPfPj, const QString& nome,
                                            const QString& ano) {
    const bool pessoa = inPfPj == u'1';
    // The header keeps the number without its check digits, so they are computed and appended
    // before FormataNi, which edits the string in place.
    QString ni = nrPfPj + TNiContribuinte::CalculaDigitosNi(nrPfPj);
    TNiContribuinte::FormataNi(ni);
    return QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?\n\n") +
           (pessoa ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + ni + u'\n' +
           (pessoa ? QStringLiteral("Nome: ") : QStringLiteral("Nome empresarial: ")) + nome + u'\n' +
           QStringLiteral("Ano-calendário: ") + ano;
}

bool TRestauracaoCopia::ConfirmaSobrescrita(const QString& texto) {
    return uiHooks().showMessage(texto, QStringLiteral("Restaurar"),
                                 UiHooks::IconQuestion | UiHooks::ButtonsYesNo) == UiHooks::ResultYes;
}

void TRestauracaoCopia::EsvaziaTemporaria() const {
    removeArquivos(PastaTemporaria);
}

// Always returns false, so a caller can store the cause, clear the staging folder and leave in one
// statement. Staged files are gone afterwards: another attempt has to start again at Expande.
bool TRestauracaoCopia::Falha(const QString& causa) {
    Causa = causa;
    EsvaziaTemporaria();
    return false;
}

// Unpacks Origem and decides whether its contents may replace anything; the data folder is only
// read here. For one declaration the user is also asked about overwriting, while for a whole
// restore the two counts are filled in for TextoConfirmacao. The results of an earlier run are
// reset first so that none of them can describe this one.
bool TRestauracaoCopia::Expande(const ICompactador::Progresso& progresso) {
    Causa.clear();
    Mensagem.clear();
    m_textoErro.clear();
    m_declaracoesNovas.clear();
    QuantidadeNova = 0;
    QuantidadeAtual = 0;
    ResultadoDescompressao = 0;
    if (QString mensagem; !CriaPastaUsuario(PastaTemporaria, mensagem))
        return Falha(mensagem);
    // Leftovers must go before unpacking: everything found in this folder afterwards is taken as
    // part of the backup, and one stray file would make the archive refused or add a second
    // declaration.
    EsvaziaTemporaria();
    m_bancos.FechaBancos();
    int resultado = 0;
    try {
        resultado = m_compactador.Expande(Origem, PastaTemporaria, progresso);
    } catch (...) {
        resultado = 0;
    }
    // Only 1 means success. An exception from the compactor was turned into 0 above, so both kinds
    // of failure end here with the cause the compactor reports.
    if (resultado != 1)
        return Falha(m_compactador.Causa());
    // From here on a failure is no longer one of decompression, and TextoErro words it as a failed
    // restore.
    ResultadoDescompressao = 1;

    // Every staged file must be a database of this program: whole, of this
    // year and what its place needs, checked before this process attaches
    // to it (the engine may crash on a damaged one, and attaching writes).
    const QFileInfoList staged =
        QDir(PastaTemporaria).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList nomes;
    // One file with a foreign name refuses the whole archive; it is not skipped.
    for (const QFileInfo& f : staged) {
        if (!nomeBanco(f.fileName()))
            return Falha(
                QStringLiteral("O arquivo %1 não é um banco de dados do programa. Informe outra cópia de "
                               "segurança.")
                    .arg(f.fileName()));
        nomes << f.fileName();
    }
    // Checks one staged file against what its place expects and, if refused, picks the most
    // telling message: wrong year first, then the deviation found, and damage only when neither
    // explains it. AnoBanco is set before the verdict, so it also holds the year of a refused
    // file.
    const auto confere = [this](const QString& caminho, const TEsperadoBanco& esperado) {
        const QString nome = QFileInfo(caminho).fileName();
        const TVereditoArquivo v = TPortaArquivos::ConfereArquivo(caminho, esperado);
        AnoBanco = int(v.identidade.ano);
        if (v.aceito)
            return true;
        if (v.identidade.temVersao && v.identidade.ano != kAno)
            return Falha(
                QStringLiteral("O arquivo %1 da cópia não é deste ano. Informe uma cópia de segurança "
                               "gravada por este programa.")
                    .arg(nome));
        if (!v.desvio.isEmpty())
            return Falha(
                QStringLiteral("O arquivo %1 da cópia não pode ser restaurado: %2. Informe outra cópia "
                               "de segurança.")
                    .arg(nome, v.desvio));
        // The engine's reason is English: kept only as a detail.
        return Falha(QStringLiteral("O arquivo %1 da cópia está danificado ou não é um banco de dados do "
                                    "programa. Informe outra cópia de segurança. (%2)")
                         .arg(nome, v.causa));
    };

    if (m_umaDeclaracao) {
        if (nomes.size() != 1 || !nomeDeclaracao(nomes.first()))
            return Falha(QStringLiteral("A cópia não contém uma declaração. Informe a cópia de "
                                        "segurança de uma declaração."));
        // The question names the declarant the archive holds, read from its
        // header; only a file of that declaration is ever replaced.
        const QString real = nomes.first();
        const QString caminho = QDir(PastaTemporaria).filePath(real);
        // What is expected comes from the file's own name, since no catalogue row describes it in
        // this mode. LeDeclarante then compares that name with the header.
        if (!confere(caminho, TEsperadoBanco::DoNomeArquivo(real)))
            return false;
        QString inPfPj, nrPfPj, nome, ano;
        if (!LeDeclarante(caminho, inPfPj, nrPfPj, nome, ano))
            return false;
        // The question is asked only if the data folder already has a file of this name in any
        // spelling; a new declaration goes through without one.
        if (!folders::findCaseInsensitive(PastaDados, real).isEmpty() &&
            !ConfirmaSobrescrita(TextoSobrescrita(inPfPj, nrPfPj, nome, ano))) {
            // -1 marks a stop that is not an error, so TextoErro answers with the cancelled text.
            // It is set before Falha, which leaves this code alone.
            ResultadoDescompressao = -1;
            Mensagem = QStringLiteral("A declaração que já consta no banco foi mantida.");
            return Falha(Mensagem);
        }
        return true;
    }

    const QString catalogo = folders::findCaseInsensitive(PastaTemporaria, TServicoBancos::NomeCatalogo());
    if (catalogo.isEmpty()) {
        m_textoErro = kNaoEhCopia;
        return Falha(kNaoEhCopia);
    }
    if (!confere(catalogo, TEsperadoBanco::Catalogo()))
        return false;
    QList<TBancosCopia::Declaracao> declaracoes;
    try {
        declaracoes = TBancosCopia::ArquivosDoCatalogo(catalogo);
    } catch (const std::exception& e) {
        return Falha(QStringLiteral("Não foi possível ler a lista de declarações da cópia de segurança. ") +
                     mensagemDe(e));
    }
    // The staged catalogue decides what is restored. Each file it names must be present and match
    // its row, or the whole backup is refused; a staged database it does not name is not added to
    // the list and so never reaches the data folder.
    for (const TBancosCopia::Declaracao& d : std::as_const(declaracoes)) {
        // The name comes from a row of the backup, so it must have the form of a declaration's
        // name before it is looked up. A row naming the catalogue itself counts as missing.
        const QString achado =
            nomeDeclaracao(d.arquivo) ? folders::findCaseInsensitive(PastaTemporaria, d.arquivo) : QString();
        if (achado.isEmpty())
            return Falha(QStringLiteral("A cópia não contém o arquivo %1, que o seu catálogo cita: ela está "
                                        "incompleta. Informe outra cópia de segurança.")
                             .arg(d.arquivo));
        if (!confere(achado, d.esperado))
            return false;
        m_declaracoesNovas << d.arquivo;
    }
    QuantidadeNova = int(m_declaracoesNovas.size());

    QuantidadeAtual = 0;
    const QString atual = folders::findCaseInsensitive(PastaDados, TServicoBancos::NomeCatalogo());
    // The current count only serves the confirmation text, so a missing or unreadable catalogue
    // gives 0 and does not stop the restore. A damaged catalogue may be the very reason for
    // restoring.
    if (!m_bancos.FalhaCatalogo() && !atual.isEmpty()) {
        try {
            TBancoRestaurado banco(atual);
            QuantidadeAtual = qMax(0, banco.Quantidade());
        } catch (const std::exception&) {
            QuantidadeAtual = 0;
        }
    }
    return true;
}

// Reads the declarant from the staged header for the overwrite question. The output values are
// filled before the name is checked, so they mean something only when this returns true.
bool TRestauracaoCopia::LeDeclarante(const QString& arquivo, QString& inPfPj, QString& nrPfPj, QString& nome,
                                     QString& ano) {
    const QString arquivoNome = QFileInfo(arquivo).fileName();
    try {
        TBancoRestaurado banco(arquivo);
        const auto q = banco.LeCabecalho();
        if (q->Vazio())
            return Falha(QStringLiteral("A declaração da cópia não tem cabeçalho. Informe outra cópia de "
                                        "segurança."));
        inPfPj = q->Texto("IN_PF_PJ");
        nrPfPj = q->Texto("NR_PF_PJ");
        nome = q->Texto("NM_NM_EMPR");
        ano = q->Texto("AN_RETENCA");
    } catch (const std::exception& e) {
        return Falha(mensagemDe(e));
    }
    // The file's name must be the one its own header gives.
    const QString esperado =
        TServicoBancos::NomeArquivoDeclaracao(nrPfPj + TNiContribuinte::CalculaDigitosNi(nrPfPj), ano);
    // An empty expected name means the header gives no usable one, and is refused like a mismatch.
    // Without this check a renamed file could replace another declarant's declaration.
    if (esperado.isEmpty() || esperado.compare(arquivoNome, Qt::CaseInsensitive) != 0)
        return Falha(QStringLiteral("O nome do arquivo %1 não corresponde à declaração que ele "
                                    "contém. Informe outra cópia de segurança.")
                         .arg(arquivoNome));
    return true;
}

bool TRestauracaoCopia::SoBancoTodo() const {
    return m_bancos.FalhaCatalogo();
}

// Call only after Expande returned true. The databases are closed first because their files are
// about to be renamed. The staging folder is removed after a success; Expande creates it again
// when needed.
bool TRestauracaoCopia::Substitui() {
    m_bancos.FechaBancos();
    const bool ok = m_umaDeclaracao ? SubstituiDeclaracao() : SubstituiBanco();
    if (ok) {
        EsvaziaTemporaria();
        QDir().rmdir(PastaTemporaria);
    }
    return ok;
}

// Swaps the whole set of databases: the old files go to a folder inside the data folder, the new
// ones come in, and the old are deleted only once the new catalogue has been opened. Until then
// any failure moves everything back. The folder lies inside the data folder so that the moves stay
// on one volume and are plain renames.
bool TRestauracaoCopia::SubstituiBanco() {
    QTemporaryDir anterior(
        QDir(PastaDados).filePath(TSubstituicaoDados::PrefixoAnterior() + QStringLiteral("XXXXXX")));
    if (!anterior.isValid())
        return Falha(QStringLiteral("Não foi possível criar a pasta de segurança na pasta de dados."));
    // The folder will hold the only copy of the old databases, so the QTemporaryDir destructor
    // must not delete it on some early exit. It is removed by hand, after success or after
    // undoing.
    anterior.setAutoRemove(false);
    const QString pastaAnterior = anterior.path();

    struct Movimento {
        QString de, para;
    };
    std::vector<Movimento> feitos;
    // Puts the data folder back as it was. Each failure path below calls it before Falha, because
    // Falha empties the staging folder to which the new files return.
    auto desfaz = [&]() {
        // First: a crash while undoing must not take the old catalogue coming
        // back for the new one.
        TSubstituicaoDados::DesmarcaEntradaCatalogo(pastaAnterior);
        // Last move first. If old A went out and new A came in, new A returns to staging before
        // old A takes its name back; in the other order old A would overwrite new A and then be
        // carried off to staging itself.
        for (auto it = feitos.rbegin(); it != feitos.rend(); ++it)
            renomeia(it->para, it->de);
        removeArquivos(pastaAnterior);
        QDir().rmdir(pastaAnterior);
        duraveis::sincroniza(PastaDados, true);
    };
    // Only moves that succeeded are recorded, so undoing never touches a file that stayed where it
    // was.
    auto move = [&](const QString& de, const QString& para) {
        if (!m_passos->Move(de, para))
            return false;
        feitos.push_back({de, para});
        return true;
    };
    // A crash at any point is finished or undone by the next start from the
    // marks (TSubstituicaoDados).
    QString causa;
    // Every database leaves, including declarations the new catalogue does not name; otherwise
    // they would stay behind as files no row refers to.
    const QFileInfoList atuais = QDir(PastaDados).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : atuais) {
        if (!nomeBanco(f.fileName()))
            continue;
        if (!move(f.absoluteFilePath(), QDir(pastaAnterior).filePath(f.fileName()))) {
            desfaz();
            return Falha(QStringLiteral("Não foi possível mover o arquivo %1.").arg(f.fileName()));
        }
    }
    // The folder is synced before the mark is written, so the mark cannot reach the disk ahead of
    // the moves it vouches for.
    if (duraveis::sincroniza(PastaDados, true) != 0 ||
        !TSubstituicaoDados::MarcaSaida(pastaAnterior, causa)) {
        desfaz();
        return Falha(causa.isEmpty() ? QStringLiteral("Não foi possível gravar a pasta de dados.") : causa);
    }
    // The catalogue last: the declarations it names are there before it is.
    QStringList entram = m_declaracoesNovas;
    entram << TServicoBancos::NomeCatalogo();
    for (const QString& nome : std::as_const(entram)) {
        const QString origem = folders::findCaseInsensitive(PastaTemporaria, nome);
        // The contents are flushed before the rename, or a crash could leave the new name on a
        // file whose data never reached the disk. A file no longer in staging is reported as
        // ENOENT through the same message.
        const int erro = origem.isEmpty() ? ENOENT : duraveis::sincroniza(origem, false);
        if (erro != 0) {
            desfaz();
            return Falha(QStringLiteral("Não foi possível restaurar o arquivo %1: %2.")
                             .arg(nome, duraveis::causaDoErro(erro)));
        }
        // The declarations it names are in: the catalogue found in the data
        // folder from here on is the new one.
        if (nome == TServicoBancos::NomeCatalogo() &&
            (duraveis::sincroniza(PastaDados, true) != 0 ||
             !TSubstituicaoDados::MarcaEntradaCatalogo(pastaAnterior, causa))) {
            desfaz();
            return Falha(causa.isEmpty() ? QStringLiteral("Não foi possível gravar a pasta de dados.")
                                         : causa);
        }
        if (!move(origem, QDir(PastaDados).filePath(nome))) {
            desfaz();
            return Falha(QStringLiteral("Não foi possível restaurar o arquivo %1.").arg(nome));
        }
    }
    if (duraveis::sincroniza(PastaDados, true) != 0) {
        desfaz();
        return Falha(QStringLiteral("Não foi possível gravar a pasta de dados %1.").arg(PastaDados));
    }
    // The finished mark is written only after the catalogue opened in place. Up to that point the
    // old files still exist and can come back; after it they are no longer needed.
    if (!m_passos->VerificaCatalogo(QDir(PastaDados).filePath(TServicoBancos::NomeCatalogo()), causa) ||
        !TSubstituicaoDados::MarcaConcluida(pastaAnterior, causa)) {
        desfaz();
        return Falha(causa);
    }
    removeArquivos(pastaAnterior);
    QDir().rmdir(pastaAnterior);
    return true;
}

// Rebuilds the catalogue row from the staged header, then hands file and row to Instala. The
// header is read and compared with the file name again here, independently of what Expande found.
bool TRestauracaoCopia::SubstituiDeclaracao() {
    const QFileInfoList staged = QDir(PastaTemporaria).entryInfoList(QDir::Files);
    if (staged.size() != 1)
        return Falha(QStringLiteral("A cópia não contém uma declaração. Informe a cópia de "
                                    "segurança de uma declaração."));
    const QString arquivo = staged.first().absoluteFilePath();
    const QString nome = staged.first().fileName();
    try {
        // Declared before zorv, which keeps a raw pointer to it: locals are destroyed in reverse
        // order, so the list outlives zorv even when an exception leaves this block.
        auto erros = std::make_unique<TErros>(false);
        TZorv zorv;
        zorv.SetErros(erros.get());
        QString inPfPj, nrPfPj, ano;
        qint64 situacao = 0;
        {
            // This inner scope ends the query and the connection to the staged file before Instala
            // renames it.
            TBancoRestaurado banco(arquivo);
            const auto q = banco.LeCabecalho();
            if (q->Vazio())
                return Falha(QStringLiteral("A declaração da cópia não tem cabeçalho. Informe outra cópia de "
                                            "segurança."));
            auto texto = [&q](const char* campo) { return q->Texto(campo); };
            auto inteiro = [&q](const char* campo) { return q->InteiroOuZero(campo); };
            inPfPj = texto("IN_PF_PJ");
            nrPfPj = texto("NR_PF_PJ");
            ano = texto("AN_RETENCA");
            // The file's name must be the one its own header gives.
            const QString esperado = TServicoBancos::NomeArquivoDeclaracao(
                nrPfPj + TNiContribuinte::CalculaDigitosNi(nrPfPj), ano);
            if (esperado.isEmpty() || esperado.compare(nome, Qt::CaseInsensitive) != 0)
                return Falha(QStringLiteral("O nome do arquivo %1 não corresponde à declaração que ele "
                                            "contém. Informe outra cópia de segurança.")
                                 .arg(nome));
            // Kind 2 is a company, as in TextoSobrescrita, where 1 stands for a person. A
            // conflicting declaration already in the catalogue ends the restore with code -1 and
            // its own Mensagem, as a stop and not as an error.
            if (inPfPj == u'2') {
                TColecaoZorv colecao(m_bancos);
                if (colecao.ExisteEstabelecimentoOutraNatureza(nrPfPj, ano)) {
                    QString cnpj = nrPfPj + TNiContribuinte::CalculaDigitosNi(nrPfPj);
                    TNiContribuinte::FormataNi(cnpj);
                    Mensagem = TErro::FormataMensagem(Msg::JaExisteDeclaracaoCnpjNaBase, cnpj + u';' + ano);
                    ResultadoDescompressao = -1;
                    return Falha(Mensagem);
                }
            }
            zorv.SetAnoCalendarioRegistrandoErro(ano);
            // The backup copied the catalogue's status into the header row.
            situacao = inteiro("IN_STATUS");
            const QString tipo = texto("IN_RETIFIC");
            zorv.SetTipoRegistrandoErro(tipo.isEmpty() ? QStringLiteral("O") : tipo);
            // A special situation that zorv refuses is passed over, so that one field does not
            // block the restore. Only TErro is caught here; other exceptions reach the outer
            // handler.
            try {
                zorv.SetSituacaoEspecial(quint8(texto("IN_ENCERRA").toInt()));
            } catch (const TErro&) {
            }
            zorv.SetQuantidadeVolumes(qint32(inteiro("NR_DISQUETES")));
            zorv.SetNumeroEstabelecimentos(qint32(inteiro("NR_ESTABES")));
            // The receipt a rectifying declaration rectifies, and its kind,
            // go back to the catalogue with it.
            zorv.GetNrRecibo().CarregaTexto(texto("NR_RECIBO"));
            if (!q->Nulo("IN_GERACAO"))
                zorv.SetCodigoNaturezaRegistrandoErro(quint8(inteiro("IN_GERACAO")));
            q->CarregaDeclarante(zorv);
            const TNatureza* n =
                q->Nulo("IN_NATUREZADECLAR")
                    ? nullptr
                    : zorv.GetNaturezas().BuscaPorCodigo(quint8(q->Inteiro("IN_NATUREZADECLAR")));
            // A null nature and a code the list does not know both fall back to code 8.
            zorv.SetNaturezaRegistrandoErro(n ? n : zorv.GetNaturezas().BuscaPorCodigo(8));
            // These flags are 1 only for exactly 1; null, read as zero, and any other number give
            // 0. The text flags below work the same way with "S".
            zorv.SetAdministradoraFundos(inteiro("IN_ADM_FC") == 1 ? 1 : 0);
            zorv.SetDepositarioJudicial(inteiro("IN_ADVOGADO") == 1 ? 1 : 0);
            zorv.SetPlanoSaude(inteiro("IN_PLANOSAUDE") == 1 ? 1 : 0);
            zorv.SetServicoNotarial(inteiro("IN_SERVICONOTARIAL") == 1 ? 1 : 0);
            zorv.SetCopa(inteiro("IN_COPA") == 1 ? 1 : 0);
            zorv.Remessa = texto("IN_REMESSA") == u'S' ? 1 : 0;
            zorv.SetSocioOstensivo(texto("IN_OSTENSIVO") == u'S' ? 1 : 0);
            zorv.LucrosDividendos = texto("IN_LUCDIV") == u'S';
            zorv.PagamentoTitularMicroempresa = texto("IN_PAGTITMIC") == u'S';
            if (!q->Nulo("DATA_EVENTO"))
                zorv.SetDataEvento(q->Data("DATA_EVENTO").toString(QStringLiteral("dd/MM/yyyy")));
            zorv.TipoEvento = qint16(inteiro("TIPO_EVENTO"));
            zorv.SetDataGera(q->Nulo("DATA_GERA") ? QDateTime() : q->DataHora("DATA_GERA"));
            const QString respPf = texto("RESP_PF");
            TResponsavel& r = zorv.GetResponsavel();
            // The contacts are read only when the header names a responsible person; otherwise
            // zorv keeps its own initial ones.
            if (!respPf.isEmpty()) {
                cabecalho::CarregaContatos(r, texto);
            }
        }
        // An earlier file of another spelling keeps its name: one rename replaces it.
        const QString existente = folders::findCaseInsensitive(PastaDados, nome);
        // On a file system that tells upper from lower case, writing under the new spelling would
        // leave two files for one declaration.
        const QString destino = existente.isEmpty() ? QDir(PastaDados).filePath(nome) : existente;
        // Set before the row is built from zorv, and taken from the destination, so that the row
        // carries the spelling the file will really have.
        zorv.Arquivo = QFileInfo(destino).fileName();
        TCatalogoPendente::Parametros linha;
        {
            TColecaoZorv colecao(m_bancos);
            linha = colecao.LinhaDoCatalogo(zorv);
        }
        // Substitui had closed the databases, but the collection objects above worked through the
        // service again, so they are closed once more before the rename.
        m_bancos.FechaBancos();
        zorv.SetErros(nullptr);
        return Instala(arquivo, destino, linha, int(situacao));
    } catch (const std::exception& e) {
        return Falha(dynamic_cast<const TErro*>(&e)
                         ? mensagemDe(e)
                         : QStringLiteral("Não foi possível ler a declaração da cópia de segurança. ") +
                               mensagemDe(e));
    }
}

bool TRestauracaoCopia::Instala(const QString& arquivo, const QString& destino,
                                const TCatalogoPendente::Parametros& linha, int situacao) {
    // The import's crash protocol: the file goes in under the working copy's
    // name, the row waits on disk, one rename replaces the declaration, and
    // the row is written after it. A crash before the rename leaves the old
    // declaration and its row; after it, the next start writes the row.
    const QString nome = QFileInfo(destino).fileName();
    const QString copia = TCatalogoPendente::CopiaPara(destino);
    const QString pendente = TCatalogoPendente::CaminhoPara(destino);
    // Valid only before the second Move: it deletes the pending row and the working copy and tells
    // the user the old declaration was kept. After that Move the pending row must survive, so the
    // later failures do not use it.
    const auto naoRestaurado = [&](const QString& causa) {
        QFile::remove(pendente);
        QFile::remove(copia);
        return Falha(QStringLiteral("Não foi possível restaurar o arquivo %1: %2. A declaração anterior "
                                    "foi mantida; verifique o espaço e as permissões da pasta %3 e tente "
                                    "novamente.")
                         .arg(nome, causa, QDir::toNativeSeparators(PastaDados)));
    };
    if (const int erro = duraveis::sincroniza(arquivo, false); erro != 0)
        return naoRestaurado(duraveis::causaDoErro(erro));
    // A Move may fail without setting errno, so the steps clear it beforehand and 0 is reported as
    // EIO. Without the clearing, an old error would be shown as the cause.
    const auto erroDoMovimento = [] { return duraveis::causaDoErro(errno != 0 ? errno : EIO); };
    QFile::remove(copia);
    errno = 0;
    if (!m_passos->Move(arquivo, copia))
        return naoRestaurado(erroDoMovimento());
    if (const int erro = duraveis::sincroniza(PastaDados, true); erro != 0)
        return naoRestaurado(duraveis::causaDoErro(erro));
    QString causa;
    // The row must be on disk before the rename below. Otherwise a crash just after it would leave
    // the new declaration with the old row and nothing to correct it from.
    if (!TCatalogoPendente::Grava(pendente, linha, &causa, situacao))
        return naoRestaurado(causa);
    errno = 0;
    if (!m_passos->Move(copia, destino))
        return naoRestaurado(erroDoMovimento());
    // Replaced: from here the row is written now or at the next start.
    if (const int erro = duraveis::sincroniza(PastaDados, true); erro != 0)
        qWarning("%s", qPrintable(duraveis::causaDoErro(erro)));
    try {
        m_bancos.AplicaNoCatalogo(linha, situacao);
    } catch (const std::exception& e) {
        // The pending file is deliberately left in place on this path: it is what lets the next
        // start finish the job. The method still returns false although the declaration itself was
        // replaced.
        return Falha(
            QStringLiteral("A declaração foi restaurada no arquivo %1, mas a lista de declarações não "
                           "pôde ser atualizada (%2). Feche e abra o programa para concluir a "
                           "restauração.")
                .arg(nome, mensagemDe(e)));
    }
    // Removed only once the catalogue has the row; until then it is the only record of what is
    // still to be written.
    QFile::remove(pendente);
    return true;
}

// Looks for the most specific reason first: the backup file no longer exists, then a text set by
// Expande, then the stage reached. The detailed reason is kept apart, in Causa.
QString TRestauracaoCopia::TextoErro() const {
    if (!Origem.isEmpty() && !QFileInfo::exists(Origem))
        return QStringLiteral("Cópia de segurança não localizada, verifique o diretório e o nome informados");
    if (!m_textoErro.isEmpty())
        return m_textoErro;
    switch (ResultadoDescompressao) {
    case 0:
        return QStringLiteral("Houve um erro na descompressão do arquivo de cópia de segurança.");
    case 1:
        return QStringLiteral("Houve um erro na restauração de cópia de segurança.");
    default:
        return QStringLiteral("Restauração da cópia de segurança cancelada.");
    }
}

QString TRestauracaoCopia::TextoConfirmacao(int atual, int nova) {
    auto sufixo = [](int n) {
        // Zero takes the singular as well, giving "zero declaração".
        return n < 2 ? QStringLiteral(" declaração") : QStringLiteral(" declarações");
    };
    return QStringLiteral("A base de dados atual contém ") + PorExtenso(atual) + sufixo(atual) + u'.' +
           u'\n' +
           QStringLiteral(
               "Ao restaurar a cópia de segurança haverá a substituição por outra base contendo ") +
           PorExtenso(nova) + sufixo(nova) + u'.' + QStringLiteral("\n\n") +
           QStringLiteral("Caso não deseje efetuar o procedimento clique em cancelar.");
}

// Spells a number in the feminine, to agree with "declaração", as a thousands group and a units
// group: 1234 splits into 1 and 234 and gives "uma Mil e duzentas e trinta e quatro".
QString TRestauracaoCopia::PorExtenso(int valor) {
    static const char16_t* const unidades[] = {u"",      u"uma",  u"duas", u"três", u"quatro",
                                               u"cinco", u"seis", u"sete", u"oito", u"nove"};
    static const char16_t* const dezenasDez[] = {u"",         u"onze",    u"doze",      u"treze",
                                                 u"quatorze", u"quinze",  u"dezesseis", u"dezessete",
                                                 u"dezoito",  u"dezenove"};
    static const char16_t* const dezenas[] = {u"",          u"dez",      u"vinte",   u"trinta",  u"quarenta",
                                              u"cinquenta", u"sessenta", u"setenta", u"oitenta", u"noventa"};
    static const char16_t* const centenas[] = {
        u"",           u"cento",      u"duzentas",   u"trezentas",  u"quatrocentas",
        u"quinhentas", u"seiscentas", u"setecentas", u"oitocentas", u"novecentas"};
    if (valor == 0)
        return QStringLiteral("zero");
    // Each group may have three digits at most and no sign, since its digits index tables of ten
    // entries.
    if (valor < 0 || valor > 999999)
        valor = 9999;
    auto grupo = [&](int n) {
        const int h = n / 100, d = n / 10 % 10, u = n % 10;
        QString H, D, U;
        // 11 to 19 are single words, so the whole word goes into U and D stays empty: 115 gives
        // "cento e quinze". Ten itself has u == 0 and comes from dezenas as "dez".
        if (d == 1 && u != 0) {
            U = QString::fromUtf16(dezenasDez[u]);
        } else {
            D = QString::fromUtf16(dezenas[d]);
            U = QString::fromUtf16(unidades[u]);
        }
        // Exactly 100 is "Cem", while 101 to 199 use "cento", as in "cento e uma" for 101.
        if (h == 1 && D.isEmpty() && U.isEmpty())
            H = QStringLiteral("Cem");
        else
            H = QString::fromUtf16(centenas[h]);
        QString t = H;
        if (!H.isEmpty() && (!D.isEmpty() || !U.isEmpty()))
            t += QStringLiteral(" e ");
        t += D;
        if (!D.isEmpty() && !U.isEmpty())
            t += QStringLiteral(" e ");
        return QString(t + U);
    };
    const QString milhares = grupo(valor / 1000);
    // Empty for a round thousand, because grupo(0) finds only empty entries: 2000 gives "duas Mil"
    // with no " e " after it.
    const QString unidadesTexto = grupo(valor % 1000);
    QString r;
    if (!milhares.isEmpty())
        r = milhares + QStringLiteral(" Mil");
    // A round thousand ends at "Mil".
    if (!milhares.isEmpty() && !unidadesTexto.isEmpty())
        r += QStringLiteral(" e ");
    return r + unidadesTexto;
}

} // namespace zorv
