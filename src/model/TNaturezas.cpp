/*
 * Builds the fixed list of legal natures from a constant table and keeps a second list of those
 * now on offer. The constructor creates one object per table row, with the row index as its code.
 * The second list borrows pointers from the first, so its entries are valid only while this object
 * lives.
 */
#include "model/TNaturezas.h"

#include <string>

namespace zorv {

namespace {

// The flags are filled by position and share one type, so changing their order here without
// changing the rows compiles and silently swaps permissions.
struct LinhaNatureza {
    const char16_t* descricao;
    bool notarial, planoSaude, fundos, judicial, remessa, socio, copa;
};

// A row's position is its code, so rows must not be moved or removed. The blank rows at 5, 6 and 7
// keep the last two at codes 8 and 9.
constexpr LinhaNatureza kTabela[TNaturezas::Quantidade] = {
    {u"Pessoa jurídica de direito privado", false, true, true, true, true, true, true},
    {u"Órgãos, autarquias e fundações da administração pública federal", false, true, false, false, true,
     false, false},
    {u"Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito federal",
     false, true, false, false, true, false, false},
    {u"Empresa pública ou sociedade de economia mista federal", false, true, true, true, true, false, false},
    {u"Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal", false,
     true, true, true, true, false, false},
    {u"", false, false, false, false, false, false, false},
    {u"", false, false, false, false, false, false, false},
    {u"", false, false, false, false, false, false, false},
    {u"Entidade com alteração de natureza jurídica (uso restrito)", false, true, true, true, true, true,
     true},
    {u"Pessoa Física", true, true, false, false, true, false, false},
};

} // namespace

TNaturezas::TNaturezas() {
    Itens.reserve(Quantidade);
    for (int codigo = 0; codigo < Quantidade; ++codigo) {
        const LinhaNatureza& linha = kTabela[codigo];
        auto natureza = std::make_unique<TNatureza>();
        natureza->SetCodigo(quint8(codigo));
        // The table outlives every declaration: its texts are not copied.
        natureza->SetDescricao(
            QString::fromRawData(reinterpret_cast<const QChar*>(linha.descricao),
                                 qsizetype(std::char_traits<char16_t>::length(linha.descricao))));
        natureza->PermiteServicoNotarial = linha.notarial;
        natureza->PermitePlanoSaude = linha.planoSaude;
        natureza->PermiteAdministradoraFundos = linha.fundos;
        natureza->PermiteDepositarioJudicial = linha.judicial;
        natureza->PermiteRemessa = linha.remessa;
        natureza->PermiteSocioOstensivo = linha.socio;
        natureza->PermiteCopa = linha.copa;
        // Each nature is allocated on its own, so its address stays the same wherever the vector
        // keeps the handle.
        Itens.push_back(std::move(natureza));
    }
}

TNaturezas::~TNaturezas() = default;

// Also finds the blank natures 5 to 7, with an empty description and no permissions; a code of 10
// or more gives nullptr.
TNatureza* TNaturezas::BuscaPorCodigo(quint8 codigo) const {
    for (const auto& natureza : Itens) {
        if (natureza->GetCodigo() == codigo)
            return natureza.get();
    }
    return nullptr;
}

// Ignores null, so the result of BuscaPorCodigo can be passed directly. A nature added twice
// appears twice.
void TNaturezas::AdicionaDisponivel(TNatureza* natureza) {
    if (natureza)
        Disponiveis.append(natureza);
}

// Forgets the pointers only; the natures stay in Itens and can be offered again.
void TNaturezas::LimpaDisponiveis() {
    Disponiveis.clear();
}

} // namespace zorv
