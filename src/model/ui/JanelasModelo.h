#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the entries of the summary recomputation, the pending-issues window
/// and its report.
void RegistraJanelasModelo(TPontosEntrada& entradas);
/// Empties the entries `RegistraJanelasModelo` filled.
void RemoveJanelasModelo(TPontosEntrada& entradas);

} // namespace zorv
