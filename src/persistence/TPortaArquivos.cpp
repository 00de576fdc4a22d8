/*
 * Decides whether a database file may be attached for writing, and words the refusal when it may
 * not. A path is first looked at without the engine. The result then leads either to the stored
 * seal of those bytes or to a validation of a temporary copy, and both ways end in one comparison
 * of what the file is with what its place expects. ConfereDeclaracao puts the stricter rules and
 * the user's messages of a declaration on top of ConfereArquivo. The only state shared between
 * calls is the replaceable check function and the counter that names the copies.
 */
#include "persistence/TPortaArquivos.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "model/TCnpj.h"
#include "model/TCpf.h"
#include "model/Util.h"
#include "persistence/TExameArquivoBanco.h"
#include "persistence/TPassosReparoProcesso.h"
#include "persistence/TSelosBanco.h"
#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// Held inside a function so that it exists before its first use, whatever the order in which
// static objects are built. It starts empty, which Confere reads as the check in a child process.
TPortaArquivos::Conferencia& conferencia() {
    static TPortaArquivos::Conferencia c;
    return c;
}

// The number (formatted) and year a declaration file's name gives.
std::pair<QString, QString> declaracaoDoNome(const QString& caminho) {
    // Cuts the eight characters of "ZORV2013" and takes the last four as the year:
    // ZORV2013123456789012013.FDB leaves 123456789012013, that is 12345678901 and 2013. The name
    // is not validated here, since the result only serves messages.
    const QString base = QFileInfo(caminho).completeBaseName().mid(8);
    QString ni = base.left(base.size() - 4);
    // The length tells the two kinds of number apart, 11 digits or 14; a text of another length
    // goes into the message as it stands.
    if (ni.size() == 11)
        TCpf::FormataCpf(ni);
    else if (ni.size() == 14)
        TCnpj::FormataCnpj(ni);
    return {ni, base.right(4)};
}

} // namespace

// Hands back the function it replaces, so that the caller can put it in place again afterwards.
TPortaArquivos::Conferencia TPortaArquivos::SetConferencia(Conferencia nova) {
    Conferencia anterior = std::move(conferencia());
    conferencia() = std::move(nova);
    return anterior;
}

TParecerArquivo TPortaArquivos::Confere(const QString& caminho) {
    const Conferencia& confere = conferencia();
    return confere ? confere(caminho) : ConfereEmProcessoFilho(caminho);
}
TParecerArquivo TPortaArquivos::ConfereEmProcessoFilho(const QString& caminho) {
    // On a copy: attaching writes to a file, and a damaged one stays as it
    // is for the repair. Named as the repair's working files, so that the
    // next start removes one this process left.
    static int s_conferencia = 0;
    const QDir pasta(folders::tempFolder());
    // A folder that cannot be made is told as a lack of permission. The verdict is "not whole"
    // although the file itself was never looked at, so callers must read `falha` before speaking
    // of damage.
    if (QString causa; !folders::makeFolder(pasta.path(), &causa))
        return {false, TFalhaBanco::SemPermissao, TextoPastaProgramaNaoCriada(pasta.path(), causa), {}};
    // The process number keeps two running programs apart and the counter keeps two checks of one
    // process apart: the third check of X.FDB in process 4321 works on X.4321.3.FDB.
    const QString copia = pasta.filePath(QStringLiteral("%1.%2.%3.FDB")
                                             .arg(QFileInfo(caminho).completeBaseName())
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(++s_conferencia));
    // Clears what an earlier process with the same number may have left under this name.
    QFile::remove(copia);
    // Set before the copy starts, so that a partial copy is removed too. It also precedes
    // `passos`, which is therefore destroyed first, and the copy is deleted only after that.
    const auto apaga = qScopeGuard([&copia] { QFile::remove(copia); });
    QString causa;
    if (!duraveis::copia(caminho, copia, causa)) {
        // The check could not be made: the folder's room or rights, not the file.
        const TFalhaBanco falha = causa.contains(QStringLiteral("espaço livre")) ? TFalhaBanco::DiscoCheio
                                  : causa.contains(QStringLiteral("permissão")) ||
                                          causa.contains(QStringLiteral("só admite leitura"))
                                      ? TFalhaBanco::SemPermissao
                                      : TFalhaBanco::ErroDisco;
        return {false,
                falha,
                QStringLiteral("não foi possível copiar o arquivo para verificá-lo: %1").arg(causa),
                {}};
    }
    TPassosReparoProcesso passos;
    try {
        return {true, TFalhaBanco::Outra, {}, passos.Examina(copia)};
    } catch (const FalhaGraveReparo&) {
        // A crash or a stall of the engine while reading the copy is taken as damage of the file.
        // Handlers are tried in order, so this one stands before the general one.
        return {false,
                TFalhaBanco::Danificado,
                QStringLiteral(
                    "o banco de dados terminou de forma anormal ou deixou de avançar ao ler o arquivo"),
                {}};
    } catch (const std::exception& e) {
        // The engine speaks of the copy, whose name means nothing to the user: the original path
        // takes its place, and the text is brought to a single line for the message.
        const QString motor = QString::fromUtf8(e.what())
                                  .replace(copia, QDir::toNativeSeparators(caminho))
                                  .replace(u'\n', u' ')
                                  .simplified();
        const TFalhaBanco falha = ClassificaFalha(motor);
        // What the engine could not read whole, or found errors in, is damage.
        return {false,
                falha == TFalhaBanco::Outra ? TFalhaBanco::Danificado : falha,
                motor.isEmpty() ? QStringLiteral("a validação do banco de dados encontrou erros no arquivo")
                                : motor,
                {}};
    }
}

