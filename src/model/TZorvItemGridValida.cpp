/*
 * Checks one month of an item's amounts against each other and against fixed ceilings, queuing
 * what it finds instead of stopping at the first message. Three of the four entry points bind the
 * item and call PreparaRegras, which empties the queue and turns the item's retention code into
 * flags that decide which rules run. The exempt-income entry point uses no flags and adds behind
 * what is already queued. Callers must drain the queue with RetiraMensagem before the next
 * flag-driven call, or the messages are lost.
 */
#include "model/TZorvItemGridValida.h"

#include "model/TZorv.h"
#include "model/TZorvItem.h"

namespace zorv {

namespace {

// Codes whose withheld amount is a contribution, not income tax.
const QString kCodigosContribuicao = QStringLiteral(
    "3746,3770,4085,4397,4407,4409,5952,5960,5979,5987,6147,6175,6188,6190,6228,6230,6243,6256,8739,"
    "8767,8850,8863,9060");

constexpr qint64 kRendimentoMaximo = 10000000; // 100,000.00 in cents
constexpr qint64 kSalarioMinimo = 62200;
constexpr qint64 kSalarioMinimoEspecial = 67495;
constexpr qint64 kParcela65Anos2012 = 163711;
constexpr qint64 kParcela65Anos2013 = 171078;

// Amounts are compared to the cent, half away from zero.
qint64 c(const TMonetario& valor) {
    // Adding half a cent before the truncating division does the rounding. With a scale of 10000
    // that half is 50 units, so 12349 gives 123 cents and 12350 gives 124.
    const qint64 v = valor.GetValor();
    return (v + TMonetario::Escala / 200) / 100;
}

} // namespace

// Both lists start from the same text, so for a code without deductions the withheld-tax rule and
// the contribution rule exclude each other.
TZorvItemGridValida::TZorvItemGridValida()
    : m_codigosRetido(kCodigosContribuicao), m_codigosContribuicao(kCodigosContribuicao) {}

Msg TZorvItemGridValida::RetiraMensagem() {
    if (m_mensagens.empty())
        return Msg::SemErro;
    const Msg mensagem = m_mensagens.front();
    m_mensagens.pop_front();
    return mensagem;
}

// Dropping SemErro matters because RetiraMensagem answers SemErro for an empty queue; a queued one
// would look like the end to a caller draining it.
void TZorvItemGridValida::Adiciona(Msg mensagem) {
    if (mensagem != Msg::SemErro)
        m_mensagens.push_back(mensagem);
}

void TZorvItemGridValida::PreparaRegras() {
    m_mensagens.clear();
    m_regraDeducoes = m_regraDependentes = m_regraImpostoRetido = m_regraDeducoesSubJudice =
        m_regraDependentesSubJudice = m_regraContribuicao = m_regraTotalSubJudice = false;
    // The income ceiling holds whatever the code. The rules read m_item unchecked, so it must be
    // bound before one runs.
    m_regraRendimentoMaximo = true;
    if (!m_item)
        return;
    const TCodigoRetencao& codigo = m_item->GetCodigoRetencao();
    // Alimony alone does not count as a deduction here.
    if (codigo.GetPermiteDeducao() || codigo.GetDeducaoPrevidenciaOficial() ||
        codigo.GetDeducaoPrevidenciaPrivada() || codigo.GetDeducaoDependentes()) {
        m_regraDeducoes = true;
        m_regraDeducoesSubJudice = true;
    } else {
        // A substring search in the comma-separated list: a code found there goes to the
        // contribution rule, another to the withheld-tax rule.
        m_regraImpostoRetido = !m_codigosRetido.contains(codigo.GetCodigo());
        m_regraContribuicao = m_codigosContribuicao.contains(codigo.GetCodigo());
    }
    if (codigo.GetDeducaoDependentes()) {
        m_regraDependentes = true;
        m_regraDependentesSubJudice = true;
    }
    m_regraTotalSubJudice = codigo.SubJudice;
}

// The order of the calls is the order of the messages. RegraDeducoes and RegraImpostoRetido cannot
// both run, as PreparaRegras sets them in opposite branches.
void TZorvItemGridValida::ValidaMesRendimentos(TZorvItem& item, int mes) {
    m_item = &item;
    PreparaRegras();
    if (m_regraDeducoes)
        RegraDeducoes(mes);
    if (m_regraDependentes)
        RegraDependentes(mes);
    if (m_regraImpostoRetido)
        RegraImpostoRetido(mes);
    if (m_regraContribuicao)
        RegraContribuicao(mes);
    if (m_regraRendimentoMaximo)
        RegraRendimentoMaximo(mes);
}

void TZorvItemGridValida::ValidaMesCompensacao(TZorvItem& item, int mes) {
    m_item = &item;
    PreparaRegras();
    if (m_regraDeducoes)
        RegraDeducoes(mes);
    if (m_regraImpostoRetido)
        RegraImpostoRetido(mes);
}

void TZorvItemGridValida::ValidaMesSubJudice(TZorvItem& item, int mes) {
    m_item = &item;
    PreparaRegras();
    if (m_regraDeducoesSubJudice)
        RegraDeducoesDeposito(mes);
    if (m_regraDependentesSubJudice)
        RegraDependentesSubJudice(mes);
    if (m_regraContribuicao)
        RegraNaoRetidoDeposito(mes);
    if (m_regraTotalSubJudice)
        RegraTotalSubJudice(mes);
}

void TZorvItemGridValida::ValidaMesIsentos(TZorvItem& item, int mes) {
    TRendimentosIsentos& isentos = item.GetIsentos();
    const TZorv* zorv = item.GetZorv();
    // Without a declaration the year is empty, so neither year limit applies, and the ordinary
    // minimum wage is used.
    const QString ano = zorv ? zorv->GetAnoCalendario() : QString();
    const qint64 minimo = zorv && zorv->GetSituacaoEspecial() != 0 ? kSalarioMinimoEspecial : kSalarioMinimo;
    // Five times 62200 is 311000, so 3,110.00 passes and 3,110.01 is reported; in a special
    // situation the limit is 3,374.75.
    if (c(isentos.GetVoluntarioCopa(mes)) > 5 * minimo)
        Adiciona(Msg::LimiteIsencaoCinco05Vezes);
    const qint64 parcela65 = c(isentos.GetParcela65Anos(mes));
    if (ano == QStringLiteral("2012") && parcela65 > kParcela65Anos2012)
        Adiciona(Msg::ParcelaIsenta163711);
    else if (ano == QStringLiteral("2013") && parcela65 > kParcela65Anos2013)
        Adiciona(Msg::ParcelaIsenta171078);
    // Years are compared as text, which orders four-digit years correctly.
    if (zorv && zorv->GetContribuinte().GetTipo() == 2 &&
        item.GetCodigoRetencao().GetCodigo() == QStringLiteral("0561") && mes >= 5 && mes <= 12 &&
        ano >= QStringLiteral("2013") && parcela65 > 0)
        Adiciona(Msg::ParcelaIsentaNoCodigo3533);
}

void TZorvItemGridValida::RegraDeducoes(int mes) {
    TRendimentosTributaveis& t = m_item->GetTributaveis();
    TCompensacao& comp = m_item->GetCompensacao();
    const qint64 I = c(t.GetRendimento(mes));
    const qint64 M = c(t.GetMolestia(mes));
    const qint64 D = c(t.GetDeducao(mes));
    const qint64 W = c(t.GetImpostoRetido(mes));
    const qint64 DP = c(t.GetDeducaoDP(mes));
    const qint64 CA = c(comp.GetAnoCalendario(mes));
    const qint64 AA = c(comp.GetAnosAnteriores(mes));

    // A month with nothing but zeros would satisfy 0 >= 0 below and be reported as equal, so it is
    // excluded first.
    const bool semValores = W == 0 && D == 0 && CA == 0 && AA == 0;
    if (!semValores && CA + AA + W + D >= I) {
        // The narrower total is tried first. With income 1,000.00, deductions 300.00 and withheld
        // 700.00 reach it alone; deductions 200.00 and withheld 300.00 need 500.00 of
        // compensation, so the else branch reports the wider total as equal.
        if (D + W >= I && D + W > 0) {
            if (m_item->GetInMolestia().GetTexto() != QStringLiteral("S")) {
                Adiciona(
                    D + W > I
                        ? Msg::ValorTotalMensalImpostoRetidoMaisDeducoesCasoBeneficiarioPessoaFisicaMaior
                        : Msg::ValorTotalMensalImpostoRetidoMaisDeducoesCasoBeneficiarioPessoaFisicaIgual);
            } else {
                // Under the illness indicator a month with no taxable income but some illness
                // income skips this comparison: its deductions are measured against the illness
                // income just below.
                if (I > 0 || M == 0)
                    Adiciona(
                        D + W > I
                            ? Msg::ValorTotalMensalImpostoRetidoMaisDeducoesCasoBeneficiarioPessoaFisicaMaior
                            : Msg::
                                  ValorTotalMensalImpostoRetidoMaisDeducoesCasoBeneficiarioPessoaFisicaIgual);
                // Dependant deductions are left out: illness income 500.00 against deductions of
                // 600.00, 50.00 of them for dependants, compares 550.00 and is reported.
                if (I == 0 && D - DP > M)
                    Adiciona(Msg::DeducoesMaiorQueIsentoMolestia);
            }
        } else {
            Adiciona(CA + AA + W + D > I ? Msg::TotalDeducoesImpostoRetidoIrrfCompensadoMaior
                                         : Msg::TotalDeducoesImpostoRetidoIrrfCompensadoIgual);
        }
    }

    const TZorv* zorv = m_item->GetZorv();
    if (m_item->GetCodigoRetencao().GetCodigo() == QStringLiteral("0561") && mes >= 5 && mes <= 12 && zorv &&
        zorv->GetAnoCalendario() >= QStringLiteral("2013") && M > 0)
        Adiciona(Msg::MolestiaGraveNoCodigo3533);
}

void TZorvItemGridValida::VerificaDependentes(qint64 valor, int mes) {
    if (valor < 1)
        return;
    const TZorv* zorv = m_item->GetZorv();
    const QString ano = zorv ? zorv->GetAnoCalendario() : QString();
    qint64 porDependente = 0;
    Msg numero = Msg::SemErro;
    // The accepted amounts are whole multiples of the year's value: for 2013, 343.94 is two
    // dependants and passes, while 344.00 leaves a remainder of 6 cents and is reported.
    if (ano >= QStringLiteral("2013")) {
        porDependente = 17197;
        numero = Msg::DeducaoDependente17197;
    } else if (ano == QStringLiteral("2012")) {
        porDependente = 16456;
        numero = Msg::DeducaoDependente16456;
    } else if (ano == QStringLiteral("2011")) {
        // The value changes after March 2011; month 13 takes the later one.
        porDependente = mes <= 3 ? 15069 : 15747;
        numero = mes <= 3 ? Msg::DeducaoDependente15069 : Msg::DeducaoDependente15747;
    } else {
        return;
    }
    // A whole number of dependants, exactly in cents.
    if (valor % porDependente != 0)
        Adiciona(numero);
}

void TZorvItemGridValida::RegraDependentes(int mes) {
    VerificaDependentes(c(m_item->GetTributaveis().GetDeducaoDP(mes)), mes);
}

void TZorvItemGridValida::RegraImpostoRetido(int mes) {
    TRendimentosTributaveis& t = m_item->GetTributaveis();
    TCompensacao& comp = m_item->GetCompensacao();
    const qint64 I = c(t.GetRendimento(mes));
    const qint64 W = c(t.GetImpostoRetido(mes));
    const qint64 CA = c(comp.GetAnoCalendario(mes));
    const qint64 AA = c(comp.GetAnosAnteriores(mes));
    if ((W == 0 && CA == 0 && AA == 0) || CA + AA + W < I)
        return;
    // The total is named only when withheld tax stays below the income by itself, as with income
    // 1,000.00, withheld 600.00 and compensated 400.00.
    if (W >= I)
        Adiciona(W > I ? Msg::ImpostoRetidoMaiorRendimentoTributavel
                       : Msg::ImpostoRetidoIgualRendimentoTributavel);
    else
        Adiciona(CA + AA + W > I ? Msg::TotalImpostoRetidoIrrfCompensadoMaior
                                 : Msg::TotalImpostoRetidoIrrfCompensadoIgual);
}

void TZorvItemGridValida::RegraDependentesSubJudice(int mes) {
    VerificaDependentes(c(m_item->GetSubJudice().GetDeducaoDP(mes)), mes);
}

void TZorvItemGridValida::RegraDeducoesDeposito(int mes) {
    TSubJudice& s = m_item->GetSubJudice();
    const qint64 SI = c(s.GetRendimento(mes));
    const qint64 soma = c(s.GetDeducao(mes)) + c(s.GetDepositoJudicial(mes));
    // Zero income with a positive sum counts as greater; the SI != 0 test below keeps an empty
    // month from being reported as equal.
    if (soma > SI)
        Adiciona(Msg::TotalDeducoesDepositoJudicialMaior);
    else if (SI != 0 && soma == SI)
        Adiciona(Msg::TotalDeducoesDepositoJudicialIgual);
}

void TZorvItemGridValida::RegraNaoRetidoDeposito(int mes) {
    TSubJudice& s = m_item->GetSubJudice();
    const qint64 SI = c(s.GetRendimento(mes));
    const qint64 SW = c(s.GetImpostoRetido(mes));
    const qint64 SDep = c(s.GetDepositoJudicial(mes));
    if ((SW == 0 && SDep == 0) || SW + SDep < SI)
        return;
    // Two independent findings: with suspended income 500.00, not-withheld tax 600.00 and deposit
    // 500.00 both are queued. The sum is reported only when neither amount reaches the income
    // alone.
    if (SW >= SI || SDep >= SI) {
        if (SW >= SI)
            Adiciona(SW > SI ? Msg::IrFonteNaoRetidoMaior : Msg::IrFonteNaoRetidoIgual);
        if (SDep >= SI)
            Adiciona(SDep > SI ? Msg::DepositoJudicialMaiorRendimentoTributavel
                               : Msg::DepositoJudicialIgualRendimentoTributavel);
    } else {
        Adiciona(SW + SDep > SI ? Msg::IrFonteNaoRetidoDepositoJudicialMaior
                                : Msg::IrFonteNaoRetidoDepositoJudicialIgual);
    }
}

void TZorvItemGridValida::RegraContribuicao(int mes) {
    TRendimentosTributaveis& t = m_item->GetTributaveis();
    const qint64 I = c(t.GetRendimento(mes));
    const qint64 W = c(t.GetImpostoRetido(mes));
    if (W == 0)
        return;
    if (W > I)
        Adiciona(Msg::ValorRetidoMaiorRendimentoTributavel);
    else if (W == I)
        Adiciona(Msg::ValorRetidoIgualRendimentoTributavel);
}

void TZorvItemGridValida::RegraTotalSubJudice(int mes) {
    TRendimentosTributaveis& t = m_item->GetTributaveis();
    TCompensacao& comp = m_item->GetCompensacao();
    const qint64 SW = c(m_item->GetSubJudice().GetImpostoRetido(mes));
    if (SW == 0)
        return;
    const qint64 I = c(t.GetRendimento(mes));
    // The suspended tax is added to the amounts of the taxable and compensation blocks and
    // compared with the taxable income, not with the suspended income.
    const qint64 soma = c(t.GetDeducao(mes)) + c(t.GetImpostoRetido(mes)) + c(comp.GetAnoCalendario(mes)) +
                        c(comp.GetAnosAnteriores(mes)) + SW;
    if (soma >= I)
        Adiciona(soma > I ? Msg::TotalDeducoesImpostoRetidoIrrfCompensadoMaior
                          : Msg::TotalDeducoesImpostoRetidoIrrfCompensadoIgual);
}

void TZorvItemGridValida::RegraRendimentoMaximo(int mes) {
    if (c(m_item->GetTributaveis().GetRendimento(mes)) > kRendimentoMaximo)
        Adiciona(Msg::TributavelMaior100000);
}

} // namespace zorv
