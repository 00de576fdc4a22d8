/*
 * Connects the summary and pending-issues windows to the program's entry table and disconnects
 * them again. Both functions must cover the same four entries, or a removed window could still be
 * called.
 */
#include "model/ui/JanelasModelo.h"

#include "model/ui/TFoCalculaResumo.h"
#include "model/ui/TFoPendencias.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

void RegistraJanelasModelo(TPontosEntrada& entradas) {
    entradas.ExibeCalculaResumo = TFoCalculaResumo::ExibeCalculaResumo;
    entradas.ExibePendencias = ExibePendencias;
    entradas.FechaPendencias = FechaPendencias;
    // Only the preview flag of the request is passed on.
    entradas.Relatorios[Rel::PendenciasVisualiza] = [](const TPedidoRelatorio& pedido) {
        RelatorioPendencias(pedido.visualizar);
    };
}

void RemoveJanelasModelo(TPontosEntrada& entradas) {
    entradas.Relatorios.erase(Rel::PendenciasVisualiza);
    entradas.FechaPendencias = nullptr;
    entradas.ExibePendencias = nullptr;
    entradas.ExibeCalculaResumo = nullptr;
}

} // namespace zorv
