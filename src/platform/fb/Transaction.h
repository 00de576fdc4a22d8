#pragma once

#include <memory>

#include "platform/fb/TransactionOptions.h"

namespace zorv::fb {

namespace detail {
struct Interno;
}

class Connection;

/// A transaction on one connection, started with typed options (the
/// engine's defaults when none are given: concurrency, read/write, wait).
/// The destructor rolls back an active transaction and never commits. The
/// connection must outlive it.
class Transaction {
public:
    explicit Transaction(Connection* defaultDatabase = nullptr, const TransactionOptions& options = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDefaultDatabase(Connection* connection);
    Connection* defaultDatabase() const;
    /// Takes effect at the next start.
    void setOptions(const TransactionOptions& options);
    const TransactionOptions& options() const;

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool inTransaction() const;

    struct Impl;

private:
    friend struct detail::Interno;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zorv::fb
