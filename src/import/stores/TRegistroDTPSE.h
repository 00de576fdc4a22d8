#pragma once

#include <memory>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

class TInsercaoPlana;

/// A DTPSE line: a dependant of the current holder, stored as
/// INCLUI_PS_DEPENDENTE stores it (the row by a plain insert fed from the
/// line; the name of one with a CPF in the beneficiaries).
class TRegistroDTPSE : public TRegistroTransferObject {
public:
    TRegistroDTPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroDTPSE() override;
    /// The statements it runs, as it prepares them.
    static InstrucoesSql Instrucoes();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    std::unique_ptr<TInsercaoPlana> m_dependente;
    std::unique_ptr<TInsercaoPlana> m_nome;
    bool m_comNumero = false;
};

} // namespace zorv
