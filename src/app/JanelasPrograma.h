#pragma once

#include "editor/ui/JanelasEditor.h"
#include "import/ui/JanelasImportacao.h"
#include "model/ui/TFoCalculaResumo.h"
#include "model/ui/TFoPendencias.h"
#include "reports/ui/JanelasRelatorios.h"
#include "shell/TPontosEntrada.h"
#include "shell/ui/JanelasShell.h"
#include "submission/ui/JanelasEntrega.h"

namespace zorv {

// The one list of the subsystems whose windows the program registers: a new
// window is registered by its own folder's function, a new folder here.

inline void RegistraJanelasPrograma(TPontosEntrada& entradas) {
    RegistraJanelasShell(entradas);
    // The pending-issues and summary windows, until their folder registers them.
    entradas.ExibeCalculaResumo = TFoCalculaResumo::ExibeCalculaResumo;
    entradas.ExibePendencias = ExibePendencias;
    entradas.FechaPendencias = FechaPendencias;
    entradas.Relatorios[16] = [](const TPedidoRelatorio& pedido) { RelatorioPendencias(pedido.visualizar); };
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
    entradas.Relatorios.erase(16);
    entradas.FechaPendencias = nullptr;
    entradas.ExibePendencias = nullptr;
    entradas.ExibeCalculaResumo = nullptr;
    RemoveJanelasShell(entradas);
}

} // namespace zorv
