#pragma once

#include <memory>
#include <vector>

#include "persistence/TwkzDAO.h"
#include "model/saude/TwkzRelacaoDependencia.h"

namespace zorv {

/// The dependence relations of the declaration's table.
class TwkzRelacaoDependenciaDAO : public TwkzDAO {
public:
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();
    TwkzRelacaoDependenciaDAO() = default;

    std::vector<std::unique_ptr<TwkzRelacaoDependencia>> ListaRelacoes();
};

} // namespace zorv
