/*
 * Keeps one constant row per value of Ctl, saying where the control is found, which frame holds it
 * and what its design name is, and answers lookups on that table. The rows follow the order of the
 * enum, so going from a value to its name is a plain index with no search, and a compile-time
 * check holds that order. Going from a name back to a value is a linear scan that accepts page
 * rows alone. The table is constexpr, so there is no state to set up and no order of calls to
 * respect.
 */
#include "editor/ControleEditor.h"

namespace zorv {

namespace {

// clang-format off
constexpr std::array<TControleEditor, kQuantidadeControles> kControles = {{
    {Ctl::TsInformacoes, LugarControle::Pagina, Ctl::TsInformacoes, "TsInformacoes"},
    {Ctl::tsResponsavel, LugarControle::Pagina, Ctl::tsResponsavel, "tsResponsavel"},
    {Ctl::TsBeneficiariosZorv, LugarControle::Pagina, Ctl::TsBeneficiariosZorv, "TsBeneficiariosZorv"},
    {Ctl::TsFundos, LugarControle::Pagina, Ctl::TsFundos, "TsFundos"},
    {Ctl::TsAdvogado, LugarControle::Pagina, Ctl::TsAdvogado, "TsAdvogado"},
    {Ctl::TsResumo, LugarControle::Pagina, Ctl::TsResumo, "TsResumo"},
    {Ctl::TsComprovante, LugarControle::Pagina, Ctl::TsComprovante, "TsComprovante"},
    {Ctl::tsRemessa, LugarControle::Pagina, Ctl::tsRemessa, "tsRemessa"},
    {Ctl::tsPlanoSaude, LugarControle::Pagina, Ctl::tsPlanoSaude, "tsPlanoSaude"},
    {Ctl::tsRraDeclarante, LugarControle::Pagina, Ctl::tsRraDeclarante, "tsRraDeclarante"},
    {Ctl::tsRraJustica, LugarControle::Pagina, Ctl::tsRraJustica, "tsRraJustica"},
    {Ctl::FrInformacoesZorv, LugarControle::Quadro, Ctl::FrInformacoesZorv, "FrInformacoesZorv"},
    {Ctl::FrBeneficiariosZorv, LugarControle::Quadro, Ctl::FrBeneficiariosZorv, "FrBeneficiariosZorv"},
    {Ctl::FrBeneficiariosAnexo, LugarControle::Quadro, Ctl::FrBeneficiariosAnexo, "FrBeneficiariosAnexo"},
    {Ctl::FrBeneficiariosAdv, LugarControle::Quadro, Ctl::FrBeneficiariosAdv, "FrBeneficiariosAdv"},
    {Ctl::FrComprovante, LugarControle::Quadro, Ctl::FrComprovante, "FrComprovante"},
    {Ctl::FrResumo, LugarControle::Quadro, Ctl::FrResumo, "FrResumo"},
    {Ctl::DeNome, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeNome"},
    {Ctl::DeCpfCnpj, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeCpfCnpj"},
    {Ctl::DeDDD, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeDDD"},
    {Ctl::DeTelefone, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeTelefone"},
    {Ctl::DeRamal, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeRamal"},
    {Ctl::DeFax, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeFax"},
    {Ctl::DeEmail, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeEmail"},
    {Ctl::DeNomeResp, LugarControle::Controle, Ctl::FrInformacoesZorv, "DeNomeResp"},
    {Ctl::DblcResponsavel, LugarControle::Controle, Ctl::FrInformacoesZorv, "DblcResponsavel"},
    {Ctl::PnIdentificacaoFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "PnIdentificacaoFundo"},
    {Ctl::DeCnpjFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "DeCnpjFundo"},
    {Ctl::DeNomeFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "DeNomeFundo"},
    {Ctl::DeNrProcesso, LugarControle::Controle, Ctl::FrBeneficiariosAdv, "DeNrProcesso"},
    {Ctl::DeCpfCnpjAdvogado, LugarControle::Controle, Ctl::FrBeneficiariosAdv, "DeCpfCnpjAdvogado"},
    {Ctl::DeNomeAdvogado, LugarControle::Controle, Ctl::FrBeneficiariosAdv, "DeNomeAdvogado"},
    {Ctl::DblcCodRet, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DblcCodRet"},
    {Ctl::DeCpfCnpjBenef, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DeCpfCnpjBenef"},
    {Ctl::DeNomeBenef, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DeNomeBenef"},
    {Ctl::DgrRendimentosDeducoes, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DgrRendimentosDeducoes"},
    {Ctl::DgcCompensacao, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DgcCompensacao"},
    {Ctl::DgsSubJudiceDeducoes, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DgsSubJudiceDeducoes"},
    {Ctl::DgsRendimentosIsentos, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "DgsRendimentosIsentos"},
    {Ctl::edtAnualOutros, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "edtAnualOutros"},
    {Ctl::edtAnualEspecificarOutros, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "edtAnualEspecificarOutros"},
    {Ctl::TSRendimentosTrib, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "TSRendimentosTrib"},
    {Ctl::TSCompensacao, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "TSCompensacao"},
    {Ctl::TSSubJudice, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "TSSubJudice"},
    {Ctl::TsRendimentosIsentos, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "TsRendimentosIsentos"},
    {Ctl::BbDesfazer, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbDesfazer"},
    {Ctl::BbPrior, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbPrior"},
    {Ctl::BbNext, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbNext"},
    {Ctl::BbLast, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbLast"},
    {Ctl::BbFirst, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbFirst"},
    {Ctl::BbAdd, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbAdd"},
    {Ctl::BbDelete, LugarControle::Controle, Ctl::FrBeneficiariosZorv, "BbDelete"},
    {Ctl::BbDesfazerFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "BbDesfazerFundo"},
    {Ctl::BbAddFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "BbAddFundo"},
    {Ctl::BbDeleteFundo, LugarControle::Controle, Ctl::FrBeneficiariosAnexo, "BbDeleteFundo"},
    {Ctl::Panel2, LugarControle::Controle, Ctl::FrComprovante, "Panel2"},
    {Ctl::NaturezaPJ, LugarControle::Controle, Ctl::FrComprovante, "NaturezaPJ"},
    {Ctl::edtPrevOficial, LugarControle::Controle, Ctl::FrComprovante, "edtPrevOficial"},
    {Ctl::grdNatRendPJ, LugarControle::Controle, Ctl::FrComprovante, "grdNatRendPJ"},
    {Ctl::edtNomeBenef, LugarControle::Controle, Ctl::FrComprovante, "edtNomeBenef"},
    {Ctl::BbCancel, LugarControle::Controle, Ctl::FrComprovante, "BbCancel"},
    {Ctl::PgResumo, LugarControle::Controle, Ctl::FrResumo, "PgResumo"},
}};
// clang-format on

constexpr bool naOrdem() {
    // Compares the value in each row with the row's own index: row 0 must hold TsInformacoes, row
    // 11 FrInformacoesZorv, row 17 DeNome. A row forgotten at the end is caught as well, because
    // the array fills the gap with zeros and a zero value does not match a late index.
    for (std::size_t i = 0; i < kControles.size(); ++i)
        if (std::size_t(kControles[i].controle) != i)
            return false;
    return true;
}
// NomeControle trusts the position of a row, so a misplaced one would give another control's name;
// here it stops the build instead. Only the order is checked: a row's name, place and frame are
// compared with nothing, so they need care when a row is added.
static_assert(naOrdem(), "the rows of kControles follow the order of Ctl");

} // namespace

// The table has static storage, so the reference stays valid for the whole run and nothing is
// copied. A row's position is the number of its Ctl value.
const std::array<TControleEditor, kQuantidadeControles>& ControlesEditor() {
    return kControles;
}

// Precondition: the value is a named one of Ctl, since operator[] checks no range.
QString NomeControle(Ctl controle) {
    // The names are plain ASCII, which Latin-1 covers; a name with characters beyond Latin-1 would
    // need another conversion.
    return QString::fromLatin1(kControles[std::size_t(controle)].nome);
}

// A frame or a control is not found here even though the table holds it: "DeNome" gives none. The
// comparison is exact and minds the case, so "tsRemessa" is found and "TsRemessa" is not.
std::optional<Ctl> PaginaDoNome(const QString& nome) {
    // The eleven page rows stand at the head of the table, so a hit comes within them, while a
    // miss walks through every row.
    for (const TControleEditor& c : kControles)
        if (c.lugar == LugarControle::Pagina && nome == QLatin1String(c.nome))
            return c.controle;
    // An empty name ends here too, as no row has one.
    return std::nullopt;
}

} // namespace zorv
