#pragma once

#include <QString>

#include "model/CodigoMensagem.h"

namespace zorv {

/// The twelve-digit delivery receipt number: a ten-digit base and two mod-11
/// check digits, masked 99.99.99.99.99-99.
class TNumeroRecibo {
public:
    TNumeroRecibo() = delete;

    /// NumeroReciboInvalido when the text does not have 12 characters, its
    /// check digits are wrong or it is twelve zeros (an empty text included).
    static Msg ValidaRecibo(const QString& texto);
    /// The two check digits of a ten-digit base; "" for any other base.
    static QString CalculaDigitosRecibo(const QString& base);
    /// Deletes every "-", "." and "/" in place and returns the result.
    static QString RetiraMascaraRecibo(QString& texto);
    /// Inserts the mask into a text of exactly 12 characters.
    static void FormataRecibo(QString& texto);
};

} // namespace zorv
