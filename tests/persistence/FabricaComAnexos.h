#pragma once

#include "model/TAnexoFC.h"
#include "model/TZorv.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoCodigoRetencao.h"
#include "persistence/TFabricaColecoesBanco.h"

namespace zorv::test {

/// The database factory with the collections the checks of fund and process
/// annexes reach through their declaration: the annexes' retention codes and
/// the annex collection.
class FabricaComAnexos : public TFabricaColecoesBanco {
public:
    TPosseColecao<TColecaoCodigoRetencao> CriaCodigosRetencao(TZorvAnexo& dono) override {
        if (auto* anexo = dynamic_cast<TAnexoFC*>(&dono))
            return PosseColecao(new TColecaoCodigoRetencao(dono, anexo->GetZorv()->GetCodigoNatureza()));
        return TFabricaColecoesBanco::CriaCodigosRetencao(dono);
    }
    TPosseColecao<TColecaoAnexo> CriaAnexos(TZorv& zorv, quint16 tipo) override {
        return PosseColecao(new TColecaoAnexo(zorv, tipo));
    }
};

} // namespace zorv::test
