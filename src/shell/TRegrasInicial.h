#pragma once

namespace zorv {

class TColecaoZorv;
class TZorv;

/// The paths of the initial dialog that leave it: a new declaration or an
/// import followed by the open dialog.
class TRegrasInicial {
public:
    /// The new-declaration dialog's answer.
    static bool NovaDeclaracao(TZorv& zorv, TColecaoZorv& colecao);
    /// Runs the import wizard, refreshes the catalogue, shows the import's
    /// report when asked and a printer allows it, frees the import state and,
    /// when the import ran to its end, lets the user open a declaration.
    static bool Importa(TZorv& zorv, TColecaoZorv& colecao);
};

} // namespace zorv
