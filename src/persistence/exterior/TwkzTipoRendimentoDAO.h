#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzTipoRendimento.h"

namespace zorv {

/// The income types of payments abroad.
class TwkzTipoRendimentoDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzTipoRendimentoDAO() = default;

    std::vector<std::unique_ptr<TwkzTipoRendimento>> ListaTipos();
    /// CONSULT_TTIR_POR_CD with the code as text.
    bool ExisteCodigo(const QString& codigo);
    /// The same answer from the process-wide table read once from the
    /// template (no open declaration needed); a text that is not a whole
    /// number is not found.
    static bool CodigoValido(const QString& codigo);

    /// Forgets the process-wide table (tests).
    static void LimpaCache();
};

} // namespace zorv
