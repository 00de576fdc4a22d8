#pragma once

#include <QtGlobal>

namespace zorv {

/// A section of the declaration: a node of the tree and what the editor's
/// pages show for it. The value is the node's code, which the tree hands out
/// and selects by, so a number never moves. In the beneficiary groups (2xx
/// the declarant's, 3xx a fund's, 4xx the courts') the units are the place:
/// x01 taxable, x02 compensation, x03 sub judice, x04 exempt (the declarant
/// only), x05 beneficiary, x06 serious illness.
// clang-format off
enum class Secao : qint16 {
    Nenhuma = 0,
    Declarante = 100,
    Informacoes = 101,
    Responsavel = 102,
    RraDeclarante = 150,             ///< accumulated income paid by the declarant
    TributaveisDeclarante = 201,
    CompensacaoDeclarante = 202,
    SubJudiceDeclarante = 203,
    IsentosDeclarante = 204,
    BeneficiarioDeclarante = 205,
    MolestiaDeclarante = 206,
    Fundo = 300,
    TributaveisFundo = 301,
    CompensacaoFundo = 302,
    SubJudiceFundo = 303,
    BeneficiarioFundo = 305,
    MolestiaFundo = 306,
    Justica = 400,
    TributaveisJustica = 401,
    CompensacaoJustica = 402,
    SubJudiceJustica = 403,
    BeneficiarioJustica = 405,
    MolestiaJustica = 406,
    RraJustica = 450,                ///< accumulated income paid by the courts
    Derc = 500,
    Remessa = 600,                   ///< payments abroad
    BeneficiarioRemessa = 601,
    PagamentosRemessa = 602,
    Comprovante = 700,               ///< the income statements
    ComprovanteTributaveis = 701,
    ComprovanteIsentos = 702,
    ComprovanteExclusivos = 703,
    ComprovanteComplementares = 704,
    ComprovanteNatureza = 705,
    ComprovanteRetencoesPJ = 706,
    ComprovanteRetencoesOrgaos = 707,
    PlanoSaude = 800,
    TitularPlanoSaude = 801,
};
// clang-format on

/// The code of a section as the tree and the pages pass it on: the one way
/// out to data.
constexpr qint16 CodigoSecao(Secao secao) {
    return qint16(secao);
}

/// The hundred a section belongs to: 300 for a fund's sections, 200 for the
/// declarant's beneficiary sections (the first code of the group).
constexpr int GrupoDaSecao(Secao secao) {
    return CodigoSecao(secao) / 100 * 100;
}

/// Whether a code is a section named above. The switch lists every name with
/// no default: a name left out does not compile, nor do two names sharing a
/// number.
constexpr bool SecaoNomeada(int codigo) {
    switch (Secao(codigo)) {
    case Secao::Nenhuma:
        return false;
    case Secao::Declarante:
    case Secao::Informacoes:
    case Secao::Responsavel:
    case Secao::RraDeclarante:
    case Secao::TributaveisDeclarante:
    case Secao::CompensacaoDeclarante:
    case Secao::SubJudiceDeclarante:
    case Secao::IsentosDeclarante:
    case Secao::BeneficiarioDeclarante:
    case Secao::MolestiaDeclarante:
    case Secao::Fundo:
    case Secao::TributaveisFundo:
    case Secao::CompensacaoFundo:
    case Secao::SubJudiceFundo:
    case Secao::BeneficiarioFundo:
    case Secao::MolestiaFundo:
    case Secao::Justica:
    case Secao::TributaveisJustica:
    case Secao::CompensacaoJustica:
    case Secao::SubJudiceJustica:
    case Secao::BeneficiarioJustica:
    case Secao::MolestiaJustica:
    case Secao::RraJustica:
    case Secao::Derc:
    case Secao::Remessa:
    case Secao::BeneficiarioRemessa:
    case Secao::PagamentosRemessa:
    case Secao::Comprovante:
    case Secao::ComprovanteTributaveis:
    case Secao::ComprovanteIsentos:
    case Secao::ComprovanteExclusivos:
    case Secao::ComprovanteComplementares:
    case Secao::ComprovanteNatureza:
    case Secao::ComprovanteRetencoesPJ:
    case Secao::ComprovanteRetencoesOrgaos:
    case Secao::PlanoSaude:
    case Secao::TitularPlanoSaude:
        return true;
    }
    return false;
}

} // namespace zorv
