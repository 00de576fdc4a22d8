#pragma once

#include <QString>

namespace zorv {

/// The two check digits of a twelve-digit notice base (mod 11, weights 2 to 14
/// from the right, 10 and 11 become 0; the second digit over the base and
/// the first). Empty for a base of another length or with a non-digit.
class TNumeroNotificacao {
public:
    TNumeroNotificacao() = delete;
    static QString CalculaDigitosNotificacao(const QString& base);
    /// The base of the number of a delivery: "1", ten characters of the
    /// unmasked receipt number in a fixed order and one of the declarant's
    /// number; empty when either is too short.
    static QString Base(const QString& recibo, const QString& ni);
    /// The base followed by its check digits; empty when there is no base.
    static QString Numero(const QString& recibo, const QString& ni);
};

} // namespace zorv
