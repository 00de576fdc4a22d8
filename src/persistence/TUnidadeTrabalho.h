#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/fb/TransactionOptions.h"

namespace zorv::fb {
class Connection;
class Transaction;
class Query;
class StoredProc;
class ProcedureInputs;
struct ScriptFailure;
} // namespace zorv::fb

namespace zorv {

namespace test {
struct ConexoesDeTeste;
} // namespace test

/// Helper of the data access: one unit of work on one connection. Nothing is
/// committed unless `Confirma` is called; destroyed with work pending (an
/// early return, an exception unwinding) it rolls back. Collections and
/// data-access objects take one; windows and logic classes never hold one.
/// The collections of one declaration share theirs (the declaration keeps it).
class TUnidadeTrabalho {
public:
    /// Reads that see committed work and never wait on a lock.
    static constexpr fb::TransactionOptions LeituraConfirmada() {
        return fb::TransactionOptions::readCommitted();
    }
    /// The same, read only.
    static constexpr fb::TransactionOptions SoLeitura() {
        return fb::TransactionOptions::readCommitted(fb::Access::ReadOnly);
    }
    /// Reads that see committed work and wait for a lock to go.
    static constexpr fb::TransactionOptions LeituraConfirmadaComEspera() {
        return {.isolation = fb::Isolation::ReadCommitted};
    }
    /// One snapshot from the start, waiting on locks: the engine's defaults.
    static constexpr fb::TransactionOptions Instantaneo() { return {}; }
    /// One snapshot from the start; a lock met fails at once.
    static constexpr fb::TransactionOptions InstantaneoSemEspera() { return {.wait = fb::WaitMode::NoWait}; }
    /// The same, read only: every read of a long walk sees one moment.
    static constexpr fb::TransactionOptions InstantaneoSoLeitura() {
        return {.access = fb::Access::ReadOnly, .wait = fb::WaitMode::NoWait};
    }

    /// When a run of writes commits: an interactive run after each write, a
    /// batch once more than `periodo` writes have gathered. The run counts its
    /// writes here and commits when told.
    class Periodo {
    public:
        explicit Periodo(qint32 periodo) : m_periodo(periodo) {}
        void Conta() { ++m_pendentes; }
        /// True when the run commits now; the count starts again then.
        bool Vence(bool interativo) {
            if (!interativo && m_pendentes <= m_periodo)
                return false;
            m_pendentes = 0;
            return true;
        }
        void Reinicia() { m_pendentes = 0; }
        qint32 Pendentes() const { return m_pendentes; }

    private:
        qint32 m_periodo;
        qint32 m_pendentes = 0;
    };

    /// Without a connection the unit is bound later (`Liga`), before its
    /// first work. The options are one of the sets above.
    explicit TUnidadeTrabalho(fb::Connection* banco = nullptr,
                              const fb::TransactionOptions& opcoes = LeituraConfirmada());
    ~TUnidadeTrabalho();
    TUnidadeTrabalho(const TUnidadeTrabalho&) = delete;
    TUnidadeTrabalho& operator=(const TUnidadeTrabalho&) = delete;

    /// Starts the work now (a query's opening would start it too).
    void Inicia();
    /// Commits the work done so far; the unit may start again afterwards.
    void Confirma();
    /// Rolls the pending work back.
    void Desfaz();
    /// The same, keeping the work's context (open cursors stay usable).
    void ConfirmaRetendo();
    void DesfazRetendo();
    bool Ativa() const;

    /// Binds the unit to a connection; it must not be active on another one.
    void Liga(fb::Connection* banco);

    // Statements reach the transaction only through the unit: it makes them,
    // or binds one made elsewhere (kept prepared while the connection stays).

    /// A query on this unit with its statement; forward-only unless asked.
    std::unique_ptr<fb::Query> Consulta(const QString& sql, bool unidirecional = true);
    /// A stored procedure on this unit, prepared on first use.
    std::unique_ptr<fb::StoredProc> Procedimento(const QString& nome);
    /// Reads procedure inputs on this unit through one statement for them all.
    std::unique_ptr<fb::ProcedureInputs> EntradasProcedimentos();
    /// Runs each statement alone on this unit (DDL committed as it runs);
    /// the failures, not thrown.
    QList<fb::ScriptFailure> Script(const QStringList& instrucoes, bool paraNoErro = false);
    /// A statement on this unit held by the caller (on its stack): buffered
    /// until told otherwise, its SQL set later. The same for a unit that may
    /// be missing (the statement then runs nowhere until bound).
    fb::Query ConsultaLocal();
    static fb::Query ConsultaLocalEm(TUnidadeTrabalho* unidade);
    static fb::StoredProc ProcedimentoLocalEm(TUnidadeTrabalho* unidade, const QString& nome);
    /// Moves a statement to this unit (one a class keeps, made unbound).
    void Vincula(fb::Query& consulta) { Vincula(this, consulta); }
    void Vincula(fb::StoredProc& procedimento) { Vincula(this, procedimento); }
    /// The same for a unit that may be missing: without one the statement is
    /// left bound to none (it runs nowhere until bound again).
    static void Vincula(TUnidadeTrabalho* unidade, fb::Query& consulta);
    static void Vincula(TUnidadeTrabalho* unidade, fb::StoredProc& procedimento);
    /// A buffered query, or a stored procedure, bound as `Vincula` does.
    static std::unique_ptr<fb::Query> ConsultaEm(TUnidadeTrabalho* unidade);
    static std::unique_ptr<fb::StoredProc> ProcedimentoEm(TUnidadeTrabalho* unidade, const QString& nome);
    /// The statement runs on this unit.
    bool Possui(const fb::Query& consulta) const;

private:
    // The unit hands its connection to none but the data access that binds
    // units and tells its databases apart.
    friend class TColecao;
    friend class TColecaoZorv;
    friend class TServicoBancos;
    friend class TDataAccess;
    friend struct test::ConexoesDeTeste;

    fb::Connection* Banco() const;
    /// The connection a statement's unit runs on; null when it has none.
    static fb::Connection* BancoDe(const fb::Query& consulta);

    std::unique_ptr<fb::Transaction> m_transacao;
};

} // namespace zorv
