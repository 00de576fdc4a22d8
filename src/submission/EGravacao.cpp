#include "submission/EGravacao.h"

namespace zorv {

EGravacao::EGravacao(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

} // namespace zorv
