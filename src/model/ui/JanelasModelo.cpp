#include "model/ui/JanelasModelo.h"

#include "model/ui/TFoCalculaResumo.h"
#include "model/ui/TFoPendencias.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

namespace {

constexpr int kRelatorioPendencias = 16;

} // namespace

void RegistraJanelasModelo(TPontosEntrada& entradas) {
    entradas.ExibeCalculaResumo = TFoCalculaResumo::ExibeCalculaResumo;
    entradas.ExibePendencias = ExibePendencias;
    entradas.FechaPendencias = FechaPendencias;
    entradas.Relatorios[kRelatorioPendencias] = [](const TPedidoRelatorio& pedido) {
        RelatorioPendencias(pedido.visualizar);
    };
}

void RemoveJanelasModelo(TPontosEntrada& entradas) {
    entradas.Relatorios.erase(kRelatorioPendencias);
    entradas.FechaPendencias = nullptr;
    entradas.ExibePendencias = nullptr;
    entradas.ExibeCalculaResumo = nullptr;
}

} // namespace zorv
