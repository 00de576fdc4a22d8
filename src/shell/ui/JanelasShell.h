#pragma once

namespace zorv {

struct TPontosEntrada;

/// Fills the entries of the shell's own windows and start-up checks: the
/// catalogue dialogs, the new declaration, the CNPJ change, what's new, about,
/// backup, restore and repair, the beneficiary search (and its frame for the
/// report wizard), the calculator, the orphan-file offer and the backup notice.
void RegistraJanelasShell(TPontosEntrada& entradas);
/// Empties the entries `RegistraJanelasShell` filled.
void RemoveJanelasShell(TPontosEntrada& entradas);

} // namespace zorv
