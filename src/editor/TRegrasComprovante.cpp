/*
 * Chooses what the income-statement tab shows and passes its reads and writes on to two
 * collections of the open declaration. Tela and CabecalhoPJ depend on their arguments alone, and a
 * search goes in two steps, the query built by MontaPesquisa being handed to ExecutaPesquisa. The
 * other methods work through two borrowed pointers that Abre sets and Fecha clears. While these
 * are null, the forwarding methods do nothing or answer 0 or false, so Abre has to come first, and
 * Fecha before the declaration that owns the collections goes away.
 */
#include "editor/TRegrasComprovante.h"

#include "model/TZorv.h"
#include "persistence/TColecaoBeneficiario.h"
#include "persistence/TColecaoComprovante.h"

namespace zorv {

// Sets either a page or a text, never both: each early return leaves the page at Vazia, and a
// chosen page leaves the text at Nenhum.
TTelaComprovante TRegrasComprovante::Tela(const TSituacaoComprovante& s) {
    TTelaComprovante t;
    // Tested ahead of the count, so statements not yet built give NaoGerado even when there are 0
    // beneficiaries.
    if (!s.gera) {
        t.texto = TTextoVazio::NaoGerado;
        return t;
    }
    if (s.beneficiarios == 0) {
        t.texto = TTextoVazio::SemBeneficiarios;
        return t;
    }
    // Income alone does not bring up a statement: one of these three must hold as well.
    const bool emitido = s.temRendimentoDeclarante || s.administradoraFundos || s.depositarioJudicial;
    // An RRA box is enough for a person: tipoNi 1 with temRendimentos false and temRra true gives
    // Pessoa. The company branch does not read temRra, so the same flags with tipoNi 2 end in
    // SemComprovante.
    if (s.tipoNi == 1 && ((s.temRendimentos && emitido) || s.temRra)) {
        t.pagina = TPaginaComprovante::Pessoa;
    } else if (s.tipoNi == 2 && s.temRendimentos && emitido) {
        t.pagina = TPaginaComprovante::Empresa;
    } else {
        // Every empty case says why, also a statement of fund or process income only.
        t.texto = TTextoVazio::SemComprovante;
    }
    return t;
}

// The order of the tests settles the article quoted: code 0, or 3 with the indicator at 1, gives
// art. 30; code 2 gives art. 33; the rest falls to art. 64, including code 3 with another
// indicator value. Without IN4 lines the codes are not looked at and the note stays empty.
TCabecalhoInfCompl TRegrasComprovante::CabecalhoPJ(bool temIn4, int codigo, int administradora) {
    if (!temIn4)
        return {QStringLiteral("Informações complementares"), QString()};
    if (codigo == 0 || (codigo == 3 && administradora == 1))
        return {QStringLiteral(
                    "Informações complementares - retenções de contribuições PJ para PJ - referentes aos "
                    "códigos de receita na forma do art. 30, da Lei nº 10.833, de 2003."),
                QStringLiteral("Obs: Informações complementares referentes aos códigos constantes na Lei nº "
                               "10.833/2003, art. 30 devem ser informadas na ficha respectiva.")};
    if (codigo == 2)
        return {QStringLiteral(
                    "Informações complementares - retenções de órgãos públicos estaduais e municipais - "
                    "referentes aos códigos de receita na forma do art. 33, da Lei nº 10.833, de 2003."),
                QStringLiteral("Obs: Informações complementares referentes aos códigos constantes na Lei nº "
                               "10.833/2003, art. 33 devem ser informadas na ficha respectiva.")};
    return {QStringLiteral(
                "Informações complementares - retenções de órgãos públicos e estatais - referentes aos "
                "códigos de receita na forma do art. 64, da Lei nº 9.430, de 1996."),
            QStringLiteral(
                "Obs: Informações complementares referentes aos códigos constantes na Lei nº 9.430/1996, "
                "art. 64 devem ser informadas na ficha respectiva.")};
}

TConsultaComprovanteMontada
TRegrasComprovante::MontaPesquisa(const TCriteriosPesquisaComprovante& criterios) {
    return TConsultaPesquisaComprovante::Monta(criterios);
}

bool TRegrasComprovante::ExecutaPesquisa(const TConsultaComprovanteMontada& consulta,
                                         std::vector<TLinhaPesquisaComprovante>& linhas) {
    return TConsultaPesquisaComprovante::Executa(consulta, linhas);
}

// Closes first and fetches both collections into locals before touching the members. If either
// getter throws, the object is left closed, not half open or still pointing at the former
// declaration.
void TRegrasComprovante::Abre(TZorv& zorv) {
    Fecha();
    TColecaoBeneficiario* beneficiarios = zorv.GetBeneficiarios();
    if (beneficiarios)
        beneficiarios->SetSomenteLeitura(false);
    TColecaoComprovante* comprovantes = zorv.GetComprovantes();
    m_beneficiarios = beneficiarios;
    m_comprovantes = comprovantes;
}

// Only forgets the pointers and deletes nothing, as the declaration owns the collections. Calling
// it again does no harm.
void TRegrasComprovante::Fecha() {
    m_beneficiarios = nullptr;
    m_comprovantes = nullptr;
}

void TRegrasComprovante::AtualizaBeneficiarios() {
    if (m_beneficiarios)
        m_beneficiarios->Atualiza();
}

void TRegrasComprovante::Carrega(TComprovante& comprovante) {
    if (m_comprovantes)
        m_comprovantes->Carrega(comprovante);
}

void TRegrasComprovante::Grava(TComprovante& comprovante) {
    if (m_comprovantes)
        m_comprovantes->Grava(comprovante);
}

int TRegrasComprovante::Reconta() {
    return m_beneficiarios ? m_beneficiarios->Reconta() : 0;
}

int TRegrasComprovante::Quantidade() {
    return m_beneficiarios ? m_beneficiarios->Quantidade() : 0;
}

int TRegrasComprovante::QuantidadeConhecida() const {
    return m_beneficiarios ? m_beneficiarios->QuantidadeConhecida() : 0;
}

// When closed, `ni` keeps the value the caller passed in, so it should be initialised before the
// call.
void TRegrasComprovante::PrimeiroOuUltimoNi(bool ascendente, QString& ni) {
    if (m_beneficiarios)
        m_beneficiarios->PrimeiroOuUltimoNi(ascendente, ni);
}

bool TRegrasComprovante::ExisteEmItensOuRRA() {
    return m_beneficiarios && m_beneficiarios->ExisteEmItensOuRRA();
}

bool TRegrasComprovante::Localiza(TBeneficiarioZorv& beneficiario) {
    return m_beneficiarios && m_beneficiarios->Localiza(beneficiario);
}

bool TRegrasComprovante::LocalizaNaLista(TBeneficiarioZorv& beneficiario) {
    return m_beneficiarios && m_beneficiarios->LocalizaNaLista(beneficiario);
}

// Like the four moves below, it returns nothing: when closed, `beneficiario` simply stays as it
// was. A caller that must tell this apart asks Aberta first.
void TRegrasComprovante::LocalizaRRA(TBeneficiarioZorv& beneficiario) {
    if (m_beneficiarios)
        m_beneficiarios->LocalizaRRA(beneficiario);
}

void TRegrasComprovante::PrimeiroRRA(TBeneficiarioZorv& beneficiario) {
    if (m_beneficiarios)
        m_beneficiarios->PrimeiroRRA(beneficiario);
}

void TRegrasComprovante::AnteriorRRA(TBeneficiarioZorv& beneficiario) {
    if (m_beneficiarios)
        m_beneficiarios->AnteriorRRA(beneficiario);
}

void TRegrasComprovante::ProximoRRA(TBeneficiarioZorv& beneficiario) {
    if (m_beneficiarios)
        m_beneficiarios->ProximoRRA(beneficiario);
}

void TRegrasComprovante::UltimoRRA(TBeneficiarioZorv& beneficiario) {
    if (m_beneficiarios)
        m_beneficiarios->UltimoRRA(beneficiario);
}

} // namespace zorv
