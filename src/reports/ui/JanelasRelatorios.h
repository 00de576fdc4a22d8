#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the entries of the report wizard, the import error report and the
/// receipt, and the report wizard's folder dialog.
void RegistraJanelasRelatorios(TPontosEntrada& entradas);
/// Empties the entries `RegistraJanelasRelatorios` filled.
void RemoveJanelasRelatorios(TPontosEntrada& entradas);

} // namespace zorv
