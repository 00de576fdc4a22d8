/*
 * Checks the number of a phone and shows it with a hyphen, "12345678" as "1234-5678".
 */
#include "model/TFoneNumero.h"

#include "model/Util.h"

namespace zorv {

Msg TFoneNumero::Valida(const QString& texto) const {
    Msg codigo = Msg::SemErro;
    if (texto.isEmpty())
        codigo = Opcional ? Msg::SemErro : Msg::TelefoneFaxInvalido;
    else if (texto.size() < 8)
        codigo = Msg::TelefoneFaxInvalido;
    else
        codigo = SoDigitos(texto) ? Msg::SemErro : Msg::TelefoneFaxInvalido;
    // Runs last and replaces the code found above: "0123" is also too short, but answers
    // TelefoneFaxIniciaComZero.
    if (!texto.isEmpty() && texto[0] == u'0')
        codigo = Msg::TelefoneFaxIniciaComZero;
    return codigo;
}

QString TFoneNumero::GetTextoFormatado() const {
    if (Texto.size() < 5)
        return Texto;
    return Texto.left(Texto.size() - 4) + u'-' + Texto.right(4);
}

} // namespace zorv
