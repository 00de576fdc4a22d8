#include "import/TResultadoImportacao.h"

namespace zorv {

void TResultadoImportacao::SetMotivoFim(quint8 motivo) {
    if (MotivoFim == 0)
        MotivoFim = motivo;
}

void TResultadoImportacao::ZeraContadoresImportacao() {
    if (MotivoFim != 2)
        return;
    Operadoras = TitularesAdicionados = DependentesAdicionados = 0;
    BeneficiariosAdicionados = BeneficiariosSubstituidos = BeneficiariosConsolidados = 0;
    BeneficiariosMantidos = 0;
    BeneficiariosRejeitados = 0;
    Fundos = ProcessosTrabalho = ProcessosFederal = ProcessosEstadual = 0;
    Remessas = RraDeclarante = RraProcesso = 0;
}

quint8 TResultadoImportacao::SituacaoFinal() const {
    quint8 r = PlanoSaudeIgnorado ? 3 : 0;
    if (MotivoFim == 1)
        r += 1;
    else if (MotivoFim == 2)
        r += 2;
    return r;
}

} // namespace zorv
