#include "widgets/DevolucaoFoco.h"

#include <utility>

namespace zorv {

namespace {

// Process-wide on purpose: the focus given back passes through every watched field, in any window.
bool g_devolvendo = false;

// Process-wide too: a page refusing on the way and the field's watcher are apart.
unsigned long long g_recusas = 0;

} // namespace

bool DevolvendoFoco() {
    return g_devolvendo;
}

unsigned long long RecusasDitas() {
    return g_recusas;
}

void ContaRecusa() {
    ++g_recusas;
}

DevolucaoFoco::DevolucaoFoco() : m_antes(std::exchange(g_devolvendo, true)) {}

DevolucaoFoco::~DevolucaoFoco() {
    g_devolvendo = m_antes;
}

} // namespace zorv
