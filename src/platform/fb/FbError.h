#pragma once

#include <QList>
#include <QString>

#include <stdexcept>

namespace zorv::fb {

/// Every Firebird failure: the database's own message text (for the message
/// box) and its primary error code. Out-of-memory is told apart.
class FbError : public std::runtime_error {
public:
    FbError(const QString& message, long code, bool outOfMemory = false);
    /// With every ISC code of the status vector, in order, and the first
    /// system error number it carried (0 when none).
    FbError(const QString& message, QList<long> codes, int systemError, bool outOfMemory);

    /// The database's message, as the message box shows it.
    QString message() const { return m_message; }
    /// The first ISC error code of the status vector (0 for the layer's own errors).
    long code() const { return m_code; }
    /// Every ISC error code of the status vector, the primary one first.
    const QList<long>& codes() const { return m_codes; }
    /// The operating system's error number the engine reported (ENOSPC, ...); 0 when none.
    int systemError() const { return m_systemError; }
    bool outOfMemory() const { return m_outOfMemory; }

private:
    QString m_message;
    long m_code;
    QList<long> m_codes;
    int m_systemError = 0;
    bool m_outOfMemory;
};

} // namespace zorv::fb
