#pragma once

#include <vector>

#include <QString>
#include <QStringList>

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

/// Helper of the collections: a stored procedure a class runs, with the
/// inputs it sets and the outputs it reads by name (`Procedimentos()`).
struct ProcedimentoSql {
    QString uso;
    InstrucaoSql::Banco banco;
    QString nome;
    QStringList entradas;
    QStringList saidas;
};

using ProcedimentosSql = std::vector<ProcedimentoSql>;

} // namespace zorv
