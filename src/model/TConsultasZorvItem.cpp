#include "model/TConsultasZorvItem.h"

#include <stdexcept>

namespace zorv {

namespace {

TConsultasZorvItem* g_consultas = nullptr;

} // namespace

TConsultasZorvItem* TConsultasZorvItem::Instala(TConsultasZorvItem* consultas) {
    TConsultasZorvItem* anterior = g_consultas;
    g_consultas = consultas;
    return anterior;
}

TConsultasZorvItem& TConsultasZorvItem::Atual() {
    if (!g_consultas)
        throw std::logic_error("no item queries installed");
    return *g_consultas;
}

} // namespace zorv
