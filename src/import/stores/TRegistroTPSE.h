#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// A TPSE line: a holder under the current operator (INCLUI_PS_TITULAR). The
/// flush commits and hands the holder's id to the dependants after it
/// (`TDataAccess::IdTitular`).
class TRegistroTPSE : public TRegistroTransferObject {
public:
    TRegistroTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
