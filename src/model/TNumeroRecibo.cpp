/*
 * Checks a receipt number by recomputing its last two digits from the first ten, and adds or
 * strips its mask. Validation expects the bare 12 characters; a masked number has 17 and is
 * refused.
 */
#include "model/TNumeroRecibo.h"

#include "model/TNi.h"

namespace zorv {

QString TNumeroRecibo::CalculaDigitosRecibo(const QString& base) {
    if (base.size() != 10)
        return {};
    // Weights reach 12 at most for 10 and 11 digits, so they never restart.
    return TNi::DigitosModulo11(base, 12);
}

Msg TNumeroRecibo::ValidaRecibo(const QString& texto) {
    // A base with a non-digit yields "", which cannot equal two characters. Twelve zeros need
    // their own test because their check digits come out as 00.
    if (texto.size() != 12 || texto.right(2) != CalculaDigitosRecibo(texto.left(10)) ||
        texto == QStringLiteral("000000000000"))
        return Msg::NumeroReciboInvalido;
    return Msg::SemErro;
}

QString TNumeroRecibo::RetiraMascaraRecibo(QString& texto) {
    texto.remove(u'-');
    texto.remove(u'.');
    texto.remove(u'/');
    return texto;
}

void TNumeroRecibo::FormataRecibo(QString& texto) {
    if (texto.size() != 12)
        return;
    texto = texto.left(2) + u'.' + texto.mid(2, 2) + u'.' + texto.mid(4, 2) + u'.' + texto.mid(6, 2) + u'.' +
            texto.mid(8, 2) + u'-' + texto.right(2);
}

} // namespace zorv
