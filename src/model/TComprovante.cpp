/*
 * Supplies the common part of a statement: the beneficiary link, the texts and the item count. The
 * virtual defaults answer true and add nothing; a derived class does the real adding and reports
 * each item through ContaItem.
 */
#include "model/TComprovante.h"

#include "model/TBeneficiarioZorv.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"

namespace zorv {

TComprovante::TComprovante(TBeneficiarioZorv* beneficiario) : m_beneficiario(beneficiario) {}

TComprovante::~TComprovante() = default;

bool TComprovante::GetModificado() const {
    return m_modificado;
}

bool TComprovante::BeneficiarioGravavel() const {
    // A missing beneficiary gives a null declaration, so the next line never dereferences it.
    const TZorv* zorv = m_beneficiario ? m_beneficiario->GetZorv() : nullptr;
    return zorv && !zorv->GetZorvDk().isEmpty() && !m_beneficiario->GetNiFormatado().isEmpty();
}

void TComprovante::SetModificado(bool valor) {
    m_modificado = valor;
}

bool TComprovante::TemRendimentos() const {
    return true;
}

bool TComprovante::PodeImprimir() const {
    return true;
}

void TComprovante::AdicionaItem(TZorvItem&) {}

void TComprovante::Limpa() {
    InfoCompl.Limpa();
    InfoComplIn4.Limpa();
    PlanoSaude.clear();
    m_quantidadeItens = 0;
    m_temRendimentoDeclarante = false;
}

void TComprovante::ContaItem(const TZorvItem& item) {
    // Once set, the flag stays set until Limpa, whatever annex later items have.
    m_temRendimentoDeclarante = m_temRendimentoDeclarante || item.IndicadorAnexo == u"0";
    ++m_quantidadeItens;
}

} // namespace zorv
