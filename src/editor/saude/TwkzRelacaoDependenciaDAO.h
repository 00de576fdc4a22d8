#pragma once

#include <memory>
#include <vector>

#include "editor/TwkzDAO.h"
#include "editor/saude/TwkzRelacaoDependencia.h"

namespace zorv {

/// The dependence relations of the declaration's table.
class TwkzRelacaoDependenciaDAO : public TwkzDAO {
public:
    TwkzRelacaoDependenciaDAO() = default;

    std::vector<std::unique_ptr<TwkzRelacaoDependencia>> ListaRelacoes();
};

} // namespace zorv
