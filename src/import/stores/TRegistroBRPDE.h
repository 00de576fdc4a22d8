#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// A BRPDE line: a beneficiary resident or domiciled abroad (INCLUI_REMESSA).
/// The flush hands the new beneficiary's key to its payment lines through
/// `TDataAccess::FonteAtual`. A Brazilian CPF or CNPJ is stored as its base
/// (9 or 12 digits) beside its kind; the check digits are added when written.
class TRegistroBRPDE : public TRegistroTransferObject {
public:
    TRegistroBRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedure it runs, with the inputs and output it names.
    static ProcedimentosSql Procedimentos();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
