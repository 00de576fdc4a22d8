#pragma once

#include <QString>

namespace zorv {

/// Progress and cancel of long work run on the window thread in steps
/// (analysis, import, writing, backup, verification, reports). The window
/// implements it with its gauge, its status label and its Cancel button; the
/// work reports through it and polls it between steps. Pumping events is the
/// work's side (see TRitmoProgresso), so a window never pumps by itself.
class IProgresso {
public:
    virtual ~IProgresso() = default;

    /// The gauge: `posicao` of `maximo` (both >= 0; maximo 0 empties it).
    virtual void Progresso(qint64 posicao, qint64 maximo) = 0;
    /// The status text beside the gauge (the line being read, the step).
    virtual void Situacao(const QString& texto) = 0;
    /// The user asked to stop. The work polls it after letting events through
    /// and between steps, and ends at the next point where stopping is safe.
    virtual bool CancelamentoPedido() const = 0;
};

} // namespace zorv
