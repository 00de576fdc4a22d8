/*
 * Reads the yearly totals of one item once, in the constructor, and keeps them as separate values.
 * Most are plain copies of a total from the item's taxable, suspended, exempt or compensation
 * block; the rest are sums with the thirteenth value or net amounts worked out here.
 */
#include "model/TTotaisZorvItem.h"

#include "model/TZorv.h"
#include "model/TZorvItem.h"

namespace zorv {

TTotaisZorvItem::TTotaisZorvItem(TZorvItem& item) : m_codigo(std::make_unique<TCodigoRetencao>()) {
    item.GetCodigoRetencao().CopiaPara(*m_codigo);
    TRendimentosTributaveis& t = item.GetTributaveis();
    TSubJudice& s = item.GetSubJudice();
    TRendimentosIsentos& i = item.GetIsentos();
    TCompensacao& c = item.GetCompensacao();

    Rendimento.SetValor(t.TotalRendimento().GetValor());
    Imposto.SetValor(item.GetTotalAnual().GetValor());
    // The yearly total leaves the thirteenth out, so index 13 is added: 1000 for the year and 200
    // for the thirteenth give 1200.
    CompensacaoAnosAnteriores.SetValor(c.TotalAnosAnteriores().GetValor() +
                                       c.GetAnosAnteriores(13).GetValor());
    item.CalculaRendimentoLiquido(13, DecimoTerceiroLiquido);

    // Net suspended thirteenth: income less deductions less deposit. Income 5000, deductions 300
    // and 200 and a deposit of 500 leave 4000. Nothing here holds the result at zero.
    qint64 suspenso = s.GetRendimento(13).GetValor();
    const TZorv* zorv = item.GetZorv();
    // An item without a declaration is treated as one with itemised deductions; otherwise the
    // single deduction value is used.
    if (!zorv || zorv->GetDeducaoEspecializada())
        suspenso -= s.GetDeducaoPO(13).GetValor() + s.GetDeducaoPP(13).GetValor() +
                    s.GetDeducaoDP(13).GetValor() + s.GetDeducaoPA(13).GetValor();
    else
        suspenso -= s.GetDeducao(13).GetValor();
    suspenso -= s.GetDepositoJudicial(13).GetValor();
    DecimoTerceiroLiquidoSuspenso.SetValor(suspenso);
    DepositoDecimoTerceiroSuspenso.SetValor(s.GetDepositoJudicial(13).GetValor());
    RendimentoSuspenso.SetValor(s.TotalRendimento().GetValor());
    ImpostoSuspenso.SetValor(s.TotalImpostoRetido().GetValor());
    DepositoSuspenso.SetValor(s.TotalDepositoJudicial().GetValor());

    Deducao.SetValor(t.TotalDeducao().GetValor());
    VoluntarioCopa.SetValor(i.TotalVoluntarioCopa().GetValor());
    BolsaMedicoResidente.SetValor(i.TotalBolsaMedicoResidente().GetValor());
    DeducaoSuspensa.SetValor(s.TotalDeducao().GetValor());
    PrevidenciaOficial.SetValor(t.TotalDeducaoPO().GetValor());
    PrevidenciaPrivada.SetValor(t.TotalDeducaoPP().GetValor());
    PensaoAlimenticia.SetValor(t.TotalDeducaoPA().GetValor());
    PrevidenciaOficialSuspensa.SetValor(s.TotalDeducaoPO().GetValor());
    PrevidenciaPrivadaSuspensa.SetValor(s.TotalDeducaoPP().GetValor());
    PensaoAlimenticiaSuspensa.SetValor(s.TotalDeducaoPA().GetValor());
    AbonoPecuniario.SetValor(i.TotalAbonoPecuniario().GetValor());
    DiariaAjudaCusto.SetValor(i.TotalDiariaAjudaCusto().GetValor());
    IndenizacaoRescisao.SetValor(i.TotalIndenizacaoRescisao().GetValor());
    // This sum and the next include the thirteenth, unlike the plain copies above.
    Parcela65Anos.SetValor(i.TotalParcela65Anos().GetValor() + i.GetParcela65Anos(13).GetValor());
    Molestia.SetValor(t.TotalMolestia().GetValor() + t.GetMolestia(13).GetValor());
}

TTotaisZorvItem::~TTotaisZorvItem() = default;

} // namespace zorv
