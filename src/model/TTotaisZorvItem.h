#pragma once

#include <memory>

#include "model/TCodigoRetencao.h"
#include "model/TMonetario.h"

namespace zorv {

class TZorvItem;

/// The yearly totals of one item, copied when the item is added to a
/// statement; no reference to the item is kept. The thirteenth-salary values
/// enter only the amounts that say so.
class TTotaisZorvItem {
public:
    explicit TTotaisZorvItem(TZorvItem& item);
    ~TTotaisZorvItem();
    TTotaisZorvItem(const TTotaisZorvItem&) = delete;
    TTotaisZorvItem& operator=(const TTotaisZorvItem&) = delete;

    /// A copy of the item's code.
    TCodigoRetencao& GetCodigo() const { return *m_codigo; }

    TMonetario Rendimento;
    /// Withheld plus compensated tax (calendar and previous years).
    TMonetario Imposto;
    /// Previous-years compensation, thirteenth included.
    TMonetario CompensacaoAnosAnteriores;
    TMonetario DecimoTerceiroLiquido;
    TMonetario DecimoTerceiroLiquidoSuspenso;
    TMonetario DepositoDecimoTerceiroSuspenso;
    TMonetario RendimentoSuspenso;
    /// Tax not withheld because of the suspension.
    TMonetario ImpostoSuspenso;
    TMonetario DepositoSuspenso;
    TMonetario Deducao;
    TMonetario VoluntarioCopa;
    TMonetario BolsaMedicoResidente;
    TMonetario DeducaoSuspensa;
    TMonetario PrevidenciaOficial;
    TMonetario PrevidenciaPrivada;
    TMonetario PensaoAlimenticia;
    TMonetario PrevidenciaOficialSuspensa;
    TMonetario PrevidenciaPrivadaSuspensa;
    TMonetario PensaoAlimenticiaSuspensa;
    TMonetario AbonoPecuniario;
    TMonetario DiariaAjudaCusto;
    TMonetario IndenizacaoRescisao;
    /// Over-65 portion, thirteenth included.
    TMonetario Parcela65Anos;
    /// Serious-illness income, thirteenth included.
    TMonetario Molestia;

private:
    std::unique_ptr<TCodigoRetencao> m_codigo;
};

} // namespace zorv
