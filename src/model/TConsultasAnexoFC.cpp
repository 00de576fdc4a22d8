#include "model/TConsultasAnexoFC.h"

#include <stdexcept>

namespace zorv {

namespace {

TConsultasAnexoFC* g_consultas = nullptr;

} // namespace

TConsultasAnexoFC* TConsultasAnexoFC::Instala(TConsultasAnexoFC* consultas) {
    TConsultasAnexoFC* anterior = g_consultas;
    g_consultas = consultas;
    return anterior;
}

TConsultasAnexoFC& TConsultasAnexoFC::Atual() {
    if (!g_consultas)
        throw std::logic_error("no annex queries installed");
    return *g_consultas;
}

} // namespace zorv
