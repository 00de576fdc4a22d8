#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the maker of the declaration editor the main form embeds.
void RegistraJanelasEditor(TPontosEntrada& entradas);
/// Empties the entry `RegistraJanelasEditor` filled.
void RemoveJanelasEditor(TPontosEntrada& entradas);

} // namespace zorv
