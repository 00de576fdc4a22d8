#pragma once

#include <memory>

#include <QString>

#include "import/TDeclaranteImportacao.h"
#include "import/TResultadoImportacao.h"

namespace zorv {

class IConflitoBeneficiario;
class IProgresso;
class TArquivoDados;
class TDecisaoBeneficiario;
class TFachadaAnalise;
class TFachadaImportacao;
class TZorv;

/// The import wizard's hold on the program's run: the three passes, each
/// returning the run's result, the declarant the header named (shown and
/// adjusted on the declarant page), and the few controls the pages use.
/// Windows reach the run state only through it.
class TExecucaoImportacao {
public:
    /// Over the current run of the import service in use; a run starts when
    /// none is going.
    TExecucaoImportacao();
    /// Lets go of the conflict question it installed and of the progress.
    ~TExecucaoImportacao();

    TExecucaoImportacao(const TExecucaoImportacao&) = delete;
    TExecucaoImportacao& operator=(const TExecucaoImportacao&) = delete;

    const TResultadoImportacao& Resultado() const;
    /// The summary of a stopped run zeroes its counters.
    TResultadoImportacao& Resultado();
    const TDeclaranteImportacao& Declarante() const;
    TDeclaranteImportacao& Declarante();
    /// The result and the declarant, for whoever prints the report.
    TFimImportacao Fim() const;

    /// The layout version the file's first line names (0: none).
    void DefineVersao(quint8 versao);
    /// Rewrites the log empty and zeroes the analysis counters.
    void ReiniciaLog();
    /// Cancel: the passes stop at their next line.
    void Interrompe();
    /// After a run stopped at 5,000 errors, nothing counts as imported.
    void ZeraContadoresImportacao();
    /// The declaration being built from the file (null when none).
    TZorv* ZorvImportado() const;

    /// Pre-analysis of the file's header over the databases' lookups (the
    /// template first), its progress on `progresso` (not owned), and the
    /// beneficiary conflicts asked on `conflito` (which must outlive this
    /// object). A refused header leaves the run Parado; otherwise the file
    /// stays open for the analysis.
    const TResultadoImportacao& PreAnalisa(const QString& arquivo, IProgresso* progresso,
                                           IConflitoBeneficiario& conflito);
    /// A pre-analysed file waits for its analysis.
    bool AnaliseAberta() const { return bool(m_analise); }
    /// Analysis pass over the file the pre-analysis left open.
    const TResultadoImportacao& Analisa();
    /// Closes the analysed file; the analysis stays for a later pass.
    void FechaArquivoAnalise();
    /// Closes the analysed file and ends the analysis.
    void EncerraAnalise();

    /// Ends the analysis and readies the import pass.
    void PreparaImportacao();
    /// Attaches the progress of the import pass and opens the file again.
    bool AbreImportacao(const QString& arquivo, IProgresso* progresso);
    /// Import pass over the opened file.
    const TResultadoImportacao& Importa();
    /// Closes the imported file (when open) and ends the import.
    void EncerraImportacao(bool fecha);

    /// The wizard closed: the log is closed and nobody answers conflicts.
    void Encerra();

private:
    TArquivoDados& m_estado;
    std::unique_ptr<TFachadaAnalise> m_analise;
    std::unique_ptr<TFachadaImportacao> m_importacao;
    std::unique_ptr<TDecisaoBeneficiario> m_decisao;
};

/// Lets the import service in use free its run state once the result was
/// handed on: the next run starts with zero counters, no end reason, no
/// apply-to-all answer and a new log.
void LiberaArquivoDados();

} // namespace zorv
