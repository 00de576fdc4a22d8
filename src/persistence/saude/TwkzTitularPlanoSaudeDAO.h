#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QString>

#include "persistence/TwkzDAO.h"
#include "model/saude/TwkzTitularPlanoSaude.h"

namespace zorv {

class TwkzPlanoSaude;

/// The holders of the health plans of the open declaration. Deleting a
/// holder deletes its dependants.
class TwkzTitularPlanoSaudeDAO : public TwkzDAO {
public:
    /// The statements and procedures it runs, as it runs them.
    static InstrucoesSql Instrucoes();
    static ProcedimentosSql Procedimentos();
    /// One row of PreencheTitulares.
    struct LinhaTitular {
        qint32 Operadora_Id = 0;
        qint32 Id = 0;
        QString CPF;
        QString Nome;
        qint64 Valor = 0;
    };

    TwkzTitularPlanoSaudeDAO() = default;

    /// Stores the holder under its operator's key; returns the new key.
    qint32 Inclui(const TwkzTitularPlanoSaude& titular);
    void Atualiza(const TwkzTitularPlanoSaude& titular);
    void Exclui(const TwkzTitularPlanoSaude& titular);
    /// The key of the holder with that CPF under its operator; 0 when none.
    qint32 JaExiste(const TwkzTitularPlanoSaude& titular);
    /// The operator of the holder with that key (a number as text); 0 when none.
    qint32 BuscaOperadora(const QString& idTitular);
    /// The holders of an operator by CPF, created with that operator.
    std::vector<std::unique_ptr<TwkzTitularPlanoSaude>> ListaTitulares(TwkzPlanoSaude& operadora);
    /// The holders of an operator as grid rows (CPF with its check digits).
    void PreencheTitulares(qint32 idOperadora, QList<LinhaTitular>& linhas);
};

} // namespace zorv
