#include "platform/fb/FbError.h"

namespace zorv::fb {

FbError::FbError(const QString& message, long code, bool outOfMemory)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code),
      m_outOfMemory(outOfMemory) {}

} // namespace zorv::fb
