#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// A VRPDE line: one payment to the beneficiary abroad stored last
/// (INCLUI_VL_REMESSA under `TDataAccess::FonteAtual`).
class TRegistroVRPDE : public TRegistroTransferObject {
public:
    TRegistroVRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
