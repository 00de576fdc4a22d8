#pragma once

#include <memory>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

class TInsercaoPlana;

/// A VRPDE line: one payment to the beneficiary abroad stored last, under
/// `TDataAccess::FonteAtual`: the row INCLUI_VL_REMESSA would insert, by a
/// plain insert fed from the line.
class TRegistroVRPDE : public TRegistroTransferObject {
public:
    TRegistroVRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroVRPDE() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    std::unique_ptr<TInsercaoPlana> m_insercao;
};

} // namespace zorv
