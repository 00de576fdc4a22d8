#pragma once

#include <QString>

#include <stdexcept>

namespace zorv::fb {

/// Every Firebird failure: the database's own message text (for the message
/// box) and its primary error code. Out-of-memory is told apart.
class FbError : public std::runtime_error {
public:
    FbError(const QString& message, long code, bool outOfMemory = false);

    /// The database's message, as the message box shows it.
    QString message() const { return m_message; }
    /// The first ISC error code of the status vector (0 for the layer's own errors).
    long code() const { return m_code; }
    bool outOfMemory() const { return m_outOfMemory; }

private:
    QString m_message;
    long m_code;
    bool m_outOfMemory;
};

} // namespace zorv::fb