// A seal that matches gives the identity at once; otherwise the engine's opinion gives it. Either
// way `identificado` has the last word, so a sealed file is still refused when it is not the one
// its place expects.
TVereditoArquivo TPortaArquivos::ConfereArquivo(const QString& caminho, const TExameArquivoBanco& exame,
                                                const TEsperadoBanco& esperado) {
    TVereditoArquivo v;
    // An empty deviation is the whole condition for acceptance, and only then is the
    // TArquivoConferido made. A refused file keeps its identity in the verdict, which
    // OQueFazerDesvio needs later.
    const auto identificado = [&v, &esperado, &caminho](const TIdentidadeBanco& id) {
        v.identidade = id;
        v.desvio = id.Desvio(esperado);
        v.aceito = v.desvio.isEmpty();
        if (v.aceito)
            v.arquivo = TArquivoConferido(caminho, id);
        if (!v.aceito) {
            // A file written by a later version is told apart from a wrong one, because the user's
            // remedy differs.
            v.falha = id.Posterior() ? TFalhaBanco::VersaoIncompativel : TFalhaBanco::NaoEBanco;
            v.causa = v.desvio;
        }
        return v;
    };
    const bool normal = exame.Resultado() == TExameArquivoBanco::Situacao::Normal;
    // Seals count only for a look that found nothing wrong; a suspect or read-only file goes to
    // the engine even if its bytes were once sealed.
    if (normal)
        if (const auto id = TSelosBanco::Identidade(caminho, exame.Tamanho(), exame.Resumo()))
            return identificado(*id);
    v.pelaConferencia = true;
    const TParecerArquivo parecer = Confere(caminho);
    if (!parecer.integro) {
        v.falha = exame.Falha(parecer.falha);
        // When the look had its own complaint, both reasons are given, the engine's first and the
        // look's in parentheses.
        v.causa = normal ? parecer.causa : QStringLiteral("%1 (%2)").arg(parecer.causa, exame.Motivo());
        return v;
    }
    // What the engine read whole is vouched for as it is, whatever it is:
    // the same file in the same place is told at once the next time.
    if (normal)
        TSelosBanco::Sela(caminho, exame.Tamanho(), exame.Resumo(), parecer.identidade);
    return identificado(parecer.identidade);
}

// Read-only files go on to the check here, while ConfereDeclaracao refuses them before it. The
// absent and the unreadable end with the look's reason as the cause.
TVereditoArquivo TPortaArquivos::ConfereArquivo(const QString& caminho, const TEsperadoBanco& esperado) {
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
    TVereditoArquivo v;
    v.causa = exame.Motivo();
    switch (exame.Resultado()) {
    case TExameArquivoBanco::Situacao::Normal:
    case TExameArquivoBanco::Situacao::Suspeito:
    case TExameArquivoBanco::Situacao::SomenteLeitura:
        return ConfereArquivo(caminho, exame, esperado);
    case TExameArquivoBanco::Situacao::Ausente:
        v.falha = TFalhaBanco::NaoEncontrado;
        break;
    case TExameArquivoBanco::Situacao::Ilegivel:
        // Only an input/output error reported by the system points at the disk; every other reason
        // for not reading is told as a matter of permission.
        v.falha = exame.ErroSistema() == EIO ? TFalhaBanco::ErroDisco : TFalhaBanco::SemPermissao;
        break;
    }
    return v;
}

QString TPortaArquivos::OQueFazerDesvio(const TVereditoArquivo& veredito) {
    if (veredito.identidade.Posterior())
        return QStringLiteral("Use a versão do programa que gravou o arquivo, ou restaure uma cópia de "
                              "segurança gravada por esta versão.");
    return QStringLiteral("Restaure a última cópia de segurança ou importe os dados novamente; a opção "
                          "\"Verificação de consistência do banco de dados\" não transforma o arquivo nesta "
                          "declaração.");
}

