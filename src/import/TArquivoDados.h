#pragma once

#include <array>
#include <memory>

#include <QFile>
#include <QString>

#include "import/IEstadoLeitura.h"
#include "import/TFlags.h"
#include "import/TTipoRegistro.h"
#include "model/TCodigoRetencao.h"

namespace zorv {

class IConsultasAnalise;

/// The state of one analysis and import run: the layout version, counters,
/// the declarant read from the header, the order keys and nesting of the
/// records accepted so far, the models the rules fill, the line flags and the
/// analysis log. The validator objects read and update it; the drivers reset
/// it per pass. Fields carry the design's names.
class TArquivoDados : public IEstadoLeitura {
public:
    /// The run state of the program, created on first use.
    static TArquivoDados& Instancia();
    /// Frees the program's run state; the next Instancia starts afresh.
    static void Libera();

    TArquivoDados();
    ~TArquivoDados() override;

    TArquivoDados(const TArquivoDados&) = delete;
    TArquivoDados& operator=(const TArquivoDados&) = delete;

    // ---- IEstadoLeitura ----
    void IniciaGauge(qint64 tamanho) override { m_tamanhoArquivo = tamanho; }
    void ContaLinha(qint64 bytes) override;
    qint64 LinhaAtual() const override { return m_flags.LinhaAtual(); }
    bool LinhaImportavel(qint64 linha) const override { return m_flags.Importavel(linha); }
    QString CamposALimpar() override { return m_flags.CamposALimpar(); }
    TFlags& Flags() { return m_flags; }

    // ---- analysis log ----
    /// Creates the log empty (rewrites it); false when it cannot be written.
    bool AbreLog(const QString& caminho);
    void FechaLog();
    const QString& CaminhoLog() const { return m_caminhoLog; }
    /// Appends one line (cp1252, CR LF). A write failure loses the line and
    /// the run goes on.
    void GravaLinhaLog(const QString& linha);

    // ---- counters ----
    void IncrementaErros() { ++QtdErros; }
    void IncrementaAvisos() { ++QtdAvisos; }
    /// Records the first reason the run ended (1 cancelled, 2 stopped at
    /// 5,000 errors); later reasons do not replace it.
    void SetMotivoFim(quint8 motivo);

    // ---- lookups ----
    /// Not owned; null while the analysis has none.
    IConsultasAnalise* Consultas() const { return m_consultas; }
    void SetConsultas(IConsultasAnalise* consultas) { m_consultas = consultas; }

    /// Empties the keys, nesting, declarant and models, as at the start of an
    /// analysis pass; the counters and the log stay.
    void LimpaEstadoAnalise();

    // Run control.
    quint8 Versao = 0;
    bool Cancelado = false;
    bool Parado = false;
    quint8 MotivoFim = 0;
    qint32 QtdErros = 0;
    qint32 QtdAvisos = 0;
    qint32 BeneficiariosRejeitados = 0;
    qint32 RegistrosRejeitados = 0;
    qint32 TitularesAdicionados = 0;
    qint32 TitularesRejeitados = 0;
    qint32 DependentesRejeitados = 0;
    /// Line whose refusal refuses the records that depend on it.
    qint64 LinhaBloco = 0;
    bool DeclaracaoExistente = false;

    // Declarant.
    QString AnoCalendario = QStringLiteral("2012");
    QString NomeDeclarante;
    qint32 NaturezaDeclarante = 0;
    QString NiDeclarante;
    /// 1 DECPF, 2 DECPJ.
    quint8 TipoDeclarante = 0;
    bool IndicadorProcesso = false;
    bool IndicadorFundo = false;
    bool IndicadorExterior = false;
    bool IndicadorPlanoSaude = false;
    bool IndicadorNotarial = false;
    bool IndicadorSocioOstensivo = false;
    bool IndicadorCopa = false;
    bool SituacaoEspecial = false;
    bool InfEncontrado = false;
    /// Month of the event date; 99 without one.
    quint8 MesEvento = 99;
    bool BeneficiarioPJ = false;

    // Order keys and last records.
    QString ChaveBenefDec, CnpjFci, ChaveBenefFci, ChaveProc, ChaveRra, ChaveBenefProc, ChaveBenefRra;
    QString ChaveRemessa, ChaveRemessaPais, CodigoReceita, CnpjOperadora, CpfTitular, ChaveDependente;
    QString CnpjFundo, ChaveValorRemessa, UltimoRegistro;

    // Nesting: 0 declarant, 1 PROC, 2 FCI, 3 RPDE, 4 PSE, 5 RRA.
    quint8 Fase = 0;
    bool DeclaranteLido = false;
    enum IndiceFase { FaseProc, FaseRra, FaseFci, FaseRpde, FasePse };
    std::array<bool, 5> FaseIniciada{};
    /// Type (TTipoRegistro value) of the last accepted record of each level; -1 none.
    int Nivel1 = -1;
    int Nivel2 = -1;
    int Nivel3 = -1;
    bool BlocoProc = false, BlocoRra = false, BlocoFci = false, BlocoRpde = false, BlocoPse = false;

    // Lookup results and rule flags.
    bool TitularExiste = false;
    bool PlanoSaudeIgnorado = false;
    bool BeneficiarioInfExiste = false;
    bool RemessaExiste = false;
    bool RraNaBase = false;
    /// 0 none, 1 CPF, 2 CNPJ.
    quint8 TipoAdvogado = 0;
    QString NiAdvogado;

    // The current item: its retention code as the last revenue-code record set it.
    TCodigoRetencao CodigoItem;
    bool ItemTemCodigo = false;
    bool ItemProcesso = false;

    // The beneficiary abroad being analysed.
    struct TRemessa {
        quint8 TipoPessoa = 0; // 1 CPF, 2 CNPJ, 0 other
        QString Ni;
        QString InTipoBeneficiario; // "F" or "J"
        QString CdPais;
        QString CdRelFonteBeneficiario;
    } Remessa;
    // The payment abroad being analysed.
    struct TValorRemessa {
        QString CdRetencao;
        QString CdTipoRendimento;
        QString CdFormaTributacao;
        QString VlIRRF;
    } ValorRemessa;
    // The RRA being analysed.
    struct TRra {
        quint8 Tipo = 0;
        QString Processo;
        QString Cpf;
        QString Natureza;
    } Rra;

private:
    TFlags m_flags;
    qint64 m_tamanhoArquivo = -1;
    IConsultasAnalise* m_consultas = nullptr;
    QString m_caminhoLog;
    QFile m_log;
};

} // namespace zorv
