/*
 * Sends a list of declaration files through an ITransmissor and keeps what the list shows. An item
 * is one string, a two-digit status before the file name: Transmite puts it together, Status and
 * Arquivo take it apart, so a list sent once can be sent again. Transmite handles the empty list
 * first, then the transmitter's installation, and only then sends the files one by one in order.
 * Mensagens starts anew with each run, while a later run leaves Transmitido true once a file was
 * delivered.
 */
#include "submission/TRegrasResultTrans.h"

#include "model/Util.h"
#include "submission/TArquivoRecibo.h"
#include "platform/files/Folders.h"
#include "platform/recibo/VA5.h"
#include "platform/transmissao/TTransmissorSimulado.h"

namespace zorv {

using transmissao::ITransmissor;

std::unique_ptr<ITransmissor> CriaTransmissorSimulado() {
    transmissao::TTransmissorSimulado::Dependencias d;
    d.LeIdentidade = [](const QString& arquivo, QString& ni, QString& motivo) {
        TCabecalhoDeclaracao cabecalho;
        // A header that was read but whose reason is not "OK" fails too; ni is then left as it
        // was.
        if (!LeCabecalhoDeclaracao(cabecalho, arquivo, motivo) || motivo != u"OK")
            return false;
        ni = cabecalho.NiDeclarante;
        return true;
    };
    d.EscreveRecibo = EscreveRecibo;
    d.ChaveDefinida = recibo::ChaveDefinida;
    return std::make_unique<transmissao::TTransmissorSimulado>(folders::programFolder(), std::move(d));
}

FabricaTransmissor& FabricaTransmissorAtual() {
    // Made at the first call and returned by reference, so assigning to the result changes the
    // factory for every later caller.
    static FabricaTransmissor fabrica = CriaTransmissorSimulado;
    return fabrica;
}

QString TRegrasResultTrans::TextoNaoInstalado() {
    return QStringLiteral(
        "O Velonet não está instalado no seu computador. Faça a cópia do programa da página "
        "da Secretaria da Orvalesa do Brasil e instale-o.");
}

QString TRegrasResultTrans::TextoDesatualizado() {
    return QStringLiteral("A versão do Velonet instalada no seu computador está desatualizada. Faça a cópia "
                          "da versão correta da página da Secretaria da Orvalesa do Brasil e instale-o.");
}

QString TRegrasResultTrans::TextoNenhuma() {
    return QStringLiteral("Nenhuma declaração foi selecionada.");
}

QString TRegrasResultTrans::Status(const QString& item) {
    static const QStringList codigos = {Enviando, Enviado, ComAviso, NaoEnviado};
    // The third character tells a status from a bare name. "20/a/x.DEC" gives "20", but "2012.DEC"
    // gives nothing, because a digit follows its first two characters.
    const QString s = item.left(2);
    return codigos.contains(s) && item.size() > 2 && !item.at(2).isDigit() ? s : QString();
}

QString TRegrasResultTrans::Arquivo(const QString& item) {
    return Status(item).isEmpty() ? item : item.mid(2);
}

QString TRegrasResultTrans::StatusDoCodigo(int codigo) {
    switch (codigo) {
    case transmissao::Entregue:
        return Enviado;
    // Of these codes only EntregueComAviso makes Transmite set Transmitido; the others show as a
    // warning without counting as a delivery.
    case transmissao::EntregueComAviso:
    case transmissao::Aviso1004:
    case transmissao::Aviso4896:
    case transmissao::Aviso6200:
        return ComAviso;
    // A code not listed above shows as not sent, so a new result code needs its own case.
    default:
        return NaoEnviado;
    }
}

QString TRegrasResultTrans::MensagemExibida(const QString& mensagem) {
    QString m = mensagem;
    // The pair is reduced first, so "a\r\nb" becomes "a", two blanks and "b", with no carriage
    // return left behind.
    return m.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("  "));
}

void TRegrasResultTrans::Finaliza() {
    Mensagens.clear();
}

void TRegrasResultTrans::Transmite(ITransmissor& transmissor, bool certificado, const QString& ultimoGerado,
                                   const std::function<void(int)>& aoMudar) {
    Mensagens.clear();
    if (Itens.isEmpty()) {
        TextoVelonet = TextoNenhuma();
        SiteVisivel = false;
        MostraDownload = true;
        return;
    }
    SiteVisivel = true;
    // The last four characters are taken as the extension: "x.TXT" gives "x.DEC". qMin keeps
    // chopped() within a name shorter than four.
    if (Itens.size() == 1 && Itens.first().isEmpty() && !ultimoGerado.isEmpty())
        Itens[0] = ultimoGerado.chopped(qMin<qsizetype>(4, ultimoGerado.size())) + QStringLiteral(".DEC");

    switch (transmissor.Localiza()) {
    // Both refusals return before the loop, so the items keep the status they had.
    case ITransmissor::Instalacao::NaoInstalado:
        TextoVelonet = TextoNaoInstalado();
        MostraDownload = true;
        return;
    case ITransmissor::Instalacao::Desatualizado:
        TextoVelonet = TextoDesatualizado();
        MostraDownload = true;
        return;
    case ITransmissor::Instalacao::Instalado:
        break;
    }
    MostraDownload = false;
    bool transmitido = false;
    for (int i = 0; i < Itens.size(); ++i) {
        if (aoMudar)
            aoMudar(-1);
        // The old status is cut off first; otherwise a second run would send a name such as
        // "10/a/x.DEC".
        const QString arquivo = Arquivo(Itens[i]);
        Itens[i] = QLatin1StringView(Enviando) + arquivo;
        if (aoMudar)
            aoMudar(i);
        const transmissao::Resposta r = transmissor.EnviarDeclaracaoEx(arquivo, certificado);
        if (r.codigo == transmissao::Entregue || r.codigo == transmissao::EntregueComAviso)
            transmitido = true;
        Itens[i] = StatusDoCodigo(r.codigo) + arquivo;
        Mensagens.append(MensagemExibida(r.mensagem));
        if (aoMudar)
            aoMudar(i);
    }
    // Joined with the earlier value, so a run that fails does not undo an earlier delivery.
    Transmitido = Transmitido || transmitido;
}

} // namespace zorv
