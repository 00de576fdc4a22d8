#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/exterior/TwkzFormaTributacao.h"

namespace zorv {

/// The taxation forms of payments abroad.
class TwkzFormaTributacaoDAO : public TwkzDAO {
public:
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();
    TwkzFormaTributacaoDAO() = default;

    /// Every form, in code order.
    std::vector<std::unique_ptr<TwkzFormaTributacao>> ListaFormas();
    /// Whether the form may be used with that IRRF ("0" is put in front of
    /// the text, so an empty IRRF is zero), from the process-wide table read
    /// once from the template (no open declaration needed). An empty or
    /// unknown form, an IRRF that is not a number and a negative IRRF give false.
    static bool FormaPermitida(const QString& forma, const QString& irrf);

    /// Forgets the process-wide table (tests).
    static void LimpaCache();
};

} // namespace zorv
