#include "editor/TRotasFicha.h"

namespace zorv {

namespace {

using A = TRotaFicha::Acao;

struct Faixa {
    int de;
    int ate;
    const char* pagina;
    A acao;
};

// Codes 304 and 404 are left out on purpose: they lead nowhere.
constexpr Faixa kFaixas[] = {
    {100, 101, "TsInformacoes", A::FocaNome},
    {102, 102, "tsResponsavel", A::Nenhuma},
    {150, 150, "tsRraDeclarante", A::RraDeclarante},
    {201, 204, "TsBeneficiariosZorv", A::MostraSecaoDeclarante},
    {205, 205, "TsBeneficiariosZorv", A::FocaBeneficiario},
    {206, 206, "TsBeneficiariosZorv", A::MostraSecaoDeclarante},
    {300, 300, "TsFundos", A::FocaFundo},
    {301, 303, "TsFundos", A::MostraSecaoFundos},
    {305, 305, "TsFundos", A::FocaBeneficiarioFundo},
    {306, 306, "TsFundos", A::MostraSecaoFundos},
    {400, 400, "TsAdvogado", A::FocaProcesso},
    {401, 403, "TsAdvogado", A::MostraSecaoJustica},
    {405, 405, "TsAdvogado", A::FocaBeneficiarioProcesso},
    {406, 406, "TsAdvogado", A::MostraSecaoJustica},
    {450, 450, "tsRraJustica", A::RraJustica},
    {600, 600, "tsRemessa", A::RemessaTipo},
    {601, 601, "tsRemessa", A::RemessaNi},
    {602, 602, "tsRemessa", A::RemessaPagamentos},
    {700, 707, "TsComprovante", A::Comprovante},
    {800, 801, "tsPlanoSaude", A::PlanoSaude},
};

} // namespace

TRotaFicha TRotasFicha::Rota(int codigo) {
    for (const Faixa& f : kFaixas)
        if (codigo >= f.de && codigo <= f.ate)
            return {codigo, QString::fromLatin1(f.pagina), f.acao};
    return {codigo, QString(), A::Nenhuma};
}

QList<int> TRotasFicha::Codigos() {
    QList<int> codigos;
    for (const Faixa& f : kFaixas)
        for (int c = f.de; c <= f.ate; ++c)
            codigos << c;
    return codigos;
}

} // namespace zorv
