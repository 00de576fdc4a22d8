#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// A PROC line: a judicial process with its court and lawyer, whose
/// beneficiaries follow. Its flush creates the annex (INCLUI_ATU_FONTE) and
/// hands the new key to the items stored after it (`TDataAccess::FonteAtual`).
class TRegistroAnexoProc : public TRegistroTransferObject {
public:
    TRegistroAnexoProc(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
