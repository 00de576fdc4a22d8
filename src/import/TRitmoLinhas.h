#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QtGlobal>

namespace zorv {

/// Shows the number of the line being analysed or imported.
using TRotuloLinha = std::function<void(qint64 linha)>;

/// The line label, and optionally the window's events, at a bounded rate:
/// every few hundred lines or tens of milliseconds, whichever comes first
/// (at every line they would cost more than the pass itself).
class TRitmoLinhas {
public:
    /// `eventos`: lets the window's events through too (a reader that does
    /// it itself only wants the label).
    TRitmoLinhas(const TRotuloLinha& rotulo, bool eventos);

    void Linha(qint64 linha);

private:
    const TRotuloLinha& m_rotulo;
    const bool m_eventos;
    QElapsedTimer m_relogio;
    int m_linhas;
};

} // namespace zorv
