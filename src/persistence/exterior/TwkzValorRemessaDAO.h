#pragma once

#include <memory>
#include <vector>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzValorRemessa.h"

namespace zorv {

/// The payments of the beneficiaries abroad (TB_VALOR_REMESSA). Dates are
/// "dd/MM/yyyy" texts (empty = the zero date 30/12/1899 in the table);
/// amounts are decimal texts stored exactly as NUMERIC(18,4).
class TwkzValorRemessaDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzValorRemessaDAO() = default;

    /// The payments of one beneficiary; Remessa is left null.
    std::vector<std::unique_ptr<TwkzValorRemessa>> ListaValores(qint32 idRemessa);
    /// The same payments appended to the caller's list.
    void CarregaValores(qint32 idRemessa, std::vector<std::unique_ptr<TwkzValorRemessa>>& lista);
    /// Stores a new payment of valor.Remessa and returns the key the database gave it.
    /// A date, code or amount text that is not one raises std::invalid_argument.
    qint32 Inclui(const TwkzValorRemessa& valor);
    void Atualiza(const TwkzValorRemessa& valor);
    void Exclui(qint32 id);
};

} // namespace zorv
