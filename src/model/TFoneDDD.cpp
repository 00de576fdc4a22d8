/*
 * Checks the area code and shows it in brackets: "11" is accepted and shown as "(11)", while "01"
 * is refused.
 */
#include "model/TFoneDDD.h"

#include "model/TTexto.h"
#include "model/Util.h"

namespace zorv {

Msg TFoneDDD::Valida(const QString& texto) const {
    if (texto.isEmpty() && Opcional)
        return Msg::SemErro;
    // The size test comes first, so texto[0] is not read on an empty text.
    if (TTexto::Apara(texto).size() == 2 && SoDigitos(texto) && texto[0] != u'0')
        return Msg::SemErro;
    return Msg::DddInvalido;
}

QString TFoneDDD::GetTextoFormatado() const {
    return Texto.isEmpty() ? QString() : QStringLiteral("(") + Texto + QStringLiteral(")");
}

} // namespace zorv
