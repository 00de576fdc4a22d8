/*
 * Plugs the delivery windows into two tables of callable entries, the one passed in and the report
 * wizard's shared one; removal sets the same entries back to null.
 */
#include "submission/ui/JanelasEntrega.h"

#include "reports/IQuadrosAssistRelatorios.h"
#include "shell/TPontosEntrada.h"
#include "submission/ui/TFoAssistGeracao.h"
#include "submission/ui/TFoAssistTransmissao.h"
#include "submission/ui/TFrPesquisaDeclaracoes.h"

namespace zorv {

void RegistraJanelasEntrega(TPontosEntrada& entradas) {
    // Each call builds a new frame, and its ownership goes to the caller.
    QuadrosAssistRelatorios().CriaPesquisaDeclaracoes =
        [](QWidget* pai) -> std::unique_ptr<IPesquisaDeclaracoes> {
        return std::make_unique<TFrPesquisaDeclaracoes>(pai);
    };
    entradas.ExecutaAssistenteGeracao = ExecutaAssistenteGeracao;
    entradas.ExibeTransmissao = ExibeTransmissao;
}

void RemoveJanelasEntrega(TPontosEntrada& entradas) {
    entradas.ExibeTransmissao = nullptr;
    entradas.ExecutaAssistenteGeracao = nullptr;
    QuadrosAssistRelatorios().CriaPesquisaDeclaracoes = nullptr;
}

} // namespace zorv
