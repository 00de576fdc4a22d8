#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QFile>
#include <QString>

#include "import/IConflitoBeneficiario.h"
#include "import/IEstadoLeitura.h"
#include "import/TDeclaranteImportacao.h"
#include "import/TEstadoAnalisador.h"
#include "import/TFlags.h"
#include "import/TResultadoImportacao.h"
#include "leiaute/TRegrasAnalisador.h"
#include "leiaute/TTipoRegistro.h"
#include "persistence/TCatalogoPendente.h"

namespace zorv {

class IConsultasAnalise;
class IProgresso;
class TAnexoFC;
class TErros;
class TZorv;
class TZorvItem;
class TZorvAnexo;

/// The state of one analysis and import run: the run's result (how it
/// ended, its counters, its log), the analyser's place in the file, the
/// declarant read from the header, and what the run works with: the layout
/// version, the models the rules fill, the line flags, the lookups and the
/// log file. The validator objects and the stores read and update it; the
/// drivers reset it per pass. Its owner is the import service
/// (`TServicoImportacao`); windows reach it only through TExecucaoImportacao.
/// Fields carry the design's names.
class TArquivoDados : public IEstadoLeitura,
                      public TResultadoImportacao,
                      public TEstadoAnalisador,
                      public TDeclaranteImportacao {
public:
    /// The state of the run in use (the current run of the import service in
    /// use). None is a programming error: asserted, and refused with
    /// std::logic_error where assertions are off.
    static TArquivoDados& EmUso();
    /// A run is going on the import service in use.
    static bool HaEmUso();

    TArquivoDados();
    ~TArquivoDados() override;

    TArquivoDados(const TArquivoDados&) = delete;
    TArquivoDados& operator=(const TArquivoDados&) = delete;

    // ---- IEstadoLeitura ----
    /// Gauge at 0 with `tamanho` as its maximum; it moves in steps of about
    /// a hundredth of the file.
    void IniciaGauge(qint64 tamanho) override;
    /// Line number + 1, then AvancaGauge.
    void ContaLinha(qint64 bytes) override;
    void AvancaGauge(qint64 bytes);
    qint64 LinhaAtual() const override { return m_flags.LinhaAtual(); }
    bool LinhaImportavel(qint64 linha) const override { return m_flags.Importavel(linha); }
    QString CamposALimpar() override { return m_flags.CamposALimpar(); }
    TFlags& Flags() { return m_flags; }
    /// The nesting state of this run's analysis.
    TRegrasAnalisador& Regras() { return m_regras; }

    // ---- analysis log ----
    /// Creates the log empty (rewrites it); false when it cannot be written.
    bool AbreLog(const QString& caminho);
    /// The log "dec.log" in the temporary data folder, made when missing.
    bool AbreLog();
    /// Rewrites the log empty and zeroes the counters of the analysis.
    void ReiniciaLog();
    /// Closes the log (the file stays).
    void FechaLog();
    /// Closes the log at the end of an import run: an empty log is deleted
    /// unless the run ended early or RRA items were found already stored.
    void FechaLogFinal();
    /// Appends one line (cp1252, CR LF). A write failure loses the line and
    /// the run goes on.
    void GravaLinhaLog(QStringView linha);
    /// A buffer to build a log line in, its allocation kept from line to line.
    QString& TextoLinhaLog() { return m_textoLog; }

    // ---- run control ----
    /// Sizes the line bits for a file of `tamanhoArquivo` bytes (one bit for
    /// about 30 bytes, plus 15) and clears Parado and Cancelado.
    void PreparaAnalise(qint64 tamanhoArquivo);
    /// Attaches the progress of the current pass (not owned; may be null): its
    /// gauge counts the bytes read of the file, its status shows the line
    /// number and its cancel request interrupts the pass. Restarts the line
    /// count and rewinds the field-blanking store.
    void DefineGauge(IProgresso* progresso);
    IProgresso* Progresso() const { return m_progresso; }
    void MarcaLinha(qint64 linha, bool importavel) { m_flags.Marca(linha, importavel); }
    /// The file cannot be imported.
    void Para();
    /// Cancel, or 5,000 errors: ends every pass loop.
    void Interrompe();
    /// Polls the progress's cancel request (Interrompe when asked); answers
    /// Cancelado.
    bool AtendeCancelamento();
    /// The current pass ran to its end.
    void Conclui();
    /// The health-plan flag cleared before a new pre-analysis.
    void LimpaSituacao() { PlanoSaudeIgnorado = false; }
    /// The event date (invalid for none) and the month the work declaration
    /// derives from it.
    void DefineDataEvento(const QDate& data);

    // ---- models of the declaration under construction ----
    /// Made by the DECPF/DECPJ handler; a first one exists from the start.
    TZorv* ZorvImportado() const { return m_zorvImportado.get(); }
    /// A new declaration with a new error list (warnings not limited); the
    /// item and annex of the old one are freed first.
    TZorv& NovoZorvImportado();
    /// The current item, made on first use: only the question about a stored
    /// item reads it, and most analyses never ask it.
    TZorvItem* ItemAtual();
    /// Frees the current item; a new one under `anexo` (null: the
    /// declaration's own block) when `cria`.
    void TrocaItemAtual(bool cria, TAnexoFC* anexo = nullptr);
    TAnexoFC* AnexoAtual() const { return m_anexoAtual.get(); }
    /// A new annex of the current declaration.
    TAnexoFC& NovoAnexoAtual();

    // ---- lookups ----
    /// Not owned; null while the analysis has none.
    IConsultasAnalise* Consultas() const { return m_consultas; }
    /// Lookups given from outside (not owned); the run opens no database of
    /// its own while they are given.
    void SetConsultas(IConsultasAnalise* consultas) { m_consultas = consultas; }
    /// Makes the lookups of the run over a declaration database file (empty
    /// name: the template); installed by whoever drives the import.
    using TFabricaAcessoDados = std::function<std::unique_ptr<IConsultasAnalise>(const QString& nomeBanco)>;
    void SetFabricaAcessoDados(TFabricaAcessoDados fabrica) { m_fabricaAcessoDados = std::move(fabrica); }
    /// Opens the lookups of the run through the factory (nothing without
    /// one): the first call of a run on the existing declaration's file or
    /// the template, later calls on NomeBanco.
    void AbreBancoImportacao();
    /// Lookups over the template database (pre-analysis of the header).
    void AbreBancoModelo();
    /// Closes the lookups the run opened.
    void FechaBancoImportacao();
    bool BancoImportacaoAberto = false;
    /// Lookup results of the health-plan and payments-abroad records.
    qint64 IdOperadora = 0;
    qint64 IdTitular = 0;
    qint64 IdRemessa = 0;

    /// Empties the keys, nesting, declarant and models, as at the start of an
    /// analysis pass; the counters and the log stay.
    void LimpaEstadoAnalise();

    /// Layout version of the run: 0 not recognised, 2 or 3.
    quint8 Versao = 0;
    /// "ZORV2013" + ChaveBanco + ".FDB".
    QString NomeBanco;

    /// Apply-to-all answer of the beneficiary conflict.
    TAcaoConflito AcaoTodos = TAcaoConflito::Nenhuma;
    /// The question the beneficiary store asks when an imported item already
    /// exists: the stored item, the imported item (its Acao receives the
    /// answer), a fresh item that receives the sums, and the apply-to-all
    /// answer (written only when the answer holds for all). Installed by the
    /// import wizard; empty while nobody answers.
    using TDecideAcao = std::function<void(TZorvItem& atual, TZorvItem& importado, TZorvItem& soma,
                                           TAcaoConflito& acaoTodos)>;
    TDecideAcao DecideAcao;
    /// The declaration's catalogue row as the import's header records give
    /// it, written once the declaration file holds the import.
    TCatalogoPendente::Parametros CatalogoPendente;

    /// NI of the beneficiary being stored (the beneficiary and RRA stores).
    QString NiBeneficiario, NiBeneficiarioRra;

private:
    TFlags m_flags;
    TRegrasAnalisador m_regras;
    qint64 m_tamanhoArquivo = -1;
    IProgresso* m_progresso = nullptr;
    qint64 m_acumulado = 0;
    qint64 m_passo = 1;
    qint64 m_posicaoGauge = 0;
    std::unique_ptr<TErros> m_errosImportado;
    std::unique_ptr<TZorv> m_zorvImportado;
    // Freed in reverse: the item reads its annex and declaration.
    std::unique_ptr<TAnexoFC> m_anexoAtual;
    std::unique_ptr<TZorvItem> m_itemAtual;
    // The owner of the item still to be made; null when none is due.
    TZorvAnexo* m_donoItem = nullptr;
    IConsultasAnalise* m_consultas = nullptr;
    TFabricaAcessoDados m_fabricaAcessoDados;
    std::unique_ptr<IConsultasAnalise> m_acessoDados;
    void abreAcessoDados(const QString& nome);
    QFile m_log;
    QByteArray m_bytesLog; // the line being written, its allocation kept
    QString m_textoLog;
};

} // namespace zorv
