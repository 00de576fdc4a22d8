#pragma once

#include <array>
#include <memory>

#include <QString>

#include "model/TBeneficiarioZorv.h"
#include "model/TCodigoRetencao.h"
#include "model/TCompensacao.h"
#include "model/TDataLaudo.h"
#include "model/TInMolestia.h"
#include "model/TMonetarioTotal.h"
#include "model/TMunicipio.h"
#include "model/TProcesso.h"
#include "model/TRendimentosIsentos.h"
#include "model/TRendimentosTributaveis.h"
#include "model/TSubJudice.h"
#include "model/TVara.h"

namespace zorv {

class TErros;
class TZorv;
class TZorvAnexo;

/// One beneficiary under one retention code in one annex of a declaration
/// (the declaration itself or a fund, club or judicial-process annex), with
/// its value blocks, optional process, court and municipality, and the
/// serious-illness indicator with the date of its medical report.
///
/// The validations answer a message number (0 valid) and raise nothing; the
/// pending-issue checks append EZorvItemError findings to a list.
class TZorvItem {
public:
    static constexpr int Meses = 13;

    /// Builds the beneficiary (with the fund rule for an item of a fund or
    /// club annex), the blocks and the live tax totals. Neither pointer is
    /// owned; both must outlive the item.
    TZorvItem(TZorv* zorv, TZorvAnexo* anexo);
    virtual ~TZorvItem();
    TZorvItem(const TZorvItem&) = delete;
    TZorvItem& operator=(const TZorvItem&) = delete;

    /// Empties the key, every block, the beneficiary, the code and the texts.
    /// Annex, declaration and both annex flags stay.
    void Limpa();
    /// The values into another item: deduction flag, key, beneficiary, code,
    /// blocks and texts; annex, declaration, annex flags and error list stay.
    void CopiaPara(TZorvItem& destino) const;
    /// Binds the list the recording setters of the beneficiary and blocks use.
    void SetErros(TErros* erros);
    TErros* GetErros() const { return m_erros; }

    void SetChave(const QString& texto) { m_chave = texto; }
    QString GetChave() const { return m_chave; }

    /// Takes the code (freeing the one held before) and marks the item modified.
    void SetCodigoRetencao(std::unique_ptr<TCodigoRetencao> codigo);
    TCodigoRetencao& GetCodigoRetencao() const { return *m_codigo; }

    /// The month's withheld tax plus the two compensated amounts (mes 1..13).
    TMonetarioTotal& GetTotalMes(int mes);
    /// Withheld plus compensated tax over January to December.
    TMonetarioTotal& GetTotalAnual() { return m_totalAnual; }

    /// True once any value the item stores changed (the report date and the
    /// illness indicator too); the answer is kept until SetModificado(false).
    bool GetModificado() const;
    /// Sets the kept answer and the flag of every part.
    virtual void SetModificado(bool valor);

    /// Zeroes the thirteenth value of every series that has one (not the
    /// illness series of the suspended block).
    void LimpaDecimoTerceiro();
    /// Zeroes the 13 illness values of the taxable block.
    void LimpaMolestia();
    /// The month's net taxable income into destino.
    void CalculaRendimentoLiquido(int mes, TMonetario& destino);

    /// NaoFoiPossivelConcluirOperacao without annex or declaration key; else the beneficiary's, the
    /// code's and the declarant-as-beneficiary checks, first refusal wins.
    Msg Valida();
    /// The code rules for the item given (always this item).
    Msg ValidaCodigoRetencao(TZorvItem& item);
    /// The code's person kind; DeclaranteBeneficiarioDeleMesmo or
    /// DeclaranteBeneficiarioDeleMesmoNaVerificacao when the declarant is the beneficiary.
    Msg ValidaDeclaranteBeneficiario();
    /// CodigoReceitaNaoValidoAno when the code exists but for another calendar year.
    Msg ValidaAnoCodigo(TZorvItem& item);
    /// VigenciaSoPessoaJuridica to VigenciaDesdeMarco2003 for codes out of force in the months that hold
    /// values.
    Msg ValidaVigenciaCodigo(TZorvItem& item);

    /// The pending-issue checks of the item; ends with VerificaValores.
    void Verifica(TErros& erros);
    /// The value checks, month by month, then over the year.
    void VerificaValores(TErros& erros);

    TBeneficiarioZorv& GetBeneficiario() { return *m_beneficiario; }
    const TBeneficiarioZorv& GetBeneficiario() const { return *m_beneficiario; }
    TRendimentosTributaveis& GetTributaveis() { return *m_tributaveis; }
    TSubJudice& GetSubJudice() { return *m_subJudice; }
    TRendimentosIsentos& GetIsentos() { return *m_isentos; }
    TCompensacao& GetCompensacao() { return *m_compensacao; }
    TProcesso& GetProcesso() { return *m_processo; }
    TVara& GetVara() { return *m_vara; }
    TMunicipio& GetMunicipio() { return *m_municipio; }
    TDataLaudo& GetDataLaudo() { return *m_dataLaudo; }
    TInMolestia& GetInMolestia() { return *m_inMolestia; }
    TZorv* GetZorv() const { return m_zorv; }
    TZorvAnexo* GetAnexo() const { return m_anexo; }

    /// "1" for an item of a fund, club or process annex, "0" for the
    /// declarant's own; set at construction and by the beneficiary-items loader.
    QString IndicadorAnexo;
    /// The ACAO sent with the item to the store procedures.
    quint8 Acao = 2;
    /// 1 when the item belongs to a judicial-process annex; set by whoever
    /// works on process annexes.
    qint16 IndicadorProcesso = 0;
    /// The itemised-deduction mark of the item (DEDUCAO_ESPECIALIZADA).
    quint8 IndicadorDeducaoEspecializada = 0;

private:
    bool EhAnexoFC() const;

    std::unique_ptr<TBeneficiarioZorv> m_beneficiario;
    std::unique_ptr<TRendimentosTributaveis> m_tributaveis;
    std::unique_ptr<TSubJudice> m_subJudice;
    std::unique_ptr<TRendimentosIsentos> m_isentos;
    std::unique_ptr<TCompensacao> m_compensacao;
    std::unique_ptr<TCodigoRetencao> m_codigo;
    std::unique_ptr<TProcesso> m_processo;
    std::unique_ptr<TVara> m_vara;
    std::unique_ptr<TMunicipio> m_municipio;
    std::unique_ptr<TDataLaudo> m_dataLaudo;
    std::unique_ptr<TInMolestia> m_inMolestia;
    // After the blocks: the totals stop observing before their members go.
    std::array<TMonetarioTotal, Meses> m_totaisMes;
    TMonetarioTotal m_totalAnual;

    QString m_chave;
    TErros* m_erros = nullptr;
    TZorvAnexo* m_anexo = nullptr;
    TZorv* m_zorv = nullptr;
    mutable bool m_modificado = false;
};

/// The description of the annual "other" exempt income is acceptable: not
/// empty, holds a letter a-z, no character four times in a row, no doubled
/// "," "." ":" ";" and no "|".
bool DescricaoOutrosValida(const QString& texto);

} // namespace zorv
