#pragma once

#include <QString>

namespace zorv {

// Amounts of the payments-abroad section travel as decimal texts with a
// comma ("1234,5"); these convert them to and from ten-thousandths exactly.

/// Reads [-]digits[,digits] (at most four decimals) into ten-thousandths;
/// false for any other text (an empty one included).
bool LeValorDecimal(const QString& texto, qint64& valor);
/// The shortest decimal text of the value: 12345000 -> "1234,5", 0 -> "0".
QString FormataValorDecimal(qint64 valor);

} // namespace zorv
