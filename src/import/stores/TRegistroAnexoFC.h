#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// An FCI line: an investment fund or club whose beneficiaries follow. Its
/// flush creates the annex (INCLUI_ATU_FONTE) and hands the new key to the
/// items stored after it (`TDataAccess::FonteAtual`).
class TRegistroAnexoFC : public TRegistroTransferObject {
public:
    TRegistroAnexoFC(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
