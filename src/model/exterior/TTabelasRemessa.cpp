#include "model/exterior/TTabelasRemessa.h"

#include <stdexcept>

namespace zorv {

namespace {

TTabelasRemessa* g_tabelas = nullptr;

} // namespace

TTabelasRemessa* TTabelasRemessa::Instala(TTabelasRemessa* tabelas) {
    TTabelasRemessa* anterior = g_tabelas;
    g_tabelas = tabelas;
    return anterior;
}

TTabelasRemessa& TTabelasRemessa::Atual() {
    if (!g_tabelas)
        throw std::logic_error("no payments-abroad tables installed");
    return *g_tabelas;
}

} // namespace zorv
