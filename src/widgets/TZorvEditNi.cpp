#include "widgets/TZorvEditNi.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include "model/TNi.h"

namespace zorv {

TZorvEditNi::TZorvEditNi(QWidget* parent) : TZorvEdit(parent) {
    // Room for the masked CNPJ shown outside the field; typing stops at the digit limit.
    setMaxLength(18);
    SetTipoDeDado(TTipoDeDado::ApenasNumeros);
}

int TZorvEditNi::LarguraMascara(const QFontMetrics& fm) {
    return fm.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + fm.averageCharWidth() * 2 + 12;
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
