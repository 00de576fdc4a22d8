#pragma once

#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Helper of the funds frame: whether a law firm (lawyer kind "2") of some
/// process of the open declaration has a CNPJ of the given 8-digit root. Runs
/// on a read-committed, record-version, no-wait transaction of its own.
class TConsultaRaizAdvogado {
public:
    enum class Resultado { Livre, Usada, Falhou };
    static Resultado Verifica(const QString& raiz);
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
