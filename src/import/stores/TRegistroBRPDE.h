#pragma once

#include <memory>
#include <vector>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

class TInsercaoPlana;

/// A BRPDE line: a beneficiary resident or domiciled abroad, the row
/// INCLUI_REMESSA would insert, by a plain insert fed from the line. The
/// flush hands the new beneficiary's key to its payment lines through
/// `TDataAccess::FonteAtual`. A Brazilian CPF or CNPJ is stored as its base
/// (9 or 12 digits) beside its kind; the check digits are added when written.
class TRegistroBRPDE : public TRegistroTransferObject {
public:
    TRegistroBRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroBRPDE() override;
    /// The statement it runs, as it prepares it.
    static InstrucoesSql Instrucoes();

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    std::unique_ptr<TInsercaoPlana> m_insercao;
    std::vector<int> m_posicoes; // by payment column
};

} // namespace zorv
