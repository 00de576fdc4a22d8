/*
 * Routes a section code to a page and an action through one constant table of code ranges. Rota
 * looks a single code up in it and Codigos unfolds the same table into a list, so a new row
 * reaches both without further change. Nothing is stored between calls.
 */
#include "editor/TRotasFicha.h"

namespace zorv {

namespace {

using A = TRotaFicha::Acao;
using S = Secao;

// Both ends belong to the range; a single code has the same section at both.
struct Faixa {
    Secao de;
    Secao ate;
    const char* pagina;
    A acao;
};

// The funds and the courts have no exempt-income section (304, 404).
constexpr Faixa kFaixas[] = {
    {S::Declarante, S::Informacoes, "TsInformacoes", A::FocaNome},
    {S::Responsavel, S::Responsavel, "tsResponsavel", A::Nenhuma},
    {S::RraDeclarante, S::RraDeclarante, "tsRraDeclarante", A::RraDeclarante},
    {S::TributaveisDeclarante, S::IsentosDeclarante, "TsBeneficiariosZorv", A::MostraSecaoDeclarante},
    {S::BeneficiarioDeclarante, S::BeneficiarioDeclarante, "TsBeneficiariosZorv", A::FocaBeneficiario},
    {S::MolestiaDeclarante, S::MolestiaDeclarante, "TsBeneficiariosZorv", A::MostraSecaoDeclarante},
    {S::Fundo, S::Fundo, "TsFundos", A::FocaFundo},
    {S::TributaveisFundo, S::SubJudiceFundo, "TsFundos", A::MostraSecaoFundos},
    {S::BeneficiarioFundo, S::BeneficiarioFundo, "TsFundos", A::FocaBeneficiarioFundo},
    {S::MolestiaFundo, S::MolestiaFundo, "TsFundos", A::MostraSecaoFundos},
    {S::Justica, S::Justica, "TsAdvogado", A::FocaProcesso},
    {S::TributaveisJustica, S::SubJudiceJustica, "TsAdvogado", A::MostraSecaoJustica},
    {S::BeneficiarioJustica, S::BeneficiarioJustica, "TsAdvogado", A::FocaBeneficiarioProcesso},
    {S::MolestiaJustica, S::MolestiaJustica, "TsAdvogado", A::MostraSecaoJustica},
    {S::RraJustica, S::RraJustica, "tsRraJustica", A::RraJustica},
    {S::Remessa, S::Remessa, "tsRemessa", A::RemessaTipo},
    {S::BeneficiarioRemessa, S::BeneficiarioRemessa, "tsRemessa", A::RemessaNi},
    {S::PagamentosRemessa, S::PagamentosRemessa, "tsRemessa", A::RemessaPagamentos},
    {S::Comprovante, S::ComprovanteRetencoesOrgaos, "TsComprovante", A::Comprovante},
    {S::PlanoSaude, S::TitularPlanoSaude, "tsPlanoSaude", A::PlanoSaude},
};

} // namespace

// The first range holding the code wins, so ranges must not overlap. Callers should test the page,
// not the action, for a code that leads nowhere: tsResponsavel is a real page with the action
// Nenhuma.
TRotaFicha TRotasFicha::Rota(int codigo) {
    for (const Faixa& f : kFaixas)
        if (codigo >= CodigoSecao(f.de) && codigo <= CodigoSecao(f.ate))
            return {codigo, QString::fromLatin1(f.pagina), f.acao};
    return {codigo, QString(), A::Nenhuma};
}

// Nothing is sorted here: the ascending order comes from the table, so a new row belongs at its
// numeric place. Numbers between the two ends are listed even if Secao gives them no name.
QList<int> TRotasFicha::Codigos() {
    QList<int> codigos;
    for (const Faixa& f : kFaixas)
        for (int c = CodigoSecao(f.de); c <= CodigoSecao(f.ate); ++c)
            codigos << c;
    return codigos;
}

} // namespace zorv
