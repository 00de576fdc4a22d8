#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zorv {
class TConexoesBanco;
}

namespace zorv::fb {

namespace detail {
struct Interno;
}

class Transaction;

/// One attachment to a database file, by plain path, to the embedded engine
/// only. Reconnecting to another file is setDatabaseName + connect. The
/// connection must outlive its transactions and queries.
class Connection {
public:
    /// Connections are made by the database service's maker alone
    /// (`TConexoesBanco`): it holds the key.
    class Chave {
        friend class zorv::TConexoesBanco;
        Chave() = default;
    };

    explicit Connection(Chave);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabaseName(const QString& path);
    QString databaseName() const;
    /// The user name goes into every attachment; the password with it (the
    /// embedded engine does not check it). Neither is ever logged.
    void setCredentials(const QString& userName, const QString& password);

    /// Changes the file's forced-writes mode at the next create or connect
    /// (off while a database is built in bulk; on again before it is used).
    void setForcedWrites(std::optional<bool> on);
    /// Writes the file's page-cache size (in pages) into its header at the
    /// next create or connect; every later attachment starts with it.
    void setPageBuffers(std::optional<int> pages);

    /// Attaches to the file set by setDatabaseName. Throws FbError.
    void connect();
    /// Creates the file (page size 8192, dialect 3, default character set
    /// WIN1252) and stays attached to it. Throws FbError.
    void create();
    /// Detaches; open transactions are rolled back first. Never throws.
    void disconnect();
    bool connected() const;
    /// When set, a transaction or statement that needs the attachment while
    /// the connection is detached (its file name kept) has `reattach` attach
    /// it again, to the file now at that name (which may have been replaced
    /// meanwhile), instead of failing; its owner checks that file first.
    void setReconnectOnUse(std::function<void(Connection&)> reattach);
    bool reconnectsOnUse() const;

    /// Internal handle, for the layer's own classes.
    struct Impl;

private:
    friend struct detail::Interno;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zorv::fb
