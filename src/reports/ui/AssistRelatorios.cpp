/*
 * Wizard step that shows its page by Id and picks the step that follows.
 */
#include "reports/ui/AssistRelatorios.h"

#include "widgets/TAssistenteNovo.h"

namespace zorv::AssistRelatorios {

TEstadoRelatorios::TEstadoRelatorios(TAssistenteNovo* assistente, int id, int aoAvancar)
    : TEstadoNovo(assistente, id), m_aoAvancar(aoAvancar) {}

void TEstadoRelatorios::Executa() {
    Assistente->ExecutaPagina(Id);
}

bool TEstadoRelatorios::Transicao(int acao) {
    // Built with aoAvancar 5, AcaoConcluir gives 5; other actions leave -1.
    Proximo = acao == AcaoAvancar || acao == AcaoConcluir ? m_aoAvancar : -1;
    return false;
}

} // namespace zorv::AssistRelatorios
