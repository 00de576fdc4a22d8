#pragma once

// Only the layer's own sources are built with ZORV_FB_INTERNO.
#ifndef ZORV_FB_INTERNO
#error "Internal to src/platform/fb: reach the database through the unit of work"
#endif

// Internal to platform/fb.

#include "platform/fb/ConnectionImpl.h"
#include "platform/fb/Transaction.h"

#include <set>

namespace zorv::fb {

struct Transaction::Impl final : Connection::Impl::Client {
    /// A cursor open in this transaction, told when the transaction ends.
    struct Listener {
        virtual ~Listener() = default;
        virtual void transactionEnded() noexcept = 0;
    };

    Connection* connection = nullptr;
    TransactionOptions options;
    Firebird::ITransaction* handle = nullptr;
    std::set<Listener*> listeners;

    ~Impl() override;
    void start();
    /// Starts the transaction when it is not running (queries do this on use).
    Firebird::ITransaction* ensureStarted();
    Firebird::IAttachment* attachment() const;
    void ended() noexcept;
    void connectionClosing() noexcept override;
};

} // namespace zorv::fb
