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
/// True when `texto` holds `parte` with a..z upper-cased (as
/// texto.contains(maiusculas(parte)), without making the upper-cased copy).
bool contemMaiusculas(QStringView texto, QStringView parte);
/// Makes `destino` a copy of `origem` (a..z upper-cased when `maiusculas`),
/// in the buffer it already owns when that is large enough: the analysis
/// copies a value per field of every line and would otherwise allocate for
/// each.
void copiaEm(QString& destino, QStringView origem, bool maiusculas = false);

} // namespace zorv::ascii
