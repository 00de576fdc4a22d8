/*
 * Walks a wizard through states 1 to 4 in order, each Transicao leaving the next number in
 * Proximo: 0 after the last, -1 for an action other than Next or Finish. Only state 1 returns
 * true, on Finish.
 */
#include "shell/AssistAlteracao.h"

#include "widgets/TAssistenteNovo.h"

namespace zorv::AssistAlteracao {

bool TEstadoTrans1::Transicao(int acao) {
    switch (acao) {
    case AcaoAvancar:
        Proximo = 2;
        return false;
    case AcaoConcluir:
        Proximo = 2;
        return true;
    default:
        Proximo = -1;
        return false;
    }
}

void TEstadoTrans2::Executa() {
    Assistente->ExecutaPagina(Id);
}

bool TEstadoTrans2::Transicao(int acao) {
    Proximo = acao == AcaoAvancar || acao == AcaoConcluir ? 3 : -1;
    return false;
}

void TEstadoTrans3::Executa() {
    Assistente->ExecutaPagina(Id);
}

bool TEstadoTrans3::Transicao(int acao) {
    Proximo = acao == AcaoAvancar || acao == AcaoConcluir ? 4 : -1;
    return false;
}

void TEstadoTrans4::Executa() {
    Assistente->ExecutaPagina(Id);
    // The end is set on entry, before Transicao has seen an action.
    Proximo = 0;
}

bool TEstadoTrans4::Transicao(int acao) {
    Proximo = acao == AcaoAvancar || acao == AcaoConcluir ? 0 : -1;
    return false;
}

} // namespace zorv::AssistAlteracao
