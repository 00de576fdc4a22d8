/*
 * Applies the storing rules to an item in place. AplicaTributaveis asks SeriePermitida about each
 * series, zeroes what is refused and only then rebuilds the monthly deduction from what is left.
 * The other functions are stateless tests on a series, a year or a store result.
 */
#include "model/TRegrasGravacaoItem.h"

#include "model/TZorvItem.h"

namespace zorv {

namespace {
using Serie = TRendimentosTributaveis::Serie;
// The last index doubles as the slot of the 13th, which is why the loop below compares the month
// with it.
constexpr int kMeses = TRendimentosTributaveis::Meses;
} // namespace

bool TRegrasGravacaoItem::SerieItemizada(int serie) {
    return serie == Serie::DeducaoPO || serie == Serie::DeducaoPP || serie == Serie::DeducaoDP ||
           serie == Serie::DeducaoPA;
}

bool TRegrasGravacaoItem::SeriePermitida(const TCodigoRetencao& codigo, int serie, bool cnpj) {
    switch (serie) {
    case Serie::DeducaoPO:
        return codigo.GetDeducaoPrevidenciaOficial() && !cnpj;
    case Serie::DeducaoPP:
        return codigo.GetDeducaoPrevidenciaPrivada() && !cnpj;
    case Serie::DeducaoDP:
        return codigo.GetDeducaoDependentes() && !cnpj;
    case Serie::DeducaoPA:
        return codigo.GetDeducaoPensaoAlimenticia() && !cnpj;
    default:
        return true;
    }
}

void TRegrasGravacaoItem::AplicaTributaveis(TZorvItem& item) {
    const TCodigoRetencao& codigo = item.GetCodigoRetencao();
    const bool cnpj = item.GetBeneficiario().GetTipo() == 2;
    const bool decimo = codigo.GetDecimoTerceiro();
    TRendimentosTributaveis& t = item.GetTributaveis();
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
        // Skipped because the second loop overwrites this series in every month.
        if (serie == Serie::Deducao)
            continue;
        // For a CNPJ the four itemised series are refused in every month, so the deduction
        // computed below comes out as 0.
        const bool permitida = SeriePermitida(codigo, serie, cnpj);
        for (int mes = 1; mes <= kMeses; ++mes)
            if (!permitida || (mes == kMeses && !decimo && serie != Serie::Molestia))
                t.Valor(serie, mes).SetValor(0);
    }
    // Has to follow the zeroing, so that a refused series adds 0: with 100 in DeducaoPO and 50 in
    // a refused DeducaoPP, the month's deduction is 100, not 150.
    for (int mes = 1; mes <= kMeses; ++mes)
        t.GetDeducao(mes).SetValor(t.GetDeducaoPO(mes).GetValor() + t.GetDeducaoPP(mes).GetValor() +
                                   t.GetDeducaoDP(mes).GetValor() + t.GetDeducaoPA(mes).GetValor());
}

bool TRegrasGravacaoItem::GuardaFilhos(const QString& anoCalendario) {
    // An empty or non-numeric year converts to 0 and so answers false.
    return anoCalendario.toInt() >= 2000;
}

bool TRegrasGravacaoItem::Gravou(TResultadoGravacao resultado) {
    return resultado != TResultadoGravacao::NadaGravado && resultado != TResultadoGravacao::Recusado;
}

} // namespace zorv
