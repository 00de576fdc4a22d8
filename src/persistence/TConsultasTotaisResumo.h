#pragma once

#include <array>

#include <QList>
#include <QString>

#include "model/TResumo.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

/// The whole-file recomputation of a declaration's totals: nine queries on
/// its database, each one row, whose columns fill a `TResumo::Totais`.
class TConsultasTotaisResumo {
public:
    /// One result column of a recomputation query and where it goes.
    struct Campo {
        QString Nome;
        qint64 TResumo::Totais::*Destino;
        /// A count (an integer column) rather than an amount (NUMERIC(18,4)).
        bool Contagem;
    };
    /// One recomputation query: one row, no parameters, empty sums read as 0.
    struct Consulta {
        QString Sql;
        QList<Campo> Campos;
    };
    static constexpr int QuantidadeConsultas = 9;
    /// The nine queries, run on the declaration's database; their results go
    /// to TResumo::AtribuiTotais.
    static const std::array<Consulta, QuantidadeConsultas>& Consultas();
    /// The same queries as statements, named "TResumo.CalculaTotais[n]".
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
