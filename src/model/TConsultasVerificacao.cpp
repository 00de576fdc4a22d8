#include "model/TConsultasVerificacao.h"

#include <stdexcept>

namespace zorv {

namespace {

TConsultasVerificacao* g_consultas = nullptr;

} // namespace

TConsultasVerificacao* TConsultasVerificacao::Instala(TConsultasVerificacao* consultas) {
    TConsultasVerificacao* anterior = g_consultas;
    g_consultas = consultas;
    return anterior;
}

TConsultasVerificacao& TConsultasVerificacao::Atual() {
    if (!g_consultas)
        throw std::logic_error("no verification queries installed");
    return *g_consultas;
}

} // namespace zorv
