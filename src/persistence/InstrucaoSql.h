#pragma once

#include <vector>

#include <QString>

namespace zorv {

/// Helper of the collections: one statement the program runs, named by the
/// class and method that runs it. A collection lists its own (`Instrucoes()`)
/// so that the tests prepare the program's very texts on the built databases.
struct InstrucaoSql {
    enum class Banco { Catalogo, Declaracao };

    QString uso;
    Banco banco;
    QString sql;
};

using InstrucoesSql = std::vector<InstrucaoSql>;

} // namespace zorv
