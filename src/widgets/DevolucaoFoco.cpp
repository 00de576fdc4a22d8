#include "widgets/DevolucaoFoco.h"

#include <utility>

namespace zorv {

namespace {

// Process-wide on purpose: the focus given back passes through every watched field, in any window.
bool g_devolvendo = false;

} // namespace

bool DevolvendoFoco() {
    return g_devolvendo;
}

DevolucaoFoco::DevolucaoFoco() : m_antes(std::exchange(g_devolvendo, true)) {}

DevolucaoFoco::~DevolucaoFoco() {
    g_devolvendo = m_antes;
}

} // namespace zorv
