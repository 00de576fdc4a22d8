/*
 * Keeps the first reason a run ended, and from it derives the final situation and whether the
 * import counters still stand.
 */
#include "import/TResultadoImportacao.h"

namespace zorv {

void TResultadoImportacao::SetMotivoFim(TMotivoFim motivo) {
    if (MotivoFim == TMotivoFim::Nenhum)
        MotivoFim = motivo;
}

void TResultadoImportacao::ZeraContadoresImportacao() {
    // A cancelled or finished run keeps its counts. Errors, warnings, rejected records and
    // rejected holders and dependants are not reset below.
    if (MotivoFim != TMotivoFim::LimiteErros)
        return;
    Operadoras = TitularesAdicionados = DependentesAdicionados = 0;
    BeneficiariosAdicionados = BeneficiariosSubstituidos = BeneficiariosConsolidados = 0;
    BeneficiariosMantidos = 0;
    BeneficiariosRejeitados = 0;
    Fundos = ProcessosTrabalho = ProcessosFederal = ProcessosEstadual = 0;
    Remessas = RraDeclarante = RraProcesso = 0;
}

TSituacaoImportacao TResultadoImportacao::SituacaoFinal() const {
    using S = TSituacaoImportacao;
    switch (MotivoFim) {
    case TMotivoFim::Cancelado:
        return PlanoSaudeIgnorado ? S::CanceladaPlanoSaudeIgnorado : S::Cancelada;
    case TMotivoFim::LimiteErros:
        return PlanoSaudeIgnorado ? S::LimiteErrosPlanoSaudeIgnorado : S::LimiteErros;
    case TMotivoFim::Nenhum:
        break;
    }
    // Reached only without an end reason; a cancelled run with health-plan data left out has
    // already returned CanceladaPlanoSaudeIgnorado.
    return PlanoSaudeIgnorado ? S::PlanoSaudeIgnorado : S::Concluida;
}

} // namespace zorv
