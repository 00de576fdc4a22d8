/*
 * Keeps one panel code for the whole program, 0 until SetPainel is first called and afterwards the
 * last value set.
 */
#include "shell/TPainelVisivel.h"

namespace zorv {

namespace {
int g_painel = 0;
}

void TPainelVisivel::SetPainel(int Codigo) {
    g_painel = Codigo;
}

int TPainelVisivel::Painel() {
    return g_painel;
}

} // namespace zorv
