/*
 * Checks a beneficiary's number in layers: the inherited check first, then the fund rule, which
 * depends on the public fields RegraFundo, CnpjFundo and IsentoRegraFundo being filled beforehand.
 * The declaration is only pointed to, never deleted here.
 */
#include "model/TBeneficiarioZorv.h"

#include "model/CodecNi.h"
#include "model/TZorv.h"

namespace zorv {

TBeneficiarioZorv::TBeneficiarioZorv(TZorv* zorv) : TContribuinte(CreateAutomatico), m_zorv(zorv) {
    if (m_zorv && m_zorv->GetErros())
        SetErros(m_zorv->GetErros());
}

TBeneficiarioZorv::~TBeneficiarioZorv() {
    m_zorv = nullptr;
}

Msg TBeneficiarioZorv::Valida(const QString& texto) const {
    if (const Msg codigo = TContribuinte::Valida(texto); codigo != Msg::SemErro)
        return codigo;
    if (!RegraFundo || IsentoRegraFundo != 0)
        return Msg::SemErro;
    constexpr Msg fundoBeneficiario = Msg::FundoBeneficiarioDeleMesmoNaFicha;
    // The fund's exact number is refused for every Tipo, while a number that merely shares its
    // root is refused only for Tipo 0 or 2.
    if (texto == CnpjFundo)
        return fundoBeneficiario;
    if (texto.size() == 14 && codecni::MesmaRaiz(texto, CnpjFundo) && (Tipo == 2 || Tipo == 0))
        return fundoBeneficiario;
    return Msg::SemErro;
}

Msg TBeneficiarioZorv::ValidaBeneficiario() const {
    if (const Msg codigo = ValidaContribuinte(); codigo != Msg::SemErro)
        return codigo;
    return ValidaZorvAssociada();
}

Msg TBeneficiarioZorv::ValidaZorvAssociada() const {
    return m_zorv ? Msg::SemErro : Msg::BeneficiarioNaoPossuiZorvAssociada;
}

} // namespace zorv
