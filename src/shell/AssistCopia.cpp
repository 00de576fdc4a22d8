/*
 * Holds the page order of two wizards, the CS and the RCS states. Transicao stores the next state
 * in Proximo, with 0 or -1 to end, and returns whether the action is repeated there. Falhou, set
 * by Executa, steers the branches to the failure pages.
 */
#include "shell/AssistCopia.h"

#include "persistence/TServicoBancos.h"
#include "widgets/TAssistenteNovo.h"

namespace zorv::AssistCopia {

namespace {

// Next and Finish go to `proximo`; Finish passes itself on; Cancel ends the wizard.
bool avancaPara(int acao, int proximo, int& destino, bool repeteAvancar = false) {
    if (acao == TEstadoNovo::AcaoCancelar) {
        destino = -1;
        return false;
    }
    destino = proximo;
    return acao == TEstadoNovo::AcaoConcluir || repeteAvancar;
}

} // namespace

void TEstadoCopia::Executa() {
    // Success does not clear the flag; a state that must forget a failure resets it itself.
    if (!Assistente->ExecutaPagina(Id))
        Falhou = true;
}

bool TEstadoCS1::Transicao(int acao) {
    // With BancoTodo the path skips 7, which otherwise comes between 1 and 2.
    return avancaPara(acao, m_situacao.BancoTodo ? 2 : 7, Proximo);
}

bool TEstadoCS2::Transicao(int acao) {
    // Page 2's work only lists the files; its outcome is read on page 4.
    Falhou = false;
    // Without EmDisquete, 3 is skipped and Next is repeated too, as Finish is.
    return avancaPara(acao, m_situacao.EmDisquete ? 3 : 4, Proximo, !m_situacao.EmDisquete);
}

bool TEstadoCS3::Transicao(int acao) {
    return avancaPara(acao, 4, Proximo, true);
}

bool TEstadoCS4::Transicao(int) {
    Proximo = Falhou ? 6 : 5;
    return false;
}

bool TEstadoCS5::Transicao(int) {
    Proximo = 0;
    return false;
}

bool TEstadoCS6::Transicao(int) {
    Proximo = -1;
    return false;
}

bool TEstadoCS7::Transicao(int acao) {
    return avancaPara(acao, 2, Proximo);
}

bool TEstadoRCS1::Transicao(int acao) {
    return avancaPara(acao, 2, Proximo);
}

bool TEstadoRCS2::Transicao(int acao) {
    return avancaPara(acao, 3, Proximo, true);
}

bool TEstadoRCS3::Transicao(int acao) {
    if (acao == AcaoCancelar) {
        Proximo = -1;
        return false;
    }
    if (Falhou)
        Proximo = 5;
    else if (TServicoBancos::EmUso().FalhaDeclaracao() || m_situacao.QuantidadeAtual <= 0)
        Proximo = 7;
    else
        Proximo = 6;
    // Only the way to 7 repeats the action; 5 and 6 hold the wizard there, even on Finish. A
    // QuantidadeAtual of 0 goes straight to 7.
    return Proximo == 7;
}

bool TEstadoRCS4::Transicao(int) {
    Proximo = 0;
    return false;
}

bool TEstadoRCS5::Transicao(int) {
    Proximo = 0;
    return false;
}

bool TEstadoRCS6::Transicao(int acao) {
    return avancaPara(acao, 7, Proximo, true);
}

bool TEstadoRCS7::Transicao(int acao) {
    Proximo = acao == AcaoCancelar ? -1 : (Falhou ? 5 : 4);
    return false;
}

} // namespace zorv::AssistCopia
