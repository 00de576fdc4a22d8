#pragma once

// Internal to platform/fb: the OO API entry points and the status wrapper.

#include <firebird/Interface.h>

#include <QString>

namespace zorv::fb::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

/// A status wrapper that throws FbError on every failure of a call.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper& wrapper() { return m_wrapper; }

private:
    Firebird::IStatus* m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

/// Converts a caught FbException into the layer's FbError and throws it.
[[noreturn]] void rethrow(const Firebird::FbException& e);
/// Writes an error that a clean-up path cannot throw to the program's log.
void logDiscarded(const char* what, const Firebird::FbException& e) noexcept;
/// Formats a status vector into the engine's message text.
QString formatStatus(const Firebird::IStatus* status);

/// Text from and to the UTF8 connection character set.
inline QString fromUtf8(const char* s, unsigned len) {
    return QString::fromUtf8(s, len);
}

} // namespace zorv::fb::detail
