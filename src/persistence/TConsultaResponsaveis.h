#pragma once

#include <QList>
#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Helper of the declarant page: the persons responsible recorded in the catalogue, ordered by CPF, read in
/// a unit of work of its own that ends with the reading.
class TConsultaResponsaveis {
public:
    struct Linha {
        QString nrPf; // the CPF without its check digits
        QString nome, ddd, telefone, ramal, fax, email;
    };
    /// False (the failure shown by the tolerant opening) when the catalogue
    /// is missing or could not be read; `linhas` is then left empty.
    static bool Le(QList<Linha>& linhas);
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
