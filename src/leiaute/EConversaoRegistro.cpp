/*
 * Keeps the message both as UTF-8 for what() and as QString.
 */
#include "leiaute/EConversaoRegistro.h"

namespace zorv {

EConversaoRegistro::EConversaoRegistro(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

} // namespace zorv
