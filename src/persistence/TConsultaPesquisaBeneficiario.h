#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "model/EscopoPesquisa.h"
#include "persistence/InstrucaoSql.h"

namespace zorv {

namespace fb {
class Query;
}

class TZorv;

/// What the beneficiary search is asked for.
struct TCriteriosPesquisa {
    TEscopoPesquisa modo = TEscopoPesquisa::Declaracao;
    /// 0 complete number, 1 leading CPF digits, 2 leading CNPJ digits, 3
    /// persons only, 4 companies only.
    int regraNumero = 0;
    /// The digits typed.
    QString numero;
    /// The name as typed.
    QString nome;
    /// 0 exact, 1 beginning, 2 first word at the beginning and the others in
    /// order, 3 every word in order anywhere.
    int regraNome = 1;
    /// A retention code of four characters; a shorter text is no code.
    QString codigo;
    /// Beneficiaries are only picked (the report wizard): everyone with an
    /// income statement (an item or an RRA entry), once each.
    bool selBeneficiario = false;
};

/// One row found, as the statement returns it.
struct TLinhaPesquisa {
    int fonteDk = 0; ///< E_FONTE_DK: the annex key (1 the declarant)
    int itemDk = 0;  ///< ZORV_ITEM_DK: the item key, or the RRA item's id
    QString codigo;  ///< TRIB_TRIBU
    QString inPfPj;  ///< the beneficiary's kind
    QString nrPfPj;  ///< the beneficiary's stored base
    QString nome;    ///< NM_NM_EMPR
    QString fonte;   ///< the annex's number (a fund's CNPJ base or a process number)
    int inTipo = 0;  ///< the annex kind; for RRA rows 1 declarant, 2 courts
};

/// A statement with its bound values, in the order they were added.
struct TConsultaMontada {
    QString sql;
    std::vector<std::pair<QString, QString>> parametros;
    /// The RRA items were joined in.
    bool comRra = false;
};

/// One retention code of the search's drop-down.
struct TCodigoPesquisa {
    QString codigo;
    QString resumo;
    QString pfPjAmbos;
    /// From PF_PJ_AMBOS: "F" persons, "J" companies, "A" both; empty otherwise.
    std::optional<bool> pf;
    std::optional<bool> pj;
};

/// Helper of the beneficiary search: builds the result statement from fixed
/// fragments, every typed value bound as a parameter (names as folded text,
/// their LIKE patterns escaped), runs it on the open declaration's database
/// in a transaction of its own, and reads the code list of the catalogue.
class TConsultaPesquisaBeneficiario {
public:
    /// The statement for the criteria. A complete number (rule 0) must have
    /// been checked by the caller: it is cut to its base here.
    static TConsultaMontada Monta(const TCriteriosPesquisa& criterios);
    /// Runs it; false when it failed (the failure was shown).
    static bool Executa(const TConsultaMontada& consulta, std::vector<TLinhaPesquisa>& linhas);
    /// The codes of the drop-down: for the declarant or the whole declaration
    /// the distinct codes of the year (persons' codes only for a CPF
    /// declarant), for funds or processes those of the annex kind. False when
    /// the catalogue could not be read.
    static bool ListaCodigos(const TZorv& zorv, TEscopoPesquisa modo, std::vector<TCodigoPesquisa>& codigos);

    /// "%", "_" and the escape character itself preceded by the escape
    /// character "\" of the statements' ESCAPE clause.
    static QString EscapaLike(const QString& texto);
    /// Runs a search statement with its text parameters on the open
    /// declaration, in a read-committed transaction of its own, calling
    /// `linha` for every row. False, the failure shown, when no declaration is
    /// open (`semDeclaracao`) or the statement does not open.
    static bool PercorreNaDeclaracao(const QString& sql,
                                     const std::vector<std::pair<QString, QString>>& parametros,
                                     const QString& semDeclaracao,
                                     const std::function<void(fb::Query&)>& linha);

    /// Every shape of statement `Monta` builds, by the criteria that give it.
    static InstrucoesSql Instrucoes();
};

} // namespace zorv
