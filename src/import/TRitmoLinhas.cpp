/*
 * Limits how often a pass updates its line label and lets window events through.
 */
#include "import/TRitmoLinhas.h"

#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

constexpr int kLinhasPorVez = 256;
constexpr qint64 kIntervaloMs = 30;

} // namespace

// The count starts at its limit so the first line is shown at once. `rotulo` is held by reference
// and must outlive this object.
TRitmoLinhas::TRitmoLinhas(const TRotuloLinha& rotulo, bool eventos)
    : m_rotulo(rotulo), m_eventos(eventos), m_linhas(kLinhasPorVez) {
    m_relogio.start();
}

void TRitmoLinhas::Linha(qint64 linha) {
    if (!m_eventos && !m_rotulo)
        return;
    if (++m_linhas < kLinhasPorVez && m_relogio.elapsed() < kIntervaloMs)
        return;
    m_linhas = 0;
    m_relogio.restart();
    if (m_rotulo)
        m_rotulo(linha);
    if (m_eventos)
        uiHooks().pumpEvents();
}

} // namespace zorv
