#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "persistence/InstrucaoSql.h"
#include "persistence/TColecao.h"
#include "platform/fb/Query.h"

namespace zorv {

/// Base of the data-access objects of the annex sections: a collection used
/// only for its database helpers, with a read-committed, no-wait transaction
/// of its own on the open declaration's database. Writes go through executable procedures and are committed
/// at once; reads are committed (ended) as soon as they are read, so no snapshot or lock outlives the
/// operation. A failure of the database ends the process through the collection base.
///
/// A declaration must be open (TColecao::BancoDeclaracao); the shared
/// connection outlives the object.
class TwkzDAO : public TColecao {
public:
    TwkzDAO();
    ~TwkzDAO() override;

protected:
    /// Commits pending work, then a prepared procedure on the own transaction.
    std::unique_ptr<fb::StoredProc> CriaProcedimento(const QString& nome);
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
    std::unique_ptr<fb::Query> AbreLista(const QString& sql) {
        return AbreLista(sql, [](fb::Query&) {});
    }
    /// Closes a list or a lookup and ends the own transaction.
    void Encerra(fb::Query& consulta);
    /// Reads every row of a select on the template database (the lookup
    /// caches): a connection and a transaction of its own, closed afterwards.
    static void LeDoModelo(const QString& sql, const std::function<void(const fb::Query&)>& linha);

private:
    std::unique_ptr<fb::Query> NovaConsulta(const QString& sql);
};

} // namespace zorv
