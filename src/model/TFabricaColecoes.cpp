#include "model/TFabricaColecoes.h"

#include <stdexcept>

namespace zorv {

namespace {

TFabricaColecoes* g_fabrica = nullptr;

} // namespace

TFabricaColecoes* TFabricaColecoes::Instala(TFabricaColecoes* fabrica) {
    TFabricaColecoes* anterior = g_fabrica;
    g_fabrica = fabrica;
    return anterior;
}

TFabricaColecoes::TLocalizaDeclaracao TFabricaColecoes::CriaLocalizaCatalogo() {
    throw std::logic_error("no catalogue in this collection factory");
}

TFabricaColecoes& TFabricaColecoes::Atual() {
    if (!g_fabrica)
        throw std::logic_error("no collection factory installed");
    return *g_fabrica;
}

} // namespace zorv
