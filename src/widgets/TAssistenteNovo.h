#pragma once

#include <memory>
#include <vector>

namespace zorv {

class IPaginasAssistente;
class TEstadoNovo;

/// The transition engine of a wizard: the numbered states (from 1), the
/// current index, the way back and the four buttons' handlers. Index 0 ends
/// the wizard with OK and -1 with Cancel. It owns its states; the page host
/// outlives it.
///
/// The handlers guard against re-entry: long page work lets the event loop
/// run, so a click on Next, Finish or Back while one of them runs does
/// nothing, and a second Cancel while Cancel runs does nothing.
class TAssistenteNovo {
public:
    /// The result the wizard ended with.
    enum class Resultado { Aberto, Ok, Cancelado };

    explicit TAssistenteNovo(IPaginasAssistente& paginas);
    ~TAssistenteNovo();
    TAssistenteNovo(const TAssistenteNovo&) = delete;
    TAssistenteNovo& operator=(const TAssistenteNovo&) = delete;

    /// Stores the state at index NumEstados + 1.
    void AdicionaEstado(std::unique_ptr<TEstadoNovo> estado);
    /// Ends the wizard for index 0 or -1 (or once cancelled), else runs the
    /// state at the current index.
    void ExecutaEstado();
    /// Next: only while AvancarHabilitado is set.
    void Avancar();
    /// Finish.
    void Concluir();
    /// Back to the state the current one was entered from; its page is shown
    /// again without running its action. Nothing on the first state.
    void Voltar();
    /// Cancel: ends the wizard with Cancel.
    void Cancelar();
    /// Marks the wizard cancelled (running work reads it to stop).
    void Cancela() { Cancelado = true; }
    /// SetFalhou of the current state.
    void SetFalhou(bool valor);

    // The page host's operations, as the states reach them.
    void MostraPagina(int id);
    bool ExecutaPagina(int id);
    bool PodeAvancar(int indice);

    /// The state at `indice` (1..NumEstados), else nullptr.
    TEstadoNovo* Estado(int indice) const;

    bool AvancarHabilitado = true;
    bool Ocupado = false;
    bool Cancelando = false;
    bool Repetir = false;
    bool Cancelado = false;
    TEstadoNovo* EstadoAtual = nullptr;
    int IndiceAtual = 1;
    int NumEstados() const { return int(m_estados.size()); }
    Resultado GetResultado() const { return m_resultado; }

private:
    void Percorre(int acao);

    IPaginasAssistente& m_paginas;
    std::vector<std::unique_ptr<TEstadoNovo>> m_estados; // index i at i - 1
    Resultado m_resultado = Resultado::Aberto;
};

} // namespace zorv
