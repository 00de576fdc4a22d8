#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TNaturezas.h"
#include "model/TNiContribuinte.h"
#include "model/TNrRecibo.h"
#include "model/TNumero.h"
#include "model/TRespCnpj.h"
#include "model/TResponsavel.h"
#include "model/TZorvAnexo.h"

namespace zorv {

class IVerificacao;
class TErros;
class TNatureza;
class TUnidadeTrabalho;

/// One declaration in memory: one declarant for one calendar year, with its
/// responsible person, nature, type, special situation, indicators, receipt
/// number, totals and the collections that read and write its database file.
///
/// Each property with a rule has an interactive setter that raises
/// EZorvError and a recording one (suffix RegistrandoErro) that appends the
/// error to the bound list instead. Collections and the two shared
/// units of work are made on first request and freed with the declaration.
class TZorv : public TZorvAnexo {
public:
    /// The program's regular calendar year.
    static QString AnoCalendarioPrograma() { return QStringLiteral("2012"); }
    /// No event month (no special event, or one in December).
    static constexpr quint8 SemMesEvento = 99;
    /// GetCodigoNatureza when no nature is selected.
    static constexpr quint8 SemNatureza = 255;

    TZorv();
    ~TZorv() override;

    // ---- Collections and transactions -------------------------------------
    /// The declarant's own items.
    TColecaoZorvItem* GetItens() override;
    TColecaoBeneficiario* GetBeneficiarios();
    /// The annexes of the kind in TipoAnexos.
    TColecaoAnexo* GetAnexos();
    TColecaoComprovante* GetComprovantes();
    TColecaoResumo* GetResumos();
    /// The whole-declaration totals, made again on request after Limpa.
    TResumo* GetResumoTotal();
    /// Frees the items, beneficiaries, retention-code, annexes, statements and
    /// totals collections; each is made again on its next request.
    void LiberaColecoes();
    /// Zeroes the whole-declaration and declarant totals and loads them from
    /// the totals collection (over every annex for a declaration with funds
    /// or processes).
    void CarregaResumo();

    /// The pending-issue checks of this declaration, written into the
    /// verification frame; `contador` counts the records verified across the
    /// run. True when the run counted no error and was not stopped.
    bool Verifica(TErros& erros, IVerificacao& verificacao, int& contador);
    /// The declarant's own checks, appended to the list.
    void VerificaDeclarante(TErros& erros);
    void VerificaRemessas(TErros& erros, IVerificacao& verificacao, int& contador);
    /// The payments of one beneficiary abroad.
    void VerificaRemessa(TErros& erros, IVerificacao& verificacao, int& contador, qint32 idRemessa,
                         const QString& nome);
    void VerificaPlanosSaude(TErros& erros, IVerificacao& verificacao, int& contador);
    /// The holders of one operator, whose row is written under `cnpj` when needed.
    void VerificaOperadoraPlanoSaude(TErros& erros, IVerificacao& verificacao, int& contador,
                                     qint32 idOperadora, const QString& cnpj);
    /// The dependants of one holder; `titularEscrito` tells whether its row is out.
    void VerificaTitularPlanoSaude(TErros& erros, IVerificacao& verificacao, int& contador, qint32 idTitular,
                                   const QString& cpfBase, const QString& linhaTitular, qint64 valorPago,
                                   bool titularEscrito, const QString& cnpj);
    /// "RraDec" the declarant's RRA items (kind 1), anything else the courts' (kind 2).
    void VerificaRra(TErros& erros, IVerificacao& verificacao, int& contador, const QString& tipo);
    /// RRA items of kind 1 or 2.
    int QuantidadeRra(int tipo);

