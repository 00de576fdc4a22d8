#pragma once

#include <utility>
#include <vector>

#include <QString>

#include "persistence/InstrucaoSql.h"

namespace zorv {

/// What the RRA search is asked for.
struct TCriteriosPesquisaRra {
    /// 0 items paid by the declarant (kind 1), 1 paid by the courts (kind 2).
    int modo = 0;
    QString cpf;
    /// 0 complete number, 1 leading digits.
    int regraCpf = 0;
    QString nome;
    /// 0 exact, 1 beginning, 2 the whole text anywhere.
    int regraNome = 1;
    QString processo;
    QString niAdvogado;
    /// 0 complete, 1 leading CPF digits, 2 leading CNPJ digits, 3 persons
    /// only, 4 firms only.
    int regraNiAdvogado = 0;
    QString nomeAdvogado;
    int regraNomeAdvogado = 1;
};

/// One RRA item found; the numbers with check digits and mask.
struct TLinhaPesquisaRra {
    qint32 id = 0;
    QString inPfPj;
    QString cpf;
    QString nome;
    QString processo;
    QString niAdvogado;
    QString nomeAdvogado;
    QString inPfPjAdvogado;
};

/// The statement with its bound values.
struct TConsultaRraMontada {
    QString sql;
    std::vector<std::pair<QString, QString>> parametros;
};

/// Helper of the RRA search: finds RRA items of the open declaration by beneficiary, process and
/// lawyer. Typed values are bound; LIKE patterns are escaped.
class TConsultaPesquisaRra {
public:
    /// A complete number is checked here: an invalid one raises its TErro.
    static TConsultaRraMontada Monta(const TCriteriosPesquisaRra& criterios);
    /// Runs it; false when it failed (the failure was shown).
    static bool Executa(const TConsultaRraMontada& consulta, std::vector<TLinhaPesquisaRra>& linhas);
    /// The typed number without "-", "." and "/", cut to a CNPJ base past 12
    /// characters, else to a CPF base past 9.
    static QString LimpaNiPesquisa(const QString& texto);
    /// Every shape of statement `Monta` builds.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
