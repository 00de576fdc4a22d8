#pragma once

#include <QChar>
#include <QString>

namespace zorv {

/// What the amount key filter does with one typed character.
struct ResultadoFiltroMonetario {
    /// False: the character is dropped.
    bool Aceita = false;
    /// The character to insert (a "." typed becomes ",").
    QChar Caractere;
    /// The cursor moves on after the character (second decimal, or the
    /// first one when only 3 integer digits are allowed).
    bool Avanca = false;
};

/// The key filter of the grid's amount editor: at most `digitosInteiros`
/// integer digits and two decimals. inicioSelecao is the caret (characters
/// before the selection), fimSelecao the end of the selection. Characters
/// below 32 are control keys and pass untouched.
ResultadoFiltroMonetario FiltraTeclaMonetaria(const QString& texto, int inicioSelecao, int fimSelecao,
                                              QChar tecla, int digitosInteiros);

} // namespace zorv
