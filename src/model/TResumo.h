#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include "model/TMonetario.h"
#include "model/TNumero.h"

namespace zorv {

class TCompensacao;
class TRendimentosTributaveis;
class TSubJudice;
class TZorvAnexo;

/// The totals of one annex (the declarant's own payments, a fund or club, a
/// judicial process) or of the whole declaration. The values are observable,
/// so edit controls bound to them show every change at once.
class TResumo {
public:
    /// What the totals need of one state of an item: its key (empty when never
    /// stored), its action (3 while it is being deleted), its blocks and the
    /// rules of its annex and declaration.
    struct ValoresItem {
        QString Chave;
        int Acao = 0;
        TRendimentosTributaveis* Tributaveis = nullptr;
        const TCompensacao* Compensacao = nullptr;
        const TSubJudice* SubJudice = nullptr;
        /// The item's own itemised-deduction flag (DEDUCAO_ESPECIALIZADA).
        bool DeducaoEspecializada = false;
        /// The annex's itemised-deduction query.
        bool DeducaoEspecializadaAnexo = true;
        /// The calendar year of the item's declaration.
        QString AnoCalendario;
    };

    /// The results of the whole-file recomputation, in ten-thousandths of a
    /// real; the three counts as plain numbers.
    struct Totais {
        qint64 TotalRendimento = 0;
        qint64 TotalDeducao = 0;
        qint64 TotalRetido = 0;
        qint64 TotalMolestia = 0;
        qint64 TotalIsentos = 0;
        qint64 TotalRendimeJudicial = 0;
        qint64 TotalDeducaoJudicial = 0;
        qint64 TotalRetidoJudicial = 0;
        qint64 TotalDeposito = 0;
        qint64 TotalAnoAtual = 0;
        qint64 TotalAnoAnterior = 0;
        qint64 TotalRemessa = 0;
        qint64 TotalRetidoRemessa = 0;
        qint64 QuantidadeOperadoras = 0;
        qint64 QuantidadeTitulares = 0;
        qint64 QuantidadeDependentes = 0;
        qint64 ValorPagoDependentes = 0;
        qint64 ValorPagoTitulares = 0;
    };

    explicit TResumo(TZorvAnexo* anexo);
    ~TResumo();
    TResumo(const TResumo&) = delete;
    TResumo& operator=(const TResumo&) = delete;

    TZorvAnexo* GetAnexo() const { return m_anexo; }

    /// ValorOk := 1 and every value to 0 (observers told of each change).
    void Zera();
    /// Every value (its non-negative reading) and ValorOk into the destination.
    void CopiaPara(TResumo& destino) const;
    /// Any judicial or compensation total above 0; kept in JudiciaisPresentes.
    bool TemValoresJudiciais();
    /// Applies the change of one item, from its state before to its state
    /// after an edit, to the totals. May recompute Atual's monthly deductions.
    void AtualizaValores(const ValoresItem& anterior, const ValoresItem& atual);
    /// Stores the results of the recomputation queries; the beneficiary count
    /// is not touched.
    void AtribuiTotais(const Totais& totais);

    /// The totals mark of the RESUMOS row (column OK).
    quint8 ValorOk = 0;
    bool JudiciaisPresentes = false;

    TNumero Beneficiarios;
    TMonetario Rendimento;
    TMonetario Deducao;
    TMonetario ImpostoRetido;
    TMonetario CompensacaoAnoAtual;
    TMonetario CompensacaoAnosAnteriores;
    TMonetario RendimentoJudicial;
    TMonetario DeducaoJudicial;
    TMonetario ImpostoRetidoJudicial;
    TMonetario DepositoJudicial;
    TMonetario Isentos;
    TMonetario Remessa;
    TMonetario ImpostoRetidoRemessa;
    TNumero Operadoras;
    TNumero Titulares;
    TNumero Dependentes;
    TMonetario PagoDependentes;
    TMonetario PagoTitulares;

    /// The eighteen values in the order above.
    static constexpr int QuantidadeValores = 18;
    std::array<TMonetario*, QuantidadeValores> Valores();
    std::array<const TMonetario*, QuantidadeValores> Valores() const;

private:
    TZorvAnexo* m_anexo;
};

} // namespace zorv
