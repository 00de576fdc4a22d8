#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/transmissao/ITransmissor.h"

namespace zorv {

/// Makes the transmitter of one run of sends: the stand-in over the program
/// folder by default; tests put a fake here.
using FabricaTransmissor = std::function<std::unique_ptr<transmissao::ITransmissor>()>;
FabricaTransmissor& FabricaTransmissorAtual();
/// The stand-in over the program folder, the identity reader, the receipt
/// file's writer and the receipt key setting.
std::unique_ptr<transmissao::ITransmissor> CriaTransmissorSimulado();

/// The transmission frame without its widget: one item per file (a
/// two-character status followed by the full name; the bare name before the
/// first send), the message of each file sent, the transmitted flag, and
/// which panel shows (the list or the download text).
class TRegrasResultTrans {
public:
    static constexpr auto Enviando = "30";
    static constexpr auto Enviado = "20";
    static constexpr auto ComAviso = "40";
    static constexpr auto NaoEnviado = "10";

    static QString TextoNaoInstalado();
    static QString TextoDesatualizado();
    static QString TextoNenhuma();

    /// Sends every item, first to last. `ultimoGerado` stands in for a
    /// single empty item (the last file written). `aoMudar` runs between
    /// files and after each item changes, with the item's index (window
    /// messages run there).
    void Transmite(transmissao::ITransmissor& transmissor, bool certificado, const QString& ultimoGerado = {},
                   const std::function<void(int)>& aoMudar = {});
    /// Forgets the messages.
    void Finaliza();

    /// The status ("" before sending) and the file of an item.
    static QString Status(const QString& item);
    static QString Arquivo(const QString& item);
    /// The status of a result code.
    static QString StatusDoCodigo(int codigo);
    /// The message as shown: each line feed replaced by two blanks.
    static QString MensagemExibida(const QString& mensagem);

    QStringList Itens;
    /// One per item sent, in order.
    QStringList Mensagens;
    /// At least one file was delivered (code 0 or 2).
    bool Transmitido = false;
    /// The download panel shows in place of the list, with this text.
    bool MostraDownload = false;
    QString TextoVelonet;
    bool SiteVisivel = true;
};

} // namespace zorv
