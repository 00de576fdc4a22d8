#include "persistence/TUnidadeTrabalho.h"

#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv {

TUnidadeTrabalho::TUnidadeTrabalho(fb::Connection* banco, const fb::TransactionOptions& opcoes)
    : m_transacao(std::make_unique<fb::Transaction>(banco, opcoes)) {}

// The transaction's own destructor rolls back pending work and never commits.
TUnidadeTrabalho::~TUnidadeTrabalho() = default;

void TUnidadeTrabalho::Inicia() {
    m_transacao->start();
}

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

void TUnidadeTrabalho::DesfazRetendo() {
    if (m_transacao->inTransaction())
        m_transacao->rollbackRetaining();
}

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

} // namespace zorv