    /// The unit of work of the annexes and the verification's direct queries;
    /// null until a collection gives it. The declaration keeps the data
    /// layer's units without knowing them.
    TUnidadeTrabalho* GetUnidadeAnexos() const { return m_unidadeAnexos.get(); }
    void SetUnidadeAnexos(std::shared_ptr<TUnidadeTrabalho> unidade);
    /// The unit of work of the items, beneficiaries, statements and totals.
    TUnidadeTrabalho* GetUnidadeItens() const;
    void SetUnidadeItens(std::shared_ptr<TUnidadeTrabalho> unidade);
    /// Uses another declaration's items unit without owning it (a work copy
    /// of that declaration); null ends the loan. The lender outlives it.
    void EmprestaUnidadeItens(TUnidadeTrabalho* unidade);

    // ---- Plain accessors ---------------------------------------------------
    void SetZorvDk(const QString& valor) { m_zorvDk = valor; }
    QString GetZorvDk() const { return m_zorvDk; }
    QString GetAnoCalendario() const { return m_anoCalendario; }
    QString GetAnoCalendarioAtual() const { return AnoCalendarioPrograma(); }
    TNiContribuinte& GetEstabelecimentoResponsavel() { return m_estabelecimentoResponsavel; }
    TRespCnpj& GetRespCnpj() { return m_respCnpj; }
    TResponsavel& GetResponsavel() { return m_responsavel; }
    TNaturezas& GetNaturezas() { return m_naturezas; }
    /// The selected nature; null when none.
    TNatureza* GetNatureza() const { return m_natureza; }
    /// The code of the selected nature, or SemNatureza.
    quint8 GetCodigoNatureza() const;
    void SetDataGera(const QDateTime& valor) { m_dataGera = valor; }
    /// The writer's mark of a successful write.
    void AtribuiDataGeracao(const QDateTime& valor) { m_dataGera = valor; }
    /// Null when the declaration file was never written.
    QDateTime GetDataGera() const { return m_dataGera; }
    QString GetDataEvento() const { return m_dataEvento; }
    QString GetTipo() const { return m_tipo; }
    quint8 GetSituacaoEspecial() const { return m_situacaoEspecial; }
    qint32 GetQuantidadeVolumes() const { return m_quantidadeVolumes; }
    qint32 GetNumeroEstabelecimentos() const { return m_numeroEstabelecimentos; }
    TNumero& GetVolumes() { return m_volumes; }
    TNumero& GetEstabelecimentos() { return m_estabelecimentos; }
    quint8 GetAdministradoraFundos() const { return m_administradoraFundos; }
    quint8 GetDepositarioJudicial() const { return m_depositarioJudicial; }
    quint8 GetSocioOstensivo() const { return m_socioOstensivo; }
    void SetPlanoSaude(quint8 valor) { m_planoSaude = valor; }
    quint8 GetPlanoSaude() const { return m_planoSaude; }
    void SetServicoNotarial(quint8 valor) { m_servicoNotarial = valor; }
    quint8 GetServicoNotarial() const { return m_servicoNotarial; }
    void SetCopa(quint8 valor) { m_copa = valor; }
    quint8 GetCopa() const { return m_copa; }
    void SetAnoCalendarioArquivo(const QString& valor) { m_anoCalendarioArquivo = valor; }
    QString GetAnoCalendarioArquivo() const { return m_anoCalendarioArquivo; }
    void SetSituacaoEspecialArquivo(quint8 valor) { m_situacaoEspecialArquivo = valor; }
    quint8 GetSituacaoEspecialArquivo() const { return m_situacaoEspecialArquivo; }
    /// 0 not imported, 2 declarant filled from an import file header, 1 import being stored.
    void SetEstagioImportacao(quint8 valor) { m_estagioImportacao = valor; }
    quint8 GetEstagioImportacao() const { return m_estagioImportacao; }
    QString GetAnoCalendarioOriginal() const { return m_anoCalendarioOriginal; }
    TNrRecibo& GetNrRecibo() { return m_nrRecibo; }
    void SetSemPendenciaFundos(quint8 valor) { SemPendenciaFundos = valor; }
    void SetSemPendenciaProcessos(quint8 valor) { SemPendenciaProcessos = valor; }
    /// The itemised-deduction rule of the year (after 2007, or 2007 without
    /// special situation); nothing consults it.
    bool GetRegraDeducaoEspecializada() const { return m_regraDeducaoEspecializada; }

