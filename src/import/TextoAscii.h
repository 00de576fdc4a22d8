#pragma once

#include <QString>

namespace zorv::ascii {

// The layout's tags, codes and indicators are ASCII; upper-casing and
// comparing them must not fold other letters into them (Unicode folds "ſ"
// into "S").

/// The text with a..z upper-cased and every other character kept.
QString maiusculas(QStringView texto);
/// True when both texts are equal once a..z are upper-cased.
bool iguaisSemCaixa(QStringView a, QStringView b);

} // namespace zorv::ascii
