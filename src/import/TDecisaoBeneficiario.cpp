/*
 * Settles what happens when an imported beneficiary item meets one already stored. Instala puts a
 * callback into the run state; when it is called, DecideAcaoZorvItem fills the offered sum, puts
 * the question to the panel and writes the answer into the imported item's Acao. Cancellation is
 * tested before the question and again after it, and in both places it ends in Mantem, which also
 * sets the run state's AcaoTodos. The replacing or summing itself is left to whoever reads Acao.
 * Colunas stands apart from that path and maps the panel's amount columns to getters on an item.
 */
#include "import/TDecisaoBeneficiario.h"

#include "import/IConflitoBeneficiario.h"
#include "import/TArquivoDados.h"
#include "model/TZorvItem.h"

namespace zorv {

namespace {

using TT = TRendimentosTributaveis;
using TI = TRendimentosIsentos;

// The taxable series summed: all but the deduction total, which the file
// rebuilds from its parts.
constexpr std::array kTributaveis = {TT::Rendimento, TT::DeducaoPO,     TT::DeducaoPP, TT::DeducaoPA,
                                     TT::DeducaoDP,  TT::ImpostoRetido, TT::Molestia};
// The suspended block has no illness income of its own to sum.
constexpr std::array kSuspensos = {TT::Rendimento, TT::DeducaoPO, TT::DeducaoPP,
                                   TT::DeducaoDP,  TT::DeducaoPA, TT::ImpostoRetido};
// These are the monthly exempt series only; the annual exempt amounts have no month and are added
// once, after the loop in Soma.
constexpr std::array kIsentos = {TI::Parcela65Anos,       TI::BolsaMedicoResidente, TI::DiariaAjudaCusto,
                                 TI::IndenizacaoRescisao, TI::AbonoPecuniario,      TI::VoluntarioCopa};

// Overwrites the target rather than adding to it, so 100 and 50 leave 150 whatever it held before,
// and repeating the sum changes nothing.
void soma(TMonetario& destino, const TMonetario& a, const TMonetario& b) {
    destino.SetValor(a.GetValor() + b.GetValor());
}

} // namespace

TDecisaoBeneficiario::TDecisaoBeneficiario(TArquivoDados& estado, IConflitoBeneficiario& conflito)
    : m_estado(estado), m_conflito(conflito) {}

void TDecisaoBeneficiario::Instala() {
    // The lambda holds a bare `this`, so this object must stay alive for as long as the run state
    // may call DecideAcao.
    m_estado.DecideAcao = [this](TZorvItem& atual, TZorvItem& importado, TZorvItem& soma,
                                 TAcaoConflito& acaoTodos) {
        DecideAcaoZorvItem(atual, importado, soma, acaoTodos);
    };
}

// Writes only the amounts named here; others, such as the deduction total, are not assigned in
// `s`. The target is called `s` because a parameter named `soma` would hide the helper function
// that does each addition.
void TDecisaoBeneficiario::Soma(TZorvItem& a, TZorvItem& b, TZorvItem& s) {
    for (int mes = 1; mes <= TZorvItem::Meses; ++mes) {
        for (const int serie : kTributaveis)
            soma(s.GetTributaveis().Valor(serie, mes), a.GetTributaveis().Valor(serie, mes),
                 b.GetTributaveis().Valor(serie, mes));
        for (const int serie : kSuspensos)
            soma(s.GetSubJudice().Valor(serie, mes), a.GetSubJudice().Valor(serie, mes),
                 b.GetSubJudice().Valor(serie, mes));
        soma(s.GetSubJudice().GetDepositoJudicial(mes), a.GetSubJudice().GetDepositoJudicial(mes),
             b.GetSubJudice().GetDepositoJudicial(mes));
        soma(s.GetCompensacao().GetAnoCalendario(mes), a.GetCompensacao().GetAnoCalendario(mes),
             b.GetCompensacao().GetAnoCalendario(mes));
        soma(s.GetCompensacao().GetAnosAnteriores(mes), a.GetCompensacao().GetAnosAnteriores(mes),
             b.GetCompensacao().GetAnosAnteriores(mes));
        for (const int serie : kIsentos)
            soma(s.GetIsentos().Valor(serie, mes), a.GetIsentos().Valor(serie, mes),
                 b.GetIsentos().Valor(serie, mes));
    }
    soma(s.GetIsentos().AnualLucrosDividendos, a.GetIsentos().AnualLucrosDividendos,
         b.GetIsentos().AnualLucrosDividendos);
    soma(s.GetIsentos().AnualTitularSocio, a.GetIsentos().AnualTitularSocio,
         b.GetIsentos().AnualTitularSocio);
    soma(s.GetIsentos().AnualOutros, a.GetIsentos().AnualOutros, b.GetIsentos().AnualOutros);
}

QString TDecisaoBeneficiario::TextoBeneficiarioJaConsta(TZorvItem& atual) {
    const TBeneficiarioZorv& b = atual.GetBeneficiario();
    // Only type 1 is worded as CPF; every other type value is worded as CNPJ.
    return (b.GetTipo() == 1 ? QStringLiteral("O beneficiário CPF ")
                             : QStringLiteral("O beneficiário CNPJ ")) +
           b.GetTextoFormatado() + QStringLiteral(" já consta na base para o código de receita ") +
           atual.GetCodigoRetencao().GetCodigo() + QStringLiteral(".");
}

void TDecisaoBeneficiario::DecideAcaoZorvItem(TZorvItem& atual, TZorvItem& importado, TZorvItem& soma,
                                              TAcaoConflito& acaoTodos) {
    // A Cancel served just before this store (between lines, the wizard
    // already closing) asks nothing: no one would be left to answer.
    if (m_estado.AtendeCancelamento()) {
        Mantem(importado);
        return;
    }
    // The sum has to be filled before the question, because the panel receives all three items:
    // stored, imported and summed.
    Soma(atual, importado, soma);
    const TRespostaConflito resposta =
        m_conflito.Pergunta(TextoBeneficiarioJaConsta(atual), atual, importado, soma);
    // A run cancelled while the panel showed never replaces or sums.
    if (m_estado.AtendeCancelamento()) {
        Mantem(importado);
        return;
    }
    // Without an answer, importado.Acao and both copies of the answer for all stay as they were.
    if (resposta.Acao == TAcaoConflito::Nenhuma)
        return;
    importado.Acao = quint8(resposta.Acao);
    if (resposta.Todos) {
        acaoTodos = resposta.Acao;
        m_estado.AcaoTodos = resposta.Acao;
    }
}

void TDecisaoBeneficiario::Mantem(TZorvItem& importado) {
    importado.Acao = quint8(TAcaoConflito::Manter);
    m_estado.AcaoTodos = TAcaoConflito::Manter;
}

// Each getter takes whichever item it is given, so one entry serves the stored, imported and
// summed amounts: "DeRend" stands for DeRendAtual, DeRendArquivo and DeRendConsol. The lambdas
// capture nothing, which is what lets them convert to the plain function pointer in TColuna. The
// tabs hold 7 + 2 + 7 + 9 = 25 entries. If one is removed, lower the size here and in the header
// too, since the unfilled entry would otherwise be zeroed and its Valor would be a null pointer.
const std::array<TDecisaoBeneficiario::TColuna, 25>& TDecisaoBeneficiario::Colunas() {
    static const std::array<TColuna, 25> colunas = {{
        {0, "DeRend", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalRendimento(); }},
        {0, "DeDedPO", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalDeducaoPO(); }},
        {0, "DeImp", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalImpostoRetido(); }},
        {0, "DeDedPP", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalDeducaoPP(); }},
        {0, "DeDedDP", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalDeducaoDP(); }},
        {0, "DeDedPA", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalDeducaoPA(); }},
        {0, "DeMolestia", [](TZorvItem& i) -> TMonetario& { return i.GetTributaveis().TotalMolestia(); }},
        {1, "DeAnoCal", [](TZorvItem& i) -> TMonetario& { return i.GetCompensacao().TotalAnoCalendario(); }},
        {1, "DeAnoAnt", [](TZorvItem& i) -> TMonetario& { return i.GetCompensacao().TotalAnosAnteriores(); }},
        {2, "DeSJRend", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalRendimento(); }},
        {2, "DeSJDedPO", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalDeducaoPO(); }},
        {2, "DeSJIRRF", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalImpostoRetido(); }},
        {2, "DeSJDep", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalDepositoJudicial(); }},
        {2, "DeSJDedPP", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalDeducaoPP(); }},
        {2, "DeSJDedDP", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalDeducaoDP(); }},
        {2, "DeSJDedPA", [](TZorvItem& i) -> TMonetario& { return i.GetSubJudice().TotalDeducaoPA(); }},
        {3, "DeLucro", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().AnualLucrosDividendos; }},
        {3, "DeAbono", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalAbonoPecuniario(); }},
        {3, "DePDV", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalIndenizacaoRescisao(); }},
        {3, "DeOutros", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().AnualOutros; }},
        {3, "DeTitular", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().AnualTitularSocio; }},
        {3, "DeDiarias", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalDiariaAjudaCusto(); }},
        {3, "DePI65", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalParcela65Anos(); }},
        {3, "DeBolsa",
         [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalBolsaMedicoResidente(); }},
        {3, "DeCopa", [](TZorvItem& i) -> TMonetario& { return i.GetIsentos().TotalVoluntarioCopa(); }},
    }};
    return colunas;
}

} // namespace zorv
