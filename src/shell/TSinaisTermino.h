#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

namespace zorv {

/// SIGTERM, SIGINT and SIGHUP (a logout, a system shutdown, a terminal
/// closed) turned into an event of the main thread: the handler only raises
/// the stop request (TPedidoParada, which long work polls between steps) and
/// writes the signal's number into a pipe, which a socket notifier reads. Left to
/// the embedded engine, these signals shut the engine down under a program
/// that goes on; the program instead closes as its close box does and ends.
/// One instance per run; destroying it gives the signals back their default.
class TSinaisTermino : public QObject {
public:
    /// `aoReceber` runs in the main thread, once, with the first signal.
    explicit TSinaisTermino(std::function<void(int sinal)> aoReceber, QObject* pai = nullptr);
    ~TSinaisTermino() override;
    TSinaisTermino(const TSinaisTermino&) = delete;
    TSinaisTermino& operator=(const TSinaisTermino&) = delete;

    /// Puts the handlers back in place over any installed since (the engine
    /// installs its own at its first attachment).
    static void Reinstala();
    /// The signal received, 0 while none.
    int Recebido() const { return m_recebido; }

private:
    void le();
    std::function<void(int)> m_aoReceber;
    std::unique_ptr<QSocketNotifier> m_notificador;
    int m_recebido = 0;
};

} // namespace zorv
