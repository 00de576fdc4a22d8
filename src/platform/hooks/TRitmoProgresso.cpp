#include "platform/hooks/TRitmoProgresso.h"

#include "platform/hooks/IProgresso.h"
#include "platform/hooks/UiHooks.h"

namespace zorv {

TRitmoProgresso::TRitmoProgresso(IProgresso* progresso, bool eventos)
    : m_progresso(progresso), m_eventos(eventos), m_passos(PassosPorVez) {
    m_relogio.start();
}

bool TRitmoProgresso::Passo(qint64 n) {
    if (!m_eventos && !m_progresso)
        return false;
    // The clock is read every few steps only: a read per step costs as much as a short step.
    ++m_passos;
    if (m_passos >= PassosPorVez ||
        ((m_passos & (PassosPorRelogio - 1)) == 0 && m_relogio.elapsed() >= IntervaloMs)) {
        m_passos = 0;
        m_relogio.restart();
        if (m_progresso)
            m_progresso->Situacao(QString::number(n));
        if (m_eventos)
            uiHooks().pumpEvents();
    }
    return m_progresso && m_progresso->CancelamentoPedido();
}

} // namespace zorv