    // ---- Setters with rules ------------------------------------------------
    /// A refused year empties the year and raises 74. A year after 2012
    /// makes the declaration one of special situation.
    void SetAnoCalendario(const QString& ano);
    /// A refused year empties the year and appends 74.
    void SetAnoCalendarioRegistrandoErro(const QString& ano);
    /// Stores the year chosen at import and recomputes the year indicators.
    void SetAnoCalendarioOriginal(const QString& ano);
    void SetTipo(const QString& tipo);
    /// Appends 28 and keeps the type when refused.
    void SetTipoRegistrandoErro(const QString& tipo);
    /// Raises 25 and keeps the old value when refused.
    void SetSituacaoEspecial(quint8 especial);
    /// Selects the nature of this declaration's table with the same code;
    /// raises 191 or 27 when refused.
    void SetNatureza(const TNatureza* natureza);
    /// Selects the nature whatever the check says; appends its error.
    void SetNaturezaRegistrandoErro(const TNatureza* natureza);
    /// Appends 192 or 27 and selects nothing when refused.
    void SetCodigoNaturezaRegistrandoErro(quint8 codigo);
    /// Stores the date text and derives MesEvento from it.
    void SetDataEvento(const QString& data);
    void SetQuantidadeVolumes(qint32 valor);
    void SetNumeroEstabelecimentos(qint32 valor);
    /// 0 for a calendar year before 1999.
    void SetAdministradoraFundos(quint8 valor);
    /// 0 for a calendar year before 2004.
    void SetDepositarioJudicial(quint8 valor);
    /// A non-zero value needs a selected nature other than 9.
    void SetSocioOstensivo(quint8 valor);

    // ---- Checks ------------------------------------------------------------
    /// AnoCalendarioInvalidoNaTabela unless the year is exactly four digits
    /// from 2003 to 2013; a blank year passes when permiteVazio.
    static Msg ValidaAnoCalendario(const QString& ano, bool permiteVazio);
    /// IndicadorTipoDeclaracaoDiferenteOriginal unless "O" or "R".
    static Msg ValidaTipo(const QString& tipo);
    /// DeclaracaoSituacaoEspecialNoAno for a normal declaration of 2013.
    static Msg ValidaSituacaoEspecial(quint8 especial, const QString& ano);
    /// IndicadorNaturezaDeclaranteAusente (no nature while a choice exists)
    /// or IndicadorNaturezaDeclaranteInvalido (unknown code).
    Msg ValidaNatureza(const TNatureza* natureza, bool permiteVazio) const;
    /// IndicadorNaturezaDeclaranteIncompativelNumero when the code does not suit
    /// the declarant's number, IndicadorNaturezaDeclaranteInvalido for a code of 10 or more.
    Msg ValidaNaturezaContribuinte(quint8 codigo, const QString& ano) const;
    /// DataEventoInvalida when not a date, DataEventoForaAnoCalendario when
    /// outside the calendar year; no date (empty, an empty mask, 30/12/1899,
    /// 30/12/99) passes.
    Msg ValidaDataEvento(const QString& data) const;

    // ---- Derived state -----------------------------------------------------
    /// Fills the natures available by the kind of the declarant's number.
    void AtualizaNaturezas();
    /// Posterior2005 from the calendar year.
    void AtualizaIndicadoresAno();
    void AtualizaDeducaoEspecializada();

    // ---- Copies, clearing and binding ---------------------------------------
    void SetErros(TErros* erros) override;
    void Limpa() override;
    using TZorvAnexo::CopiaPara;
    /// The declaration into another one; the year goes through the
    /// destination's SetAnoCalendario, which may raise.
    void CopiaPara(TZorv& destino);

