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

quint16 TBeneficiarioZorv::Valida(const QString& texto) const {
    if (const quint16 codigo = TContribuinte::Valida(texto))
        return codigo;
    if (!RegraFundo || IsentoRegraFundo != 0)
        return 0;
    constexpr quint16 fundoBeneficiario = 133;
    if (texto == CnpjFundo)
        return fundoBeneficiario;
    if (texto.size() == 14 && codecni::MesmaRaiz(texto, CnpjFundo) && (Tipo == 2 || Tipo == 0))
        return fundoBeneficiario;
    return 0;
}

quint16 TBeneficiarioZorv::ValidaBeneficiario() const {
    if (const quint16 codigo = ValidaContribuinte())
        return codigo;
    return ValidaZorvAssociada();
}

quint16 TBeneficiarioZorv::ValidaZorvAssociada() const {
    return m_zorv ? 0 : 11;
}

} // namespace zorv
