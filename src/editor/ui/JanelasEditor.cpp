/*
 * Installs and removes the function through which the entry table creates a TFrDeclaracao, handing
 * ownership to the caller.
 */
#include "editor/ui/JanelasEditor.h"

#include "editor/ui/TFrDeclaracao.h"
#include "shell/TPontosEntrada.h"

namespace zorv {

void RegistraJanelasEditor(TPontosEntrada& entradas) {
    entradas.CriaEditor = [](QWidget* pai) { return std::make_unique<TFrDeclaracao>(pai); };
}

void RemoveJanelasEditor(TPontosEntrada& entradas) {
    entradas.CriaEditor = nullptr;
}

} // namespace zorv
