#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// A DTPSE line: a dependant of the current holder (INCLUI_PS_DEPENDENTE).
class TRegistroDTPSE : public TRegistroTransferObject {
public:
    TRegistroDTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
