#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/TCodigoRetencao.h"

namespace zorv {

/// The retention codes allowed for payments abroad, returned as
/// TCodigoRetencao: code, description, allowed natures (NatDeclarante),
/// beneficiary kind (PfPjAmbos) and the fund or club flag (Anexo, "S").
class TwkzCdRetencaoRemessaDAO : public TwkzDAO {
public:
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();
    TwkzCdRetencaoRemessaDAO() = default;

    /// Every code, in code order.
    std::vector<std::unique_ptr<TCodigoRetencao>> ListaCodigos();
    /// The codes whose allowed natures contain the text (matched literally).
    std::vector<std::unique_ptr<TCodigoRetencao>> ListaPorNatureza(const QString& natureza);
    /// Completes a code whose code is set, from the process-wide table read
    /// once from the template (no open declaration needed); a code not in
    /// it is cleared.
    static void CarregaCodigo(TCodigoRetencao& codigo);

    /// Forgets the process-wide table (tests).
    static void LimpaCache();
};

} // namespace zorv
