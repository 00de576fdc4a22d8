#pragma once

#include <memory>

#include <QtGlobal>

#include "persistence/InstrucaoSql.h"

namespace zorv {

class TColecaoCompensavel;
class TColecaoComprovantePF;
class TColecaoComprovantePJ;
class TComprovante;
class TZorv;

/// The statements of a declaration's beneficiaries as the editor, the import
/// and the printing load and store them: the items from the item collection,
/// what the user added from the three statement collections. Created by the
/// declaration on first use; the declaration outlives it.
class TColecaoComprovante {
public:
    /// The statement it runs, as it runs it.
    static InstrucoesSql Instrucoes();

    /// The person, company and compensable-income collections, in that order.
    explicit TColecaoComprovante(TZorv& zorv);
    ~TColecaoComprovante();
    TColecaoComprovante(const TColecaoComprovante&) = delete;
    TColecaoComprovante& operator=(const TColecaoComprovante&) = delete;

    /// Empties the statement, adds every item of its beneficiary, then what
    /// the user stored; the statement reads unmodified afterwards. Always true.
    bool Carrega(TComprovante& comprovante);
    /// A person's statement: 2 when nothing of it needed storing, else the
    /// person collection's answer (0 not stored); its partial incomes are
    /// stored in every case. A company's statement and anything else: 2.
    quint8 Grava(TComprovante& comprovante);

    TColecaoComprovantePF& GetPessoasFisicas() const { return *m_pf; }
    TColecaoComprovantePJ& GetPessoasJuridicas() const { return *m_pj; }
    TColecaoCompensavel& GetCompensaveis() const { return *m_compensaveis; }

private:
    // Hands every stored item of the statement's beneficiary to the statement.
    void ListaItensBeneficiario(TComprovante& comprovante);

    TZorv* m_zorv;
    std::unique_ptr<TColecaoComprovantePF> m_pf;
    std::unique_ptr<TColecaoComprovantePJ> m_pj;
    std::unique_ptr<TColecaoCompensavel> m_compensaveis;
};

} // namespace zorv
