#include "widgets/TEstadoNovo.h"

#include "widgets/TAssistenteNovo.h"

namespace zorv {

TEstadoNovo::TEstadoNovo(TAssistenteNovo* assistente, int id) : Assistente(assistente), Id(id) {}

TEstadoNovo::~TEstadoNovo() = default;

bool TEstadoNovo::Sucesso() const {
    return !Falhou;
}

void TEstadoNovo::TrataFalha() {
    Falhou = false;
}

void TEstadoNovo::MostraPagina() {
    if (Assistente)
        Assistente->MostraPagina(Id);
}

void TEstadoNovo::Finaliza() {}

void TEstadoNovo::Executa() {}

int TEstadoNovo::GetAnterior() const {
    return Anterior;
}

void TEstadoNovo::SetAnterior(int indice) {
    Anterior = indice;
}

int TEstadoNovo::GetProximo() const {
    return Proximo;
}

void TEstadoNovo::Ativa() {
    MostraPagina();
    // Shown again once: a state whose failure is never cleared must not
    // hold the wizard in a loop.
    if (!Sucesso()) {
        TrataFalha();
        MostraPagina();
    }
    Executa();
}

void TEstadoNovo::SetFalhou(bool valor) {
    Falhou = valor;
}

} // namespace zorv
