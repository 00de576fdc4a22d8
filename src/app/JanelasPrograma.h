#pragma once

#include "editor/ui/JanelasEditor.h"
#include "import/ui/JanelasImportacao.h"
#include "model/ui/JanelasModelo.h"
#include "reports/ui/JanelasRelatorios.h"
#include "shell/ui/JanelasShell.h"
#include "submission/ui/JanelasEntrega.h"

namespace zorv {

// The one list of the subsystems whose windows the program registers: a new
// window is registered by its own folder's function, a new folder here.

inline void RegistraJanelasPrograma(TPontosEntrada& entradas) {
    RegistraJanelasShell(entradas);
    RegistraJanelasModelo(entradas);
    RegistraJanelasImportacao(entradas);
    RegistraJanelasEditor(entradas);
    RegistraJanelasEntrega(entradas);
    RegistraJanelasRelatorios(entradas);
}

inline void RemoveJanelasPrograma(TPontosEntrada& entradas) {
    RemoveJanelasRelatorios(entradas);
    RemoveJanelasEntrega(entradas);
    RemoveJanelasEditor(entradas);
    RemoveJanelasImportacao(entradas);
    RemoveJanelasModelo(entradas);
    RemoveJanelasShell(entradas);
}

} // namespace zorv
