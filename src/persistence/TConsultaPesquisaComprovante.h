#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// What the income-statement beneficiary search is asked for.
struct TCriteriosPesquisaComprovante {
    QString ni;
    /// 0 complete, 1 leading CPF digits, 2 leading CNPJ digits, 3 persons
    /// only, 4 companies only.
    int regraNi = 0;
    QString nome;
    /// 0 exact, 1 beginning, 2 first word at the beginning and the others
    /// after it, 3 every word in order anywhere.
    int regraNome = 1;
};

/// One beneficiary found.
struct TLinhaPesquisaComprovante {
    QString inPfPj;
    QString nrPfPj; ///< the stored base
    QString nome;
    QString cpfCnpj; ///< with check digits, masked
};

struct TConsultaComprovanteMontada {
    QString sql;
    std::vector<std::pair<QString, QString>> parametros;
};

/// Helper of the statement search: finds the beneficiaries the statements walk (those with items or RRA
/// entries) by number and name; names are compared in capitals without
/// accents. Typed values are bound; LIKE patterns are escaped.
class TConsultaPesquisaComprovante {
public:
    /// A complete number and an exact name are checked here: an invalid one
    /// raises its TErro.
    static TConsultaComprovanteMontada Monta(const TCriteriosPesquisaComprovante& criterios);
    static bool Executa(const TConsultaComprovanteMontada& consulta,
                        std::vector<TLinhaPesquisaComprovante>& linhas);
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
