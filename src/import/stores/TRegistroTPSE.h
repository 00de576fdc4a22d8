#pragma once

#include <memory>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

class TInsercaoPlana;

/// A TPSE line: a holder under the current operator, stored as
/// INCLUI_PS_TITULAR stores it (the row by a plain insert fed from the line,
/// the name in the beneficiaries). The flush hands the holder's id to the
/// dependants after it (`TDataAccess::IdTitular`).
class TRegistroTPSE : public TRegistroTransferObject {
public:
    TRegistroTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroTPSE() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    std::unique_ptr<TInsercaoPlana> m_titular;
    std::unique_ptr<TInsercaoPlana> m_nome;
};

} // namespace zorv
