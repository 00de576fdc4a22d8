#pragma once

#include <memory>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecaoDe.h"

namespace zorv {

class TComprovantePF;
class TZorv;

/// What the user adds to the statements of persons (COMPROVS_PF and the
/// complementary information), and the health-plan and accumulated-income
/// boxes read from the annex tables. Works in the declaration's items
/// transaction, which it creates and hands to the declaration when there is
/// none yet. The declaration outlives the collection.
///
/// Interactive use commits each store at once; batch use (the import)
/// empties the import buffer of statements, refuses a person stored twice
/// and commits every PeriodoCommit stores.
class TColecaoComprovantePF : public TColecaoDe<TComprovantePF> {
public:
    /// Stores between two commits in batch use.
    static constexpr qint32 PeriodoCommit = 50000;

    explicit TColecaoComprovantePF(TZorv& zorv);
    ~TColecaoComprovantePF() override;
    /// The statements the collection runs, as it prepares them.
    static InstrucoesSql Instrucoes();
    /// The procedures it runs, with the inputs it sets and the outputs it reads.
    static ProcedimentosSql Procedimentos();

    /// Batch use (false) turns the duplicate control on and empties IMPCOMPS.
    void SetInterativo(bool valor) override;
    /// Loads the stored row of the main query and the annex boxes into a TComprovantePF.
    void CarregaObjeto(TComprovantePF* comprovante, fb::Query& dataSet) override;

    /// The person has a stored row.
    bool Existe(TComprovantePF& comprovante);
    /// The stored row and the annex boxes, or the stored amounts cleared when
    /// there is no row; true when a row was found.
    bool Carrega(TComprovantePF& comprovante);
    /// Clears what a stored row gives: the typed deductions of box 3, box 4
    /// line 08 with its description and the complementary information.
    void LimpaComprovante(TComprovantePF& comprovante);
    /// 0 when not stored (no declaration key or beneficiary number); else the
    /// procedure's RESULTADO (1 new, 2 replaced, 3 already stored in this batch).
    quint8 GravaComprovante(TComprovantePF& comprovante);

    quint8 GetControlaDuplicatas() const { return m_controlaDuplicatas; }
    /// Stores since the last commit.
    qint32 GetContadorGravacoes() const { return m_contador; }

private:
    void CarregaPlanoSaude(TComprovantePF& comprovante, const QString& base);
    void CarregaRra(TComprovantePF& comprovante, const QString& base);

    TZorv* m_zorv = nullptr;
    quint8 m_controlaDuplicatas = 0;
    qint32 m_contador = 0;
    std::unique_ptr<fb::Query> m_titulares;
    std::unique_ptr<fb::Query> m_dependentes;
    std::unique_ptr<fb::Query> m_rra;
};

} // namespace zorv
