/*
 * Hands out one function-local static, built once even when threads race.
 */
#include "model/TSingleZorv.h"

namespace zorv {

TSingleZorv* TSingleZorv::Instancia() {
    static TSingleZorv instancia;
    return &instancia;
}

} // namespace zorv
