/*
 * Keeps the totals of an annex or declaration, either by differences or by wholesale assignment.
 * AtualizaValores adds the difference between an item's states before and after an edit, so the
 * earlier state must still hold its old amounts when it is passed in. AtribuiTotais overwrites the
 * totals with results computed elsewhere. Differences are formed in 128 bits and clamped to 64 on
 * storing.
 */
#include "model/TResumo.h"

#include <algorithm>
#include <limits>

#include "model/TCompensacao.h"
#include "model/TRendimentosTributaveis.h"
#include "model/TSubJudice.h"

namespace zorv {

namespace {

__extension__ using Largo = __int128;

// Clamps to the 64-bit limits instead of wrapping: 2^63 becomes 2^63 - 1, and -2^63 - 1 becomes
// -2^63.
qint64 satura(Largo valor) {
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    return valor > Largo(maximo) ? maximo : valor < Largo(minimo) ? minimo : qint64(valor);
}

// The yearly amount of a series: January to December plus the thirteenth value.
Largo anual(const TMonetario& total, const TMonetario& decimoTerceiro) {
    return Largo(total.GetValor()) + decimoTerceiro.GetValor();
}

// A null block counts as 0, so an item with no earlier block adds its whole yearly amount and one
// with no later block takes it all away.
Largo anualTributavel(const TRendimentosTributaveis* bloco, int serie) {
    if (!bloco)
        return 0;
    return anual(bloco->Total(serie), bloco->Valor(serie, TRendimentosTributaveis::Meses));
}

Largo anualCompensacao(const TCompensacao* bloco, bool anosAnteriores) {
    if (!bloco)
        return 0;
    constexpr int decimoTerceiro = TCompensacao::Meses;
    return anosAnteriores ? anual(bloco->TotalAnosAnteriores(), bloco->GetAnosAnteriores(decimoTerceiro))
                          : anual(bloco->TotalAnoCalendario(), bloco->GetAnoCalendario(decimoTerceiro));
}

Largo anualDeposito(const TSubJudice* bloco) {
    if (!bloco)
        return 0;
    return anual(bloco->TotalDepositoJudicial(), bloco->GetDepositoJudicial(TSubJudice::Meses));
}

void soma(TMonetario& total, Largo diferenca) {
    total.SetValor(satura(Largo(total.GetValor()) + diferenca));
}

} // namespace

TResumo::TResumo(TZorvAnexo* anexo) : m_anexo(anexo) {}

TResumo::~TResumo() = default;

std::array<TMonetario*, TResumo::QuantidadeValores> TResumo::Valores() {
    // Zera and CopiaPara reach the amounts through this list, so a new value must be added here
    // and counted in QuantidadeValores. With too few entries the rest of the array would be null
    // pointers, which both would dereference.
    return {&Beneficiarios,
            &Rendimento,
            &Deducao,
            &ImpostoRetido,
            &CompensacaoAnoAtual,
            &CompensacaoAnosAnteriores,
            &RendimentoJudicial,
            &DeducaoJudicial,
            &ImpostoRetidoJudicial,
            &DepositoJudicial,
            &Isentos,
            &Remessa,
            &ImpostoRetidoRemessa,
            &Operadoras,
            &Titulares,
            &Dependentes,
            &PagoDependentes,
            &PagoTitulares};
}

std::array<const TMonetario*, TResumo::QuantidadeValores> TResumo::Valores() const {
    std::array<const TMonetario*, QuantidadeValores> valores{};
    const auto mutaveis = const_cast<TResumo*>(this)->Valores(); // one list of the values, read only here
    // An array of TMonetario* does not convert to an array of const TMonetario*, so the pointers
    // are copied one by one.
    std::copy(mutaveis.begin(), mutaveis.end(), valores.begin());
    return valores;
}

void TResumo::Zera() {
    ValorOk = 1;
    for (TMonetario* valor : Valores())
        valor->SetValor(0);
}

void TResumo::CopiaPara(TResumo& destino) const {
    if (&destino == this)
        return;
    const auto origem = Valores();
    const auto alvo = destino.Valores();
    for (std::size_t i = 0; i < origem.size(); ++i)
        alvo[i]->SetValor(origem[i]->GetValor());
    destino.ValorOk = ValorOk;
}

bool TResumo::TemValoresJudiciais() {
    JudiciaisPresentes = RendimentoJudicial.GetValor() > 0 || DeducaoJudicial.GetValor() > 0 ||
                         ImpostoRetidoJudicial.GetValor() > 0 || DepositoJudicial.GetValor() > 0 ||
                         CompensacaoAnoAtual.GetValor() > 0 || CompensacaoAnosAnteriores.GetValor() > 0;
    return JudiciaisPresentes;
}

void TResumo::AtualizaValores(const ValoresItem& anterior, const ValoresItem& atual) {
    constexpr int exclusao = 3;
    const bool tinhaChave = !anterior.Chave.isEmpty();
    const bool temChave = !atual.Chave.isEmpty();
    // Change in the beneficiary count. Key lost: -1. Key gained: +1, or 0 if the action is
    // deletion. No key in either state: -1 for deletion, otherwise +1. A key in both states
    // matches no branch and leaves 0, so editing a stored item does not count it again.
    int beneficiarios = 0;
    if (tinhaChave && !temChave)
        beneficiarios = -1;
    else if (!tinhaChave && temChave)
        beneficiarios = atual.Acao == exclusao ? 0 : 1;
    else if (!tinhaChave && !temChave)
        beneficiarios = atual.Acao == exclusao ? -1 : 1;
    soma(Beneficiarios, Largo(beneficiarios) * TMonetario::Escala);

    // Has to come before the Deducao difference below, which reads the deductions this call
    // rewrites. It runs only when the annex itemises deductions and the item's own flag is off.
    if (atual.DeducaoEspecializadaAnexo && !atual.DeducaoEspecializada && atual.Tributaveis)
        atual.Tributaveis->RecalculaDeducao();

    using R = TRendimentosTributaveis;
    // Example: months summing to 1000 plus a thirteenth of 100 before, and 1200 plus 100 after,
    // give 1300 - 1100, so the total rises by 200.
    soma(Rendimento, anualTributavel(atual.Tributaveis, R::Rendimento) -
                         anualTributavel(anterior.Tributaveis, R::Rendimento));
    soma(Deducao,
         anualTributavel(atual.Tributaveis, R::Deducao) - anualTributavel(anterior.Tributaveis, R::Deducao));
    soma(ImpostoRetido, anualTributavel(atual.Tributaveis, R::ImpostoRetido) -
                            anualTributavel(anterior.Tributaveis, R::ImpostoRetido));
    soma(CompensacaoAnoAtual,
         anualCompensacao(atual.Compensacao, false) - anualCompensacao(anterior.Compensacao, false));
    soma(CompensacaoAnosAnteriores,
         anualCompensacao(atual.Compensacao, true) - anualCompensacao(anterior.Compensacao, true));

    // ValoresItem carries no exempt block, so no difference can be formed; the total stays 0 after
    // an edit until it is set anew, as AtribuiTotais does.
    Isentos.SetValor(0);

    // Text comparison, which orders four-digit years as numbers would; an empty year sorts before
    // 2001, and then the judicial totals are left as they are.
    if (atual.AnoCalendario >= QStringLiteral("2001")) {
        soma(RendimentoJudicial, anualTributavel(atual.SubJudice, R::Rendimento) -
                                     anualTributavel(anterior.SubJudice, R::Rendimento));
        soma(DeducaoJudicial,
             anualTributavel(atual.SubJudice, R::Deducao) - anualTributavel(anterior.SubJudice, R::Deducao));
        soma(ImpostoRetidoJudicial, anualTributavel(atual.SubJudice, R::ImpostoRetido) -
                                        anualTributavel(anterior.SubJudice, R::ImpostoRetido));
        soma(DepositoJudicial, anualDeposito(atual.SubJudice) - anualDeposito(anterior.SubJudice));
    }
}

void TResumo::AtribuiTotais(const Totais& totais) {
    Rendimento.SetValor(totais.TotalRendimento);
    Deducao.SetValor(totais.TotalDeducao);
    ImpostoRetido.SetValor(totais.TotalRetido);
    CompensacaoAnoAtual.SetValor(totais.TotalAnoAtual);
    CompensacaoAnosAnteriores.SetValor(totais.TotalAnoAnterior);
    // Illness income has no total of its own here and is counted as exempt.
    Isentos.SetValor(satura(Largo(totais.TotalIsentos) + totais.TotalMolestia));
    RendimentoJudicial.SetValor(totais.TotalRendimeJudicial);
    DeducaoJudicial.SetValor(totais.TotalDeducaoJudicial);
    ImpostoRetidoJudicial.SetValor(totais.TotalRetidoJudicial);
    DepositoJudicial.SetValor(totais.TotalDeposito);
    Remessa.SetValor(totais.TotalRemessa);
    ImpostoRetidoRemessa.SetValor(totais.TotalRetidoRemessa);
    // The counts arrive as plain numbers and are scaled here: 3 is stored as 3 * Escala.
    Operadoras.SetValor(satura(Largo(totais.QuantidadeOperadoras) * TMonetario::Escala));
    Titulares.SetValor(satura(Largo(totais.QuantidadeTitulares) * TMonetario::Escala));
    Dependentes.SetValor(satura(Largo(totais.QuantidadeDependentes) * TMonetario::Escala));
    PagoDependentes.SetValor(totais.ValorPagoDependentes);
    PagoTitulares.SetValor(totais.ValorPagoTitulares);
}

} // namespace zorv
