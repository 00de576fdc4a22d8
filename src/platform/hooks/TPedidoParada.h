#pragma once

namespace zorv {

/// Helper of the program's end on a signal of the system: a request to stop
/// that long work polls between its steps (with its own stop button), so the
/// program ends at the next step instead of when the work is done. The signal
/// handler raises it itself (a lock-free atomic flag), so it is seen before
/// the window's events run again. It stays raised: the program is ending.
class TPedidoParada {
public:
    /// Safe inside a signal handler.
    static void Solicita() noexcept;
    static bool Solicitada() noexcept;
    /// No request any more (between the cases of a test).
    static void Limpa() noexcept;
};

} // namespace zorv
