#include "model/TConsultasVerificacao.h"

#include <stdexcept>

namespace zorv {

namespace {

TConsultasVerificacao* g_consultasVerificacao = nullptr;

} // namespace

TConsultasVerificacao* TConsultasVerificacao::Instala(TConsultasVerificacao* consultas) {
    TConsultasVerificacao* anterior = g_consultasVerificacao;
    g_consultasVerificacao = consultas;
    return anterior;
}

TConsultasVerificacao& TConsultasVerificacao::Atual() {
    if (!g_consultasVerificacao)
        throw std::logic_error("no verification queries installed");
    return *g_consultasVerificacao;
}

} // namespace zorv
