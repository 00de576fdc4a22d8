#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the entries of the writing and transmission wizards, and the saved
/// declarations frame the report wizard hosts.
void RegistraJanelasEntrega(TPontosEntrada& entradas);
/// Empties the entries `RegistraJanelasEntrega` filled.
void RemoveJanelasEntrega(TPontosEntrada& entradas);

} // namespace zorv
