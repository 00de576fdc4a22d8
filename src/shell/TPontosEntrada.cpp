/*
 * Holds the single registry, created on the first call and shared afterwards.
 */
#include "shell/TPontosEntrada.h"

namespace zorv {

TPontosEntrada& PontosEntrada() {
    static TPontosEntrada registro;
    return registro;
}

} // namespace zorv
