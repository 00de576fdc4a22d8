/*
 * Holds the relation codes and their legal texts in one constant table, offered whole to a list or
 * searched for a single code. The table lives as long as the program, so the pointers handed out
 * stay valid and must not be freed.
 */
#include "editor/exterior/RelacoesFonteBeneficiario.h"

#include <iterator>

namespace zorv {

namespace {

const TRelacaoFonteBeneficiario kRelacoes[] = {
    {"500", "Fonte pagadora é matriz da beneficiária no exterior."},
    {"510", "Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior."},
    {"520",
     "A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º do "
     "art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
    {"530",
     "A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma dos §§ 1º e 2º "
     "do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
    {"540", "A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou administrativo "
            "comum ou quando pelo menos 10% do capital de cada uma, pertencer a uma mesma pessoa física ou "
            "jurídica."},
    {"550",
     "A fonte pagadora e a beneficiária no exterior têm participação societária no capital de uma "
     "terceira pessoa jurídica, cuja soma as caracterize como controladoras ou coligadas na forma dos §§ "
     "1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976."},
    {"560", "A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade como agente, "
            "distribuidor ou concessionário nas operações com bens, serviços e direitos."},
    {"570", "A fonte pagadora e a beneficiária mantém acordo de atuação conjunta."},
    {"900", "Não há relação entre a fonte pagadora e a beneficiária no exterior."},
};

} // namespace

// The count is taken from the array itself and follows added rows. There is no end marker, so the
// caller must stop at `quantidade`.
const TRelacaoFonteBeneficiario* RelacoesFonteBeneficiario(int& quantidade) {
    quantidade = int(std::size(kRelacoes));
    return kRelacoes;
}

// Blanks around the code are ignored, so " 540 " finds "540", but the rest is compared as text and
// "0540" finds nothing. The codes are plain digits and can be read as Latin-1; the accented texts
// need UTF-8.
QString TextoRelacaoFonteBeneficiario(const QString& codigo) {
    for (const auto& r : kRelacoes)
        if (codigo.trimmed() == QLatin1String(r.Codigo))
            return QString::fromUtf8(r.Texto);
    return {};
}

} // namespace zorv