    /// The time since the previous call as "<days>d hh:nn:ss"; restarts the
    /// measurement.
    QString TempoDecorrido();
    QString TempoDecorrido(const QDateTime& agora);

    // ---- Fields read and written directly ------------------------------------
    /// The declaration database file name, set by the catalogue.
    QString Arquivo;
    /// The previous file name while the catalogue renames the file.
    QString ArquivoAnterior;
    bool ArquivoAlterado = false;
    /// Which annexes GetAnexos makes its collection for: 0 funds and clubs, 1 processes.
    qint16 TipoAnexos = 0;
    /// 1 closing of an estate, 2 leaving the country, 0 or -1 not given.
    qint16 TipoEvento = 0;
    bool Posterior2005 = false;
    /// The reference year of this edition, the upper bound of the codes read.
    QString AnoReferencia = QStringLiteral("2013");
    /// Payments to residents abroad.
    quint8 Remessa = 0;
    bool LucrosDividendos = false;
    bool PagamentoTitularMicroempresa = false;
    /// The month of the special event (1 to 11), or SemMesEvento.
    quint8 MesEvento = SemMesEvento;

    // State of the pending-issue verification.
    quint8 EmVerificacao = 0;
    quint8 SemPendenciaRraDeclarante = 0;
    quint8 SemPendenciaRraJustica = 0;
    quint8 SemPendenciaPlanoSaude = 0;
    quint8 SemPendenciaFundos = 0;
    quint8 SemPendenciaProcessos = 0;
    quint8 SemPendenciaRemessas = 0;
    quint8 SecaoRemessasEscrita = 0;
    quint8 BeneficiarioRemessaEscrito = 0;
    quint8 OperadoraEscrita = 0;

private:
    void RegistraErro(Msg codigo, const QString& args);
    /// The payments-abroad section row and the beneficiary's, each once.
    void EscreveCabecalhosRemessa(IVerificacao& verificacao, const QString& nome);

    std::shared_ptr<TUnidadeTrabalho> m_unidadeAnexos;
    std::shared_ptr<TUnidadeTrabalho> m_unidadeItens;
    TUnidadeTrabalho* m_unidadeItensEmprestada = nullptr;

    QString m_zorvDk;
    QString m_anoCalendario = AnoCalendarioPrograma();
    TNiContribuinte m_estabelecimentoResponsavel{TNiContribuinte::CreateAutomatico};
    TNaturezas m_naturezas;
    TNatureza* m_natureza = nullptr;
    TResponsavel m_responsavel;
    QDateTime m_dataGera;
    TRespCnpj m_respCnpj;
    QString m_tipo = QStringLiteral("O");
    quint8 m_situacaoEspecial = 0;
    quint8 m_administradoraFundos = 0;
    quint8 m_depositarioJudicial = 0;
    qint32 m_quantidadeVolumes = 0;
    qint32 m_numeroEstabelecimentos = 0;
    TNumero m_volumes;
    TNumero m_estabelecimentos;
    std::unique_ptr<TResumo> m_resumoTotal;
    QString m_dataEvento;
    QString m_anoCalendarioOriginal;
    QString m_anoCalendarioArquivo;
    quint8 m_situacaoEspecialArquivo = 0;
    quint8 m_estagioImportacao = 0;
    QDateTime m_inicioTempo;
    QDateTime m_fimTempo;
    quint8 m_socioOstensivo = 0;
    TNrRecibo m_nrRecibo;
    quint8 m_planoSaude = 0;
    quint8 m_servicoNotarial = 0;
    quint8 m_copa = 0;
    bool m_regraDeducaoEspecializada = false;

    TPosseColecao<TColecaoBeneficiario> m_beneficiarios;
    TPosseColecao<TColecaoAnexo> m_anexos;
    TPosseColecao<TColecaoComprovante> m_comprovantes;
    TPosseColecao<TColecaoResumo> m_resumos;
};

} // namespace zorv
