/*
 * Gives std::runtime_error the message as UTF-8 and keeps the QString too.
 */
#include "submission/EGravacao.h"

namespace zorv {

EGravacao::EGravacao(const QString& mensagem, Tipo tipo)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_tipo(tipo) {}

} // namespace zorv
