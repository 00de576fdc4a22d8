/*
 * Drives a wizard as a state machine: Next and Finish run the current state's transition, take the
 * next index from it and execute the state found there, while Back only shows an earlier page
 * again. Each state entered this way keeps the index it came from, which forms the way back.
 * Ocupado is shared by Next, Finish and Back; Cancel has its own flag, so it still works while
 * they run.
 */
#include "widgets/TAssistenteNovo.h"

#include <QScopeGuard>

#include "widgets/IPaginasAssistente.h"
#include "widgets/TEstadoNovo.h"

namespace zorv {

TAssistenteNovo::TAssistenteNovo(IPaginasAssistente& paginas) : m_paginas(paginas) {}

TAssistenteNovo::~TAssistenteNovo() = default;

void TAssistenteNovo::AdicionaEstado(std::unique_ptr<TEstadoNovo> estado) {
    m_estados.push_back(std::move(estado));
}

// Null for 0, -1 and anything past the last state, which the other methods use to tell that there
// is no state to run.
TEstadoNovo* TAssistenteNovo::Estado(int indice) const {
    if (indice < 1 || indice > NumEstados())
        return nullptr;
    return m_estados[std::size_t(indice - 1)].get();
}

void TAssistenteNovo::ExecutaEstado() {
    // Tested first, so a cancellation made during a transition wins even if that transition led to
    // index 0.
    if (Cancelado || IndiceAtual == -1) {
        m_resultado = Resultado::Cancelado;
        m_paginas.Encerra(false);
    } else if (IndiceAtual == 0) {
        m_resultado = Resultado::Ok;
        m_paginas.Encerra(true);
    } else if (TEstadoNovo* estado = Estado(IndiceAtual)) {
        EstadoAtual = estado;
        estado->Ativa();
    }
}

void TAssistenteNovo::Percorre(int acao) {
    Ocupado = true;
    const auto livre = qScopeGuard([this] { Ocupado = false; });
    do {
        Repetir = false;
        // The page host can refuse, and the index then stays where it was.
        if (!PodeAvancar(IndiceAtual))
            return;
        if (TEstadoNovo* estado = Estado(IndiceAtual)) {
            const int anterior = IndiceAtual;
            // True applies the same action to the state just entered: if state 1 leads to 2 and
            // asks to repeat, the next pass runs the transition of 2.
            Repetir = estado->Transicao(acao);
            IndiceAtual = estado->GetProximo();
            if (TEstadoNovo* novo = Estado(IndiceAtual))
                novo->SetAnterior(anterior);
        }
        ExecutaEstado();
        // An ended or cancelled wizard has no state left to pass the action on to.
    } while (Repetir && Estado(IndiceAtual) && !Cancelado);
}

void TAssistenteNovo::Avancar() {
    if (!AvancarHabilitado || Ocupado)
        return;
    Percorre(TEstadoNovo::AcaoAvancar);
}

void TAssistenteNovo::Concluir() {
    if (Ocupado)
        return;
    Percorre(TEstadoNovo::AcaoConcluir);
}

void TAssistenteNovo::Voltar() {
    if (Ocupado)
        return;
    const TEstadoNovo* atual = Estado(IndiceAtual);
    const int anterior = atual ? atual->GetAnterior() : 0;
    TEstadoNovo* destino = Estado(anterior);
    if (!destino)
        return;
    Ocupado = true;
    const auto livre = qScopeGuard([this] { Ocupado = false; });
    IndiceAtual = anterior;
    EstadoAtual = destino;
    // Set before the page is shown, so that a page showing Next off keeps
    // the flag in step with its button.
    AvancarHabilitado = true;
    destino->MostraPagina();
}

void TAssistenteNovo::Cancelar() {
    if (Cancelando)
        return;
    Cancelando = true;
    const auto livre = qScopeGuard([this] { Cancelando = false; });
    // Set even while Percorre is running, whose loop then stops instead of repeating.
    Cancelado = true;
    ExecutaEstado();
}

void TAssistenteNovo::SetFalhou(bool valor) {
    if (EstadoAtual)
        EstadoAtual->SetFalhou(valor);
}

void TAssistenteNovo::MostraPagina(int id) {
    m_paginas.MostraPagina(id);
}

bool TAssistenteNovo::ExecutaPagina(int id) {
    return m_paginas.ExecutaPagina(id);
}

bool TAssistenteNovo::PodeAvancar(int indice) {
    return m_paginas.PodeAvancar(indice);
}

} // namespace zorv
