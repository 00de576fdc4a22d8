#pragma once

#include <memory>
#include <vector>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzPais.h"

namespace zorv {

/// The countries of payments abroad.
class TwkzPaisDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzPaisDAO() = default;

    /// CONSULT_TODOS_PAISES, in its order.
    std::vector<std::unique_ptr<TwkzPais>> ListaPaises();
    /// CONSULT_TPAI_POR_CD on the declaration.
    bool ExisteCodigo(qint32 codigo);
    /// The same answer from the process-wide table read once from the
    /// template; needs no open declaration.
    static bool CodigoValido(qint32 codigo);

    /// Forgets the process-wide table (tests).
    static void LimpaCache();
};

} // namespace zorv
