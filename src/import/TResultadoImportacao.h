#pragma once

#include <QString>
#include <QtGlobal>

#include "import/TDeclaranteImportacao.h"

namespace zorv {

/// The first reason a run ended before its end.
enum class TMotivoFim : quint8 {
    Nenhum = 0,
    Cancelado = 1,
    /// Stopped at 5,000 errors.
    LimiteErros = 2,
};

/// How a run ended, as the error report tells it: the end reason, with the
/// health-plan data left out or not.
enum class TSituacaoImportacao : quint8 {
    Concluida = 0,
    Cancelada = 1,
    LimiteErros = 2,
    PlanoSaudeIgnorado = 3,
    CanceladaPlanoSaudeIgnorado = 4,
    LimiteErrosPlanoSaudeIgnorado = 5,
};

/// What one analysis and import run leaves behind: how it ended, what it
/// counted and where its log is. The passes return it, the wizard's summary
/// shows it and the error report prints it.
class TResultadoImportacao {
public:
    // How the run ended.
    /// Cancel, or 5,000 errors: every pass loop stops.
    bool Cancelado = false;
    /// The current pass ran to its end.
    bool Concluido = false;
    /// The file cannot be imported.
    bool Parado = false;
    /// First reason the run ended.
    TMotivoFim MotivoFim = TMotivoFim::Nenhum;
    /// Health-plan data already stored for the declarant was left out.
    bool PlanoSaudeIgnorado = false;
    /// RRA items were already stored in the declaration.
    bool RraNaBase = false;
    /// The file brought an accepted RRA block.
    bool BlocoRra = false;

    // Counters.
    qint32 QtdErros = 0;
    qint32 QtdAvisos = 0;
    qint32 Fundos = 0;
    qint32 ProcessosTrabalho = 0;
    qint32 ProcessosFederal = 0;
    qint32 ProcessosEstadual = 0;
    qint32 RraDeclarante = 0;
    qint32 RraProcesso = 0;
    qint32 BeneficiariosAdicionados = 0;
    qint32 BeneficiariosSubstituidos = 0;
    qint32 BeneficiariosConsolidados = 0;
    /// Already stored and kept as they were, by the user's answer.
    qint32 BeneficiariosMantidos = 0;
    qint32 BeneficiariosRejeitados = 0;
    qint32 RegistrosRejeitados = 0;
    qint32 Remessas = 0;
    qint32 Operadoras = 0;
    qint32 TitularesAdicionados = 0;
    qint32 DependentesAdicionados = 0;
    qint32 TitularesRejeitados = 0;
    qint32 DependentesRejeitados = 0;

    void IncrementaErros() { ++QtdErros; }
    void IncrementaAvisos() { ++QtdAvisos; }
    /// Records the first reason the run ended; later reasons do not replace it.
    void SetMotivoFim(TMotivoFim motivo);
    void DefineMotivoFim(TMotivoFim motivo) { SetMotivoFim(motivo); }
    /// After a run stopped at 5,000 errors, nothing counts as imported.
    void ZeraContadoresImportacao();
    TSituacaoImportacao SituacaoFinal() const;
    /// The import duplicates the RRA items already stored.
    bool RraDuplicado() const { return RraNaBase && BlocoRra; }
    /// The analysis log ("dec.log"); empty while none was opened.
    const QString& CaminhoLog() const { return m_caminhoLog; }

protected:
    QString m_caminhoLog;
};

/// What the import wizard hands back when it closes: the run's result and
/// the declarant its header named.
struct TFimImportacao {
    TResultadoImportacao Resultado;
    TDeclaranteImportacao Declarante;
};

} // namespace zorv
