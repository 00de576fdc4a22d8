#pragma once

#include <memory>
#include <vector>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzRemessa.h"

namespace zorv {

/// The beneficiaries abroad of the open declaration (TB_REMESSA). The CPF or
/// CNPJ is stored as its base (TREM_NI) with its kind (TREM_IN_PF_PJ); the
/// check digits are computed again on reading.
class TwkzRemessaDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzRemessaDAO() = default;

    /// Every beneficiary; Zorv is left null.
    std::vector<std::unique_ptr<TwkzRemessa>> ListaRemessas();
    /// Stores a new beneficiary and returns the key the database's generator gave it.
    qint32 Inclui(const TwkzRemessa& remessa);
    void Atualiza(const TwkzRemessa& remessa);
    /// The beneficiary and its payments, in one transaction.
    void Exclui(const TwkzRemessa& remessa);
    /// Another beneficiary of the same kind, country and NIF.
    bool JaExiste(const TwkzRemessa& remessa);
    int Total();
};

} // namespace zorv
