#pragma once

// Only the layer's own sources are built with ZORV_FB_INTERNO.
#ifndef ZORV_FB_INTERNO
#error "Internal to src/platform/fb: reach the database through the unit of work"
#endif

// Internal to platform/fb.

#include "platform/fb/Connection.h"
#include "platform/fb/FbMaster.h"

#include <functional>
#include <optional>
#include <set>

namespace zorv::fb {

namespace detail {
/// The layer's own way to the state of a connection, transaction or query.
struct Interno {
    template <class T> static typename T::Impl* de(const T& objeto) { return objeto.m_impl.get(); }
};
} // namespace detail

struct Connection::Impl {
    /// Anything holding handles of the attachment (transactions, statements).
    struct Client {
        virtual ~Client() = default;
        /// The attachment is about to go: drop every handle without using it further.
        virtual void connectionClosing() noexcept = 0;
    };

    QString path;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    std::optional<bool> forcedWrites;
    std::optional<int> pageBuffers;
    std::function<void(Connection&)> reattach;
    Firebird::IAttachment* attachment = nullptr;
    std::set<Client*> clients;

    void attach(bool create);
    void detach() noexcept;
};

} // namespace zorv::fb
