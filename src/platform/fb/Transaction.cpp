/*
 * Owns one engine transaction: its handle, its options and its link to a connection. A non-null
 * handle means active; it is set by an explicit start or by ensureStarted() on first use. While
 * active, the Impl is registered among the connection's clients. Commit and rollback clear the
 * handle, then notify the listeners and unregister, whereas the retaining variants leave all of
 * that in place. connectionClosing() ends the transaction from the connection's side.
 */
#include "platform/fb/Transaction.h"
#include "platform/fb/FbError.h"
#include "platform/fb/TransactionImpl.h"

namespace zorv::fb {

using namespace Firebird;
using detail::Status;

namespace {

unsigned char isolationTag(Isolation isolation) {
    switch (isolation) {
    case Isolation::Concurrency:
        return isc_tpb_concurrency;
    case Isolation::ReadCommitted:
        return isc_tpb_read_committed;
    case Isolation::Consistency:
        return isc_tpb_consistency;
    }
    throw FbError(QStringLiteral("Isolamento de transação desconhecido"), 0);
}

IXpbBuilder* buildTpb(Status& status, const TransactionOptions& o) {
    // The timeout is checked only in the mode that uses it; with the other wait modes its value is
    // ignored.
    if (o.wait == WaitMode::LockTimeout && o.lockTimeout < 1)
        throw FbError(QStringLiteral("Tempo de espera por bloqueio inválido: %1 s").arg(o.lockTimeout), 0);
    IXpbBuilder* tpb = detail::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    try {
        tpb->insertTag(&status, isolationTag(o.isolation));
        // Read committed takes a second tag: rec_version reads the latest committed version of a
        // record, while no_rec_version makes another transaction's pending change a conflict.
        if (o.isolation == Isolation::ReadCommitted)
            tpb->insertTag(&status, o.readCommittedMode == ReadCommittedMode::RecordVersion
                                        ? isc_tpb_rec_version
                                        : isc_tpb_no_rec_version);
        tpb->insertTag(&status, o.access == Access::ReadOnly ? isc_tpb_read : isc_tpb_write);
        // LockTimeout sends the wait tag too, because the timeout only limits a wait.
        tpb->insertTag(&status, o.wait == WaitMode::NoWait ? isc_tpb_nowait : isc_tpb_wait);
        if (o.wait == WaitMode::LockTimeout)
            tpb->insertInt(&status, isc_tpb_lock_timeout, o.lockTimeout);
    } catch (...) {
        // Must be freed here: start() has not received the pointer yet. Catching everything also
        // covers the FbError that isolationTag() throws, which is not an FbException.
        tpb->dispose();
        throw;
    }
    return tpb;
}

} // namespace

Transaction::Impl::~Impl() {
    if (handle) {
        try {
            Status status;
            handle->rollback(&status);
        } catch (const FbException& e) {
            detail::logDiscarded("rollback of an abandoned transaction failed", e);
            // A failed rollback does not consume the handle, so its reference is dropped by hand.
            handle->release();
        }
        // Cleared before ended(), so listeners that look at the transaction find it inactive.
        handle = nullptr;
        ended();
    }
}

IAttachment* Transaction::Impl::attachment() const {
    if (connection && !connection->connected() && connection->reconnectsOnUse() &&
        !connection->databaseName().isEmpty())
        detail::Interno::de(*connection)->reattach(*connection);
    // Tested again after the possible reattachment, so that a missing or closed connection gives
    // this error and not a null attachment.
    if (!connection || !connection->connected())
        throw FbError(QStringLiteral("Banco de dados não conectado"), 0);
    return detail::Interno::de(*connection)->attachment;
}

void Transaction::Impl::start() {
    if (handle)
        throw FbError(QStringLiteral("A transação já está ativa"), 0);
    IAttachment* att = attachment();
    Status status;
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = buildTpb(status, options);
        handle = att->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
    } catch (const FbException& e) {
        if (tpb)
            tpb->dispose();
        detail::rethrow(e);
    }
    // Reached only once the engine has started the transaction; a failed start leaves the handle
    // null and nothing registered.
    detail::Interno::de(*connection)->clients.insert(this);
}

ITransaction* Transaction::Impl::ensureStarted() {
    if (!handle)
        start();
    return handle;
}

void Transaction::Impl::ended() noexcept {
    // Walks a copy, so a listener may remove itself from the set while being notified. The method
    // is noexcept: a listener that throws would end the program.
    for (Listener* l : std::set<Listener*>(listeners))
        l->transactionEnded();
    if (connection)
        detail::Interno::de(*connection)->clients.erase(this);
}

void Transaction::Impl::connectionClosing() noexcept {
    if (!handle)
        return;
    try {
        Status status;
        handle->rollback(&status);
    } catch (const FbException& e) {
        detail::logDiscarded("rollback at disconnection failed", e);
        handle->release();
    }
    // Does not call ended(), which would also erase this object from the connection's client set;
    // here that set is left as it is.
    handle = nullptr;
    for (Listener* l : std::set<Listener*>(listeners))
        l->transactionEnded();
}

Transaction::Transaction(Connection* defaultDatabase, const TransactionOptions& options)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->connection = defaultDatabase;
    m_impl->options = options;
}

Transaction::~Transaction() = default;

void Transaction::setDefaultDatabase(Connection* connection) {
    // The handle belongs to the old connection's attachment, so the link may change only between
    // transactions.
    if (m_impl->handle)
        throw FbError(QStringLiteral("Não é possível trocar o banco de uma transação ativa"), 0);
    m_impl->connection = connection;
}

Connection* Transaction::defaultDatabase() const {
    return m_impl->connection;
}

void Transaction::setOptions(const TransactionOptions& options) {
    // Options are read when a transaction starts, so a change made during an active one applies
    // from the next start.
    m_impl->options = options;
}

const TransactionOptions& Transaction::options() const {
    return m_impl->options;
}

void Transaction::start() {
    m_impl->start();
}

bool Transaction::inTransaction() const {
    return m_impl->handle != nullptr;
}

namespace {

// Runs one call on the active transaction; engine errors become FbError.
template <typename Call> void onActive(Transaction::Impl* impl, Call call) {
    // Unlike ensureStarted(), this does not start a transaction: ending one that is not active is
    // an error.
    if (!impl->handle)
        throw FbError(QStringLiteral("A transação não está ativa"), 0);
    try {
        Status status;
        call(impl->handle, status);
    } catch (const FbException& e) {
        detail::rethrow(e);
    }
}

} // namespace

void Transaction::commit() {
    onActive(m_impl.get(), [](ITransaction* t, Status& s) { t->commit(&s); });
    // Reached only if the engine accepted the commit. On failure the exception leaves the handle
    // in place, so the caller can still roll back.
    m_impl->handle = nullptr;
    m_impl->ended();
}

void Transaction::rollback() {
    onActive(m_impl.get(), [](ITransaction* t, Status& s) { t->rollback(&s); });
    m_impl->handle = nullptr;
    m_impl->ended();
}

void Transaction::commitRetaining() {
    // The handle stays valid and ended() is not called, so listeners are not notified and work can
    // go on in the same transaction.
    onActive(m_impl.get(), [](ITransaction* t, Status& s) { t->commitRetaining(&s); });
}

void Transaction::rollbackRetaining() {
    onActive(m_impl.get(), [](ITransaction* t, Status& s) { t->rollbackRetaining(&s); });
}

} // namespace zorv::fb
