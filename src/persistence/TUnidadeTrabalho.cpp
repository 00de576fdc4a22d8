/*
 * Wraps a single fb::Transaction, created with the unit and owned by it, and gives its pointer to
 * the statements made or bound here. Work starts through Inicia or a statement's opening, and ends
 * through the confirming and undoing calls or the destructor. The static variants accept a null
 * unit and then pass a null transaction. Statements hold no ownership of the transaction, so the
 * unit must outlive their use.
 */
#include "persistence/TUnidadeTrabalho.h"

#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"

namespace zorv {

TUnidadeTrabalho::TUnidadeTrabalho(fb::Connection* banco, const fb::TransactionOptions& opcoes)
    : m_transacao(std::make_unique<fb::Transaction>(banco, opcoes)) {}

// The transaction's own destructor rolls back pending work and never commits.
TUnidadeTrabalho::~TUnidadeTrabalho() = default;

void TUnidadeTrabalho::Inicia() {
    m_transacao->start();
}

// Does nothing when no transaction is active, so a caller may confirm even when its query never
// opened; TwkzDAO::LeDoModelo relies on this.
void TUnidadeTrabalho::Confirma() {
    if (m_transacao->inTransaction())
        m_transacao->commit();
}

void TUnidadeTrabalho::Desfaz() {
    if (m_transacao->inTransaction())
        m_transacao->rollback();
}

void TUnidadeTrabalho::ConfirmaRetendo() {
    if (m_transacao->inTransaction())
        m_transacao->commitRetaining();
}

// Guarded like the other ending calls, so undoing an idle unit is a no-op.
void TUnidadeTrabalho::DesfazRetendo() {
    if (m_transacao->inTransaction())
        m_transacao->rollbackRetaining();
}

// Binding again to the same connection leaves the transaction untouched, even with work pending.
// Only a real change of connection reaches the setter, and that needs an idle unit.
void TUnidadeTrabalho::Liga(fb::Connection* banco) {
    if (m_transacao->defaultDatabase() != banco)
        m_transacao->setDefaultDatabase(banco);
}

fb::Connection* TUnidadeTrabalho::Banco() const {
    return m_transacao->defaultDatabase();
}

bool TUnidadeTrabalho::Ativa() const {
    return m_transacao->inTransaction();
}

std::unique_ptr<fb::Query> TUnidadeTrabalho::Consulta(const QString& sql, bool unidirecional) {
    auto q = std::make_unique<fb::Query>(m_transacao.get());
    if (unidirecional)
        q->setMode(fb::Query::Mode::Unidirectional);
    q->setSql(sql);
    return q;
}

std::unique_ptr<fb::StoredProc> TUnidadeTrabalho::Procedimento(const QString& nome) {
    return std::make_unique<fb::StoredProc>(m_transacao.get(), nome);
}

std::unique_ptr<fb::ProcedureInputs> TUnidadeTrabalho::EntradasProcedimentos() {
    return std::make_unique<fb::ProcedureInputs>(m_transacao.get());
}

QList<fb::ScriptFailure> TUnidadeTrabalho::Script(const QStringList& instrucoes, bool paraNoErro) {
    return fb::runScript(*m_transacao, instrucoes, paraNoErro);
}

fb::Query TUnidadeTrabalho::ConsultaLocal() {
    return fb::Query(m_transacao.get());
}

// A null unit is accepted here, so a class can build its statement before it has a unit and attach
// it later with Vincula.
fb::Query TUnidadeTrabalho::ConsultaLocalEm(TUnidadeTrabalho* unidade) {
    return fb::Query(unidade ? unidade->m_transacao.get() : nullptr);
}

fb::StoredProc TUnidadeTrabalho::ProcedimentoLocalEm(TUnidadeTrabalho* unidade, const QString& nome) {
    return fb::StoredProc(unidade ? unidade->m_transacao.get() : nullptr, nome);
}

void TUnidadeTrabalho::Vincula(TUnidadeTrabalho* unidade, fb::Query& consulta) {
    consulta.setTransaction(unidade ? unidade->m_transacao.get() : nullptr);
}

void TUnidadeTrabalho::Vincula(TUnidadeTrabalho* unidade, fb::StoredProc& procedimento) {
    procedimento.setTransaction(unidade ? unidade->m_transacao.get() : nullptr);
}

std::unique_ptr<fb::Query> TUnidadeTrabalho::ConsultaEm(TUnidadeTrabalho* unidade) {
    return std::make_unique<fb::Query>(unidade ? unidade->m_transacao.get() : nullptr);
}

std::unique_ptr<fb::StoredProc> TUnidadeTrabalho::ProcedimentoEm(TUnidadeTrabalho* unidade,
                                                                 const QString& nome) {
    return std::make_unique<fb::StoredProc>(unidade ? unidade->m_transacao.get() : nullptr, nome);
}

// Compares transaction pointers, not connections: a query from another unit on the same database
// is not owned by this one.
bool TUnidadeTrabalho::Possui(const fb::Query& consulta) const {
    return consulta.transaction() == m_transacao.get();
}

fb::Connection* TUnidadeTrabalho::BancoDe(const fb::Query& consulta) {
    const fb::Transaction* t = consulta.transaction();
    return t ? t->defaultDatabase() : nullptr;
}

} // namespace zorv
