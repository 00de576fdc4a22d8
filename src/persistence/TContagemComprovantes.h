#pragma once

#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// Helper of the declaration frame: how many statements the open declaration would give: the summaries'
/// beneficiaries plus the RRA items of both kinds, read in a unit of work of
/// its own that ends with the reading.
class TContagemComprovantes {
public:
    /// 0 when no declaration is open; a database failure reaches the caller.
    static qint64 Conta();
    /// The statements it runs, as it runs them.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
