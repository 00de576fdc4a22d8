#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the entries of the import wizards and the statements' import.
void RegistraJanelasImportacao(TPontosEntrada& entradas);
/// Empties the entries `RegistraJanelasImportacao` filled.
void RemoveJanelasImportacao(TPontosEntrada& entradas);

} // namespace zorv
