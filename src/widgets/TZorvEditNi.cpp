#include "widgets/TZorvEditNi.h"

#include <QRegularExpression>

#include "model/TNi.h"

namespace zorv {

TZorvEditNi::TZorvEditNi(QWidget* parent) : TZorvEdit(parent) {
    // Room for the masked CNPJ shown outside the field; typing stops at the digit limit.
    setMaxLength(18);
    SetTipoDeDado(TTipoDeDado::ApenasNumeros);
}

bool TZorvEditNi::DentroDoLimite(const QString& texto) const {
    return texto.count(QRegularExpression(QStringLiteral("\\d"))) <= m_digitos;
}

void TZorvEditNi::SetNi(TNi* Ni) {
    AssociaDado(Ni);
}

TNi* TZorvEditNi::GetNi() const {
    return dynamic_cast<TNi*>(GetDado());
}

} // namespace zorv
