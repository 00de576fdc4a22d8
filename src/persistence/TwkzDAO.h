#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecao.h"
#include "persistence/TUnidadeTrabalho.h"

namespace zorv {

/// Base of the data-access objects of the annex sections: a collection used
/// only for its database helpers, on the open declaration's database. Each
/// procedure call is a unit of work of its own (`Chamada`): committed by
/// `Confirma`, rolled back when the call goes unconfirmed, so a write cut
/// short is never committed by the next one. Reads run in a read-committed,
/// no-wait transaction of the object's own, ended as soon as they are read,
/// so no snapshot or lock outlives the operation. A failure of the database
/// ends the process through the collection base.
///
/// A declaration must be open (TServicoBancos::BancoDeclaracao); the shared
/// connection outlives the object.
class TwkzDAO : public TColecao {
public:
    TwkzDAO();
    ~TwkzDAO() override;

protected:
    /// A procedure call in its own unit of work, used through `->` and `*`.
    class Chamada {
    public:
        fb::StoredProc& operator*() const { return *m_procedimento; }
        fb::StoredProc* operator->() const { return m_procedimento.get(); }

    private:
        friend class TwkzDAO;
        std::unique_ptr<TUnidadeTrabalho> m_unidade;
        std::unique_ptr<fb::StoredProc> m_procedimento; // goes before its unit
    };

    /// Ends the reads pending on the own transaction, then the procedure
    /// prepared in a unit of its own (read committed, no wait).
    Chamada CriaProcedimento(const QString& nome);
    /// Commits the call's unit; a failure ends the process, as any commit.
    /// Its outputs stay readable.
    void Confirma(Chamada& chamada);
    /// Runs the procedure through ExecutaProcedure (fatal on failure).
    void Executa(fb::StoredProc& procedimento);
    /// A forward-only query with the SQL on the own transaction, opened
    /// through AbreConsulta after `prepara` has set its parameters.
    template <typename Prepara> std::unique_ptr<fb::Query> AbreLista(const QString& sql, Prepara&& prepara) {
        auto consulta = NovaConsulta(sql);
        prepara(*consulta);
        AbreConsulta(*consulta);
        return consulta;
    }
    std::unique_ptr<fb::Query> AbreLista(const QString& sql);
    /// Closes a list or a lookup and ends the own transaction.
    void Encerra(fb::Query& consulta);
    /// Reads every row of a select on the template database (the lookup
    /// caches): a connection and a transaction of its own, closed afterwards.
    static void LeDoModelo(const QString& sql, const std::function<void(const fb::Query&)>& linha);

private:
    std::unique_ptr<fb::Query> NovaConsulta(const QString& sql);
};

} // namespace zorv
