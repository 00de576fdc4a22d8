#pragma once

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecao.h"

namespace zorv {

class TComprovante;
class TComprovantePF;
class TZorv;

/// The compensable income of person statements: the parts of the REGIME
/// "P" incomes the user typed, one COMPENSAVEIS row per person and code.
/// Works in the declaration's items transaction; the declaration outlives
/// the collection.
class TColecaoCompensavel : public TColecao {
public:
    explicit TColecaoCompensavel(TZorv& zorv);
    ~TColecaoCompensavel() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

    /// Puts the stored parts on the statement's partial incomes of the same
    /// code and brings them within the items' values.
    virtual void CarregaCompensaveis(TComprovantePF& comprovante, fb::Query& dataSet);
    virtual void NadaAFazer() {}
    virtual void NadaAFazerTambem() {}
    /// The person has stored rows.
    virtual bool Existe(TComprovante& comprovante);
    /// Always true.
    virtual bool Carrega(TComprovantePF& comprovante);
    /// Stores the changed partial incomes; one back to 0 and 0 deletes its row.
    virtual void GravaCompensaveis(TComprovantePF& comprovante);

    /// The stored row of the partial income at the index exists.
    bool ExisteLinha(TComprovantePF& comprovante, int indice);

private:
    TZorv* m_zorv = nullptr;
};

} // namespace zorv
