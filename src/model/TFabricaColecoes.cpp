/*
 * Gives factories that lack a catalogue or a database throwing defaults, and finds the factory in
 * use. Atual reads the services at each call, so a factory put in later is the one answered.
 */
#include "model/TFabricaColecoes.h"

#include <stdexcept>

#include "model/TServicosModelo.h"

namespace zorv {

TFabricaColecoes::TLocalizaDeclaracao TFabricaColecoes::CriaLocalizaCatalogo() {
    throw std::logic_error("no catalogue in this collection factory");
}

TFabricaColecoes::TFimRecalculo TFabricaColecoes::RecalculaResumo(TZorv&, const TPassosRecalculo&, QString&) {
    throw std::logic_error("no totals recomputation in this collection factory");
}

TFabricaColecoes& TFabricaColecoes::Atual() {
    TFabricaColecoes* atual = TServicosModelo::EmUso().Fabrica;
    if (!atual)
        throw std::logic_error("no collection factory installed");
    return *atual;
}

} // namespace zorv
