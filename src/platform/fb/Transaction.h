#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace zorv::fb {

class Connection;

/// A transaction on one connection, with the design's parameter lines:
/// "read_committed", "rec_version", "nowait" (and "concurrency", "wait",
/// "read", "write"); no lines means concurrency + wait. The destructor rolls
/// back an active transaction and never commits. The connection must outlive it.
class Transaction {
public:
    explicit Transaction(Connection* defaultDatabase = nullptr, const QStringList& params = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void setDefaultDatabase(Connection* connection);
    Connection* defaultDatabase() const;
    void setParams(const QStringList& params);
    QStringList params() const;

    void start();
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    bool inTransaction() const;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace zorv::fb
