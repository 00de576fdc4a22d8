#include "shell/TAberturaDeclaracao.h"

#include <QDir>

#include "model/TErro.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TServicoBancos.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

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

bool TAberturaDeclaracao::Carrega(TColecaoZorv& colecao, TZorv& zorv) {
    TServicoBancos& bancos = colecao.Bancos();
    const QString nome = TColecaoZorv::NomeArquivo(zorv);
    const QString caminho = nome.isEmpty() ? QString() : folders::findCaseInsensitive(DiretorioDados(), nome);
    std::optional<TArquivoConferido> conferido;
    if (!caminho.isEmpty()) {
        // Looked at as it stands on disk: nothing of this process holds it meanwhile.
        bancos.FechaBancosDoArquivo(caminho);
        TPortaArquivos::Recusa recusada;
        TVereditoArquivo veredito = TPortaArquivos::ConfereDeclaracao(caminho, recusada);
        if (!veredito.arquivo)
            return recusa(bancos, zorv, recusada.mensagem);
        conferido = std::move(veredito.arquivo);
    }
    bool existe = false;
    const QString falha =
        contido(bancos, zorv, [&] { existe = colecao.Localiza(zorv, conferido ? &*conferido : nullptr); });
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
    return TPortaArquivos::MensagemAbertura(zorv.GetContribuinte().GetNiFormatado(), zorv.GetAnoCalendario(),
                                            falha, causa);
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
