#pragma once

#include <memory>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TComprovantePJ;
class TZorv;

/// What the user adds to the statements of companies: a nature-of-income
/// text per code and month that differs from the code's summary
/// (COMPROVS_PJ) and the two complementary texts (COMPROVS_PJ_COMPL); the
/// amounts always come from the items. Works in the declaration's items
/// transaction; the declaration outlives the collection.
class TColecaoComprovantePJ : public TColecaoDe<TComprovantePJ> {
public:
    explicit TColecaoComprovantePJ(TZorv& zorv);
    ~TColecaoComprovantePJ() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

    /// Puts the stored nature texts on the statement's lines and the
    /// complementary texts of the complement query's row.
    void CarregaObjeto(TComprovantePJ* comprovante, fb::Query& dataSet) override;

    /// The company has stored lines or complementary texts.
    bool Existe(TComprovantePJ& comprovante);
    /// The stored row of the line at the index exists.
    bool ExisteLinha(TComprovantePJ& comprovante, int indice);
    /// Always true.
    bool Carrega(TComprovantePJ& comprovante);
    /// Stores the changed lines (a line back to its code's summary deletes
    /// its row) and the complementary texts, committing each.
    void GravaComprovante(TComprovantePJ& comprovante);

private:
    TZorv* m_zorv = nullptr;
    std::unique_ptr<fb::StoredProc> m_procedureCompl;
    std::unique_ptr<fb::Query> m_consultaCompl;
};

} // namespace zorv
