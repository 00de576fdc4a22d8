#pragma once

#include <QStringView>

#include "model/CodigoMensagem.h"

namespace zorv {

/// The program's numbered message texts, 0 ("Sem erro") to 318
/// ("Mensagem de fim"). Read them through TErro::TextoMensagem and
/// TErro::FormataMensagem.
inline constexpr int kQuantidadeMensagensZorv = 319;

/// The raw text of a message; empty for a number outside the table.
QStringView MensagemZorv(int codigo);
inline QStringView MensagemZorv(Msg codigo) {
    return MensagemZorv(int(NumeroMensagem(codigo)));
}

} // namespace zorv
