#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/saude/TwkzDependentePlanoSaude.h"

namespace zorv {

class TwkzTitularPlanoSaude;

/// The dependants of the health-plan holders of the open declaration. A
/// dependant without a CPF, birth date or relation stores NULL there; one
/// without a CPF keeps its name in its own row.
class TwkzDependentePlanoSaudeDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    /// The operator and the holder of a dependant (0 when it does not exist).
    struct Titularidade {
        qint32 IdOperadora = 0;
        qint32 IdTitular = 0;
    };

    TwkzDependentePlanoSaudeDAO() = default;

    /// Stores the dependant under its holder's key; returns the new key.
    qint32 Inclui(const TwkzDependentePlanoSaude& dependente);
    void Atualiza(const TwkzDependentePlanoSaude& dependente);
    void Exclui(const TwkzDependentePlanoSaude& dependente);
    /// The key of a dependant of that holder with that CPF base; 0 when none.
    qint32 JaExiste(const QString& cpf, qint32 idTitular);
    Titularidade BuscaTitular(qint32 idDependente);
    /// The dependants of a holder, created with that holder.
    std::vector<std::unique_ptr<TwkzDependentePlanoSaude>> ListaDependentes(TwkzTitularPlanoSaude& titular);
};

} // namespace zorv
