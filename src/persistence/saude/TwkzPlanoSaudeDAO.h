#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/saude/TwkzPlanoSaude.h"

namespace zorv {

/// The health-plan operators of the open declaration. Deleting an operator
/// deletes its holders and their dependants.
class TwkzPlanoSaudeDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    TwkzPlanoSaudeDAO() = default;

    /// Returns the new key.
    qint32 Inclui(const TwkzPlanoSaude& operadora);
    void Atualiza(const TwkzPlanoSaude& operadora);
    void Exclui(const TwkzPlanoSaude& operadora);
    /// The key of the operator with that CNPJ; 0 when none.
    qint32 JaExiste(const TwkzPlanoSaude& operadora);
    int Total();
    /// In key order; objects without a declaration.
    std::vector<std::unique_ptr<TwkzPlanoSaude>> ListaOperadoras();
    /// The same, ordered by CNPJ.
    std::vector<std::unique_ptr<TwkzPlanoSaude>> ListaOperadorasPorCnpj();
    /// A fund or club annex (not the declarant's own row) whose CNPJ has the
    /// root (first 8 digits) of the unmasked CNPJ.
    bool EhFundoOuClube(const QString& cnpj);
    /// The name recorded for the number anywhere in the declaration; empty when none.
    void BuscaNome(const QString& ni, quint8 tipo, QString& nome);

private:
    std::vector<std::unique_ptr<TwkzPlanoSaude>> Lista(const QString& sql, bool apara);
};

} // namespace zorv
