/*
 * Stores the error text twice, for what() and as a QString, with its codes.
 */
#include "platform/fb/FbError.h"

namespace zorv::fb {

FbError::FbError(const QString& message, long code, bool outOfMemory)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code),
      m_codes(code ? QList<long>{code} : QList<long>{}), m_outOfMemory(outOfMemory) {}

// m_code is declared before m_codes, so it reads the list before the move empties it.
FbError::FbError(const QString& message, QList<long> codes, int systemError, bool outOfMemory)
    : std::runtime_error(message.toStdString()), m_message(message),
      m_code(codes.isEmpty() ? 0 : codes.first()), m_codes(std::move(codes)), m_systemError(systemError),
      m_outOfMemory(outOfMemory) {}

} // namespace zorv::fb
