#pragma once

#include <memory>

namespace zorv {

class TArquivoDados;

/// The import runs of the program: the state of the current run, made when a
/// run starts (its log "dec.log" opened empty, the databases' look-ups
/// installed) and kept for whoever reads its result until it is let go. The
/// program's services own one and put it in use (`TUsoImportacao`); the tests'
/// entry point does the same, and a test may put in its own.
class TServicoImportacao {
public:
    TServicoImportacao();
    ~TServicoImportacao();
    TServicoImportacao(const TServicoImportacao&) = delete;
    TServicoImportacao& operator=(const TServicoImportacao&) = delete;

    /// The service in use. None is a programming error: asserted, and refused
    /// with std::logic_error where assertions are off.
    static TServicoImportacao& EmUso();
    static bool HaEmUso();

    /// The current run's state; a run starts when none is going.
    TArquivoDados& Inicia();
    /// Lets the current run's state go: the next run starts with zero
    /// counters, no end reason, no apply-to-all answer and a new log.
    void Libera();
    /// The current run's state; null when no run is going.
    TArquivoDados* Atual() const { return m_estado.get(); }

private:
    std::unique_ptr<TArquivoDados> m_estado;
};

/// Puts a service in use while it lives and gives the earlier one back at
/// its end.
class TUsoImportacao {
public:
    explicit TUsoImportacao(TServicoImportacao& servico);
    ~TUsoImportacao();
    TUsoImportacao(const TUsoImportacao&) = delete;
    TUsoImportacao& operator=(const TUsoImportacao&) = delete;

private:
    TServicoImportacao* m_anterior;
};

} // namespace zorv
