#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace zorv {

class IProgresso;

/// The work's side of IProgresso for loops of many small steps: the status
/// and the window's events at a bounded rate, every few hundred steps or tens
/// of milliseconds, whichever comes first (at every step they would cost more
/// than the work itself); the cancel request at every step.
class TRitmoProgresso {
public:
    static constexpr int PassosPorVez = 256;
    static constexpr qint64 IntervaloMs = 30;
    /// Steps between two reads of the clock (a power of two).
    static constexpr int PassosPorRelogio = 16;

    /// `progresso` may be null (no window). `eventos`: lets the window's
    /// events through too (a reader that does it itself only wants the status).
    TRitmoProgresso(IProgresso* progresso, bool eventos);

    /// Step number `n`; at the bounded rate the status shows `n` and the
    /// events run. Answers whether the user asked to stop.
    bool Passo(qint64 n);

private:
    IProgresso* const m_progresso;
    const bool m_eventos;
    QElapsedTimer m_relogio;
    int m_passos;
};

} // namespace zorv
