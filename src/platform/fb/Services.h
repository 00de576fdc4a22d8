#pragma once

#include <QString>

#include <functional>

namespace zorv::fb {

/// Receives each line of a service's verbose output; returning false cancels
/// the service between lines.
using LineSink = std::function<bool(const QString& line)>;

/// The engine's service manager (embedded provider): backup, restore,
/// validation and repair. Each call opens and closes its own service handle.
/// All throw FbError on failure (also when cancelled).
class Services {
public:
    Services(const QString& userName, const QString& password);

    /// `ignoreDamage`: reads past damaged pages and transactions in limbo,
    /// to save what a damaged file still holds.
    void backup(const QString& database, const QString& backupFile, const LineSink& sink = {},
                bool ignoreDamage = false);
    /// Restores into `database`, writable whatever the saved database was:
    /// replacing an existing file, or creating it.
    /// `tableByTable`: each table's rows are committed as they are restored,
    /// so a restore that fails part way leaves the tables it finished.
    void restore(const QString& backupFile, const QString& database, bool replace, int buffers = 0,
                 const LineSink& sink = {}, bool tableByTable = false);
    /// Validation of the user tables and their indexes while others may stay
    /// attached (read-only); the report's lines go to the sink.
    void validate(const QString& database, const LineSink& sink = {});
    /// The engine's whole validation, system tables and every page kind
    /// included, reporting and changing nothing: needs the file to itself
    /// (run it on a copy). Throws with the engine's summary when it finds
    /// an error.
    void validateOffline(const QString& database, const LineSink& sink = {});
    /// Mends the database (validate + mend + ignore checksums).
    void repair(const QString& database, const LineSink& sink = {});

private:
    QString m_user;
    QString m_password;
};

} // namespace zorv::fb