// `recusa` is written only on a refusal; on acceptance it keeps what the caller had in it. The
// look comes before the test of the name, so a missing file is told as missing whatever it is
// called.
TVereditoArquivo TPortaArquivos::ConfereDeclaracao(const QString& caminho, Recusa& recusa) {
    const auto [ni, ano] = declaracaoDoNome(caminho);
    const QString onde = QDir::toNativeSeparators(caminho);
    const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
    TVereditoArquivo v;
    v.causa = exame.Motivo();
    // Ends the early refusals: verdict and message carry the same kind of failure, and `aceito`
    // keeps its initial false.
    const auto recusada = [&](TFalhaBanco falha, const QString& mensagem) {
        v.falha = falha;
        recusa = {falha, mensagem};
        return v;
    };
    switch (exame.Resultado()) {
    case TExameArquivoBanco::Situacao::Ausente:
        return recusada(TFalhaBanco::NaoEncontrado,
                        MensagemAbertura(ni, ano, TFalhaBanco::NaoEncontrado, onde));
    case TExameArquivoBanco::Situacao::Ilegivel: {
        const TFalhaBanco falha =
            exame.ErroSistema() == EIO ? TFalhaBanco::ErroDisco : TFalhaBanco::SemPermissao;
        return recusada(falha,
                        MensagemAbertura(ni, ano, falha, QStringLiteral("%1: %2").arg(onde, exame.Motivo())));
    }
    case TExameArquivoBanco::Situacao::SomenteLeitura:
        return recusada(
            TFalhaBanco::SemPermissao,
            QStringLiteral("Não foi possível abrir a declaração %1, ano-calendário %2. O arquivo do banco de "
                           "dados está marcado como somente leitura, e o programa precisa gravar nele. Use a "
                           "opção \"Verificação de consistência do banco de dados\" para reconstruí-lo com "
                           "permissão de gravação. Causa: %3 (%4).")
                .arg(ni, ano, exame.Motivo(), onde));
    case TExameArquivoBanco::Situacao::Normal:
    case TExameArquivoBanco::Situacao::Suspeito:
        break;
    }
    const TEsperadoBanco esperado = TEsperadoBanco::DoNomeArquivo(QFileInfo(caminho).fileName());
    if (esperado.papel != TEsperadoBanco::Papel::Declaracao)
        return recusada(
            TFalhaBanco::NaoEBanco,
            MensagemAbertura(ni, ano, TFalhaBanco::NaoEBanco,
                             QStringLiteral("%1 não tem o nome do arquivo de uma declaração").arg(onde)));
    // Replaces the whole verdict, including the look's reason stored above for the early refusals.
    v = ConfereArquivo(caminho, exame, esperado);
    // Tested before `aceito`, which is false in this case as well: a file that was read whole but
    // is not this declaration needs another remedy than one that could not be read.
    if (!v.desvio.isEmpty())
        recusa = {v.falha, QStringLiteral("Não foi possível abrir a declaração %1, ano-calendário %2. O "
                                          "arquivo %3 não pode ser usado como o desta declaração: %4. %5 "
                                          "O arquivo não foi alterado.")
                               .arg(ni, ano, onde, v.desvio, OQueFazerDesvio(v))};
    else if (!v.aceito)
        recusa = {v.falha, MensagemAbertura(ni, ano, v.falha, QStringLiteral("%1; %2").arg(v.causa, onde))};
    return v;
}

QString TPortaArquivos::MensagemAbertura(const QString& niFormatado, const QString& ano, TFalhaBanco falha,
                                         const QString& causa) {
    const QString ocorrido = falha == TFalhaBanco::Outra
                                 ? QStringLiteral("O banco de dados da declaração recusou a operação.")
                                 : OcorridoFalha(falha);
    const QString oQueFazer =
        falha == TFalhaBanco::Outra
            ? QStringLiteral("Tente abrir a declaração novamente; se o erro persistir, use a opção "
                             "\"Verificação de consistência do banco de dados\".")
            : OQueFazerFalha(falha, TOperacaoBanco::Abertura);
    // All five texts go in through one call, so that a percent sign followed by a digit in a path
    // or in the engine's words is not taken for a placeholder.
    return QStringLiteral("Não foi possível abrir a declaração %1, ano-calendário %2. %3 %4 Causa: %5")
        .arg(niFormatado, ano, ocorrido, oQueFazer, causa);
}

} // namespace zorv
