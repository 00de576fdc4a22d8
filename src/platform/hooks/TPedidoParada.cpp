#include "platform/hooks/TPedidoParada.h"

#include <atomic>

namespace zorv {

namespace {

// Process-wide: set from a signal handler, which reaches nothing else.
std::atomic<bool> g_paradaSolicitada{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void TPedidoParada::Solicita() noexcept {
    g_paradaSolicitada.store(true, std::memory_order_relaxed);
}

bool TPedidoParada::Solicitada() noexcept {
    return g_paradaSolicitada.load(std::memory_order_relaxed);
}

void TPedidoParada::Limpa() noexcept {
    g_paradaSolicitada.store(false, std::memory_order_relaxed);
}

} // namespace zorv
