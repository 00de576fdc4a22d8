#include "shell/TAberturaDeclaracao.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TExameArquivoBanco.h"
#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TSelosBanco.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Folders.h"
#include "shell/TReparoBancoProcesso.h"

namespace zorv {

namespace {

TAberturaDeclaracao::Conferencia& conferencia() {
    static TAberturaDeclaracao::Conferencia c;
    return c;
}

const QString kCausa = QStringLiteral("Causa: ");

// Runs `trabalho` with the fatal ending of the data access held back: the
// failure's message, or empty when there was none.
QString contido(TServicoBancos& bancos, const TZorv& zorv, const std::function<void()>& trabalho) {
    auto falhou = [&bancos] { return bancos.FalhaDeclaracao() || bancos.FalhaCatalogo(); };
    const bool falhaAntes = falhou();
    const TServicoBancos::FalhaContida contida(bancos);
    try {
        trabalho();
    } catch (const TServicoBancos::FalhaDeBanco& e) {
        return TAberturaDeclaracao::Mensagem(zorv, e.Mensagem());
    } catch (const TErro& e) {
        return TAberturaDeclaracao::Mensagem(zorv, e.Message().isEmpty() ? e.GetMensagem() : e.Message());
    } catch (const std::exception& e) {
        return TAberturaDeclaracao::Mensagem(zorv, e);
    }
    // A failure that only set the flag kept its message.
    if (!falhaAntes && falhou())
        return TAberturaDeclaracao::Mensagem(
            zorv, contida.Mensagem().isEmpty() ? QStringLiteral("falha no banco de dados da declaração")
                                               : contida.Mensagem());
    return {};
}

bool recusa(TServicoBancos& bancos, TZorv& zorv, const QString& mensagem) {
    // Nothing of the file stays attached: the program goes on without it.
    zorv.LiberaColecoes();
    bancos.FechaBancoDeclaracao(false);
    TErro::ExibeMensagem(mensagem, TErro::Erro, TErro::BotaoOk, 0);
    return false;
}

} // namespace

TAberturaDeclaracao::Conferencia TAberturaDeclaracao::SetConferencia(Conferencia nova) {
    Conferencia anterior = std::move(conferencia());
    conferencia() = std::move(nova);
    return anterior;
}

TParecerArquivo TAberturaDeclaracao::Confere(const QString& caminho) {
    const Conferencia& confere = conferencia();
    return confere ? confere(caminho) : ConfereEmProcessoFilho(caminho);
}

TParecerArquivo TAberturaDeclaracao::ConfereEmProcessoFilho(const QString& caminho) {
    // On a copy: attaching writes to a file, and a damaged one stays as it
    // is for the repair. Named as the repair's working files, so that the
    // next start removes one this process left.
    static int s_conferencia = 0;
    const QDir pasta(folders::tempFolder());
    QDir().mkpath(pasta.path());
    const QString copia = pasta.filePath(QStringLiteral("%1.%2.%3.FDB")
                                             .arg(QFileInfo(caminho).completeBaseName())
                                             .arg(QCoreApplication::applicationPid())
                                             .arg(++s_conferencia));
    QFile::remove(copia);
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
        return {false,
                TFalhaBanco::Danificado,
                QStringLiteral(
                    "o banco de dados terminou de forma anormal ou deixou de avançar ao ler o arquivo"),
                {}};
    } catch (const std::exception& e) {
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

TVereditoArquivo TAberturaDeclaracao::ConfereArquivo(const QString& caminho, const TExameArquivoBanco& exame,
                                                     const TEsperadoBanco& esperado) {
    TVereditoArquivo v;
    const auto identificado = [&v, &esperado](const TIdentidadeBanco& id) {
        v.identidade = id;
        v.desvio = id.Desvio(esperado);
        v.aceito = v.desvio.isEmpty();
        if (!v.aceito) {
            v.falha = id.Posterior() ? TFalhaBanco::VersaoIncompativel : TFalhaBanco::NaoEBanco;
            v.causa = v.desvio;
        }
        return v;
    };
    const bool normal = exame.Resultado() == TExameArquivoBanco::Situacao::Normal;
    if (normal)
        if (const auto id = TSelosBanco::Identidade(caminho, exame.Tamanho(), exame.Resumo()))
            return identificado(*id);
    v.pelaConferencia = true;
    const TParecerArquivo parecer = Confere(caminho);
    if (!parecer.integro) {
        v.falha = exame.Falha(parecer.falha);
        v.causa = normal ? parecer.causa : QStringLiteral("%1 (%2)").arg(parecer.causa, exame.Motivo());
        return v;
    }
    // What the engine read whole is vouched for as it is, whatever it is:
    // the same file in the same place is told at once the next time.
    if (normal)
        TSelosBanco::Sela(caminho, exame.Tamanho(), exame.Resumo(), parecer.identidade);
    return identificado(parecer.identidade);
}

TVereditoArquivo TAberturaDeclaracao::ConfereArquivo(const QString& caminho, const TEsperadoBanco& esperado) {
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
        v.falha = exame.ErroSistema() == EIO ? TFalhaBanco::ErroDisco : TFalhaBanco::SemPermissao;
        break;
    }
    return v;
}

QString TAberturaDeclaracao::OQueFazerDesvio(const TVereditoArquivo& veredito) {
    if (veredito.identidade.Posterior())
        return QStringLiteral("Use a versão do programa que gravou o arquivo, ou restaure uma cópia de "
                              "segurança gravada por esta versão.");
    return QStringLiteral("Restaure a última cópia de segurança ou importe os dados novamente; a opção "
                          "\"Verificação de consistência do banco de dados\" não transforma o arquivo nesta "
                          "declaração.");
}

bool TAberturaDeclaracao::Carrega(TColecaoZorv& colecao, TZorv& zorv) {
    TServicoBancos& bancos = colecao.Bancos();
    const QString nome = TColecaoZorv::NomeArquivo(zorv);
    const QString caminho = nome.isEmpty() ? QString() : folders::findCaseInsensitive(DiretorioDados(), nome);
    if (!caminho.isEmpty()) {
        // Looked at as it stands on disk: nothing of this process holds it meanwhile.
        bancos.FechaBancosDoArquivo(caminho);
        const TExameArquivoBanco exame = TExameArquivoBanco::Examina(caminho);
        const QString onde = QDir::toNativeSeparators(caminho);
        switch (exame.Resultado()) {
        case TExameArquivoBanco::Situacao::Ausente:
            break;
        case TExameArquivoBanco::Situacao::Ilegivel:
            return recusa(
                bancos, zorv,
                Mensagem(zorv,
                         exame.ErroSistema() == EIO ? TFalhaBanco::ErroDisco : TFalhaBanco::SemPermissao,
                         QStringLiteral("%1: %2").arg(onde, exame.Motivo())));
        case TExameArquivoBanco::Situacao::SomenteLeitura:
            return recusa(
                bancos, zorv,
                QStringLiteral(
                    "Não foi possível abrir a declaração %1, ano-calendário %2. O arquivo do banco de "
                    "dados está marcado como somente leitura, e o programa precisa gravar nele. Use a "
                    "opção \"Verificação de consistência do banco de dados\" para reconstruí-lo com "
                    "permissão de gravação. Causa: %3 (%4).")
                    .arg(zorv.GetContribuinte().GetNiFormatado(), zorv.GetAnoCalendario(), exame.Motivo(),
                         onde));
        case TExameArquivoBanco::Situacao::Normal:
        case TExameArquivoBanco::Situacao::Suspeito: {
            const QString ni = zorv.GetContribuinte().GetNi();
            const TEsperadoBanco esperado =
                TEsperadoBanco::Declaracao(ni.size() == 11 ? QStringLiteral("1") : QStringLiteral("2"),
                                           ni.left(ni.size() == 11 ? 9 : 12), zorv.GetAnoCalendario());
            const TVereditoArquivo veredito = ConfereArquivo(caminho, exame, esperado);
            if (!veredito.desvio.isEmpty())
                return recusa(bancos, zorv,
                              QStringLiteral("Não foi possível abrir a declaração %1, ano-calendário %2. O "
                                             "arquivo %3 não pode ser usado como o desta declaração: %4. %5 "
                                             "O arquivo não foi alterado.")
                                  .arg(zorv.GetContribuinte().GetNiFormatado(), zorv.GetAnoCalendario(), onde,
                                       veredito.desvio, OQueFazerDesvio(veredito)));
            if (!veredito.aceito)
                return recusa(
                    bancos, zorv,
                    Mensagem(zorv, veredito.falha, QStringLiteral("%1; %2").arg(veredito.causa, onde)));
            break;
        }
        }
    }
    bool existe = false;
    const QString falha = contido(bancos, zorv, [&] { existe = colecao.Localiza(zorv); });
    if (falha.isEmpty())
        return existe;
    // The catalogue names a file that is not there.
    if (caminho.isEmpty() && !nome.isEmpty())
        return recusa(bancos, zorv,
                      Mensagem(zorv, TFalhaBanco::NaoEncontrado,
                               QDir::toNativeSeparators(QDir(DiretorioDados()).filePath(nome))));
    return recusa(bancos, zorv, falha);
}

bool TAberturaDeclaracao::Contem(TZorv& zorv, const std::function<void()>& trabalho,
                                 const std::function<void()>& desfaz) {
    TServicoBancos& bancos = TServicoBancos::EmUso();
    const QString falha = contido(bancos, zorv, trabalho);
    if (falha.isEmpty())
        return true;
    if (desfaz)
        desfaz();
    return recusa(bancos, zorv, falha);
}

QString TAberturaDeclaracao::Mensagem(const TZorv& zorv, TFalhaBanco falha, const QString& causa) {
    const QString ocorrido = falha == TFalhaBanco::Outra
                                 ? QStringLiteral("O banco de dados da declaração recusou a operação.")
                                 : OcorridoFalha(falha);
    const QString oQueFazer =
        falha == TFalhaBanco::Outra
            ? QStringLiteral("Tente abrir a declaração novamente; se o erro persistir, use a opção "
                             "\"Verificação de consistência do banco de dados\".")
            : OQueFazerFalha(falha, TOperacaoBanco::Abertura);
    return QStringLiteral("Não foi possível abrir a declaração %1, ano-calendário %2. %3 %4 %5%6")
        .arg(zorv.GetContribuinte().GetNiFormatado(), zorv.GetAnoCalendario(), ocorrido, oQueFazer, kCausa,
             causa);
}

QString TAberturaDeclaracao::Mensagem(const TZorv& zorv, const QString& falha) {
    // A message of the data access may have explained the engine's words already.
    const qsizetype i = falha.lastIndexOf(kCausa);
    return Mensagem(zorv, ClassificaFalha(falha), i >= 0 ? falha.mid(i + kCausa.size()) : falha);
}

QString TAberturaDeclaracao::Mensagem(const TZorv& zorv, const std::exception& falha) {
    const QString texto = TServicoBancos::MensagemDe(falha);
    const qsizetype i = texto.lastIndexOf(kCausa);
    return Mensagem(zorv, ClassificaFalha(falha), i >= 0 ? texto.mid(i + kCausa.size()) : texto);
}

} // namespace zorv
