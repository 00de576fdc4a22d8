#pragma once

#include <memory>
#include <vector>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TResumo;
class TZorv;

/// The totals of a declaration, one RESUMOS row per annex ("1" for the
/// declarant itself). Works in the declaration's items transaction, which it
/// creates and hands to the declaration when there is none yet. The
/// declaration outlives the collection.
class TColecaoResumo : public TColecaoDe<TResumo> {
public:
    explicit TColecaoResumo(TZorv& zorv);
    ~TColecaoResumo() override;

    /// Loads the current row into a TResumo; zeroes it when the totals query
    /// counts no row.
    void CarregaObjeto(TResumo* resumo, fb::Query& dataSet) override;

    /// Reads the row of the summary's annex afresh; false when there is none.
    bool LocalizaResumo(TResumo& resumo);
    /// Loads the summary from its row; a missing row leaves it as it was.
    void CarregaResumo(TResumo& resumo);
    void ResumoNaoEncontrado() {}
    /// Stores the summary into its row (a negative total as 0) and commits.
    void GravaResumo(TResumo& resumo);
    /// Stores every summary in one transaction, committed only when all are
    /// written; a failure stores none of them.
    void GravaResumos(const std::vector<TResumo*>& resumos);
    /// Fills the whole-declaration summary with the sums over every annex.
    void ReabreTotalGeral(TResumo& resumo);
    /// Recomputes every row from the items and commits.
    void RecalculaResumos();

    /// The statements this collection runs, by use.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

private:
    // Binds the summary's row to the store procedure; false when it has no key.
    bool PreparaGravacao(TResumo& resumo);
    // The ten amounts in the order of the table, beneficiaries first.
    static void LeValores(TResumo& resumo, const fb::Query& dataSet);

    TZorv* m_zorv = nullptr;
};

} // namespace zorv
