#pragma once

namespace zorv::fb {

/// What a transaction's reads see of other transactions' work.
enum class Isolation {
    /// A snapshot taken when the transaction starts (the engine's default).
    Concurrency,
    /// Each read sees what was committed before it.
    ReadCommitted,
    /// A snapshot that also locks every table it touches against writers.
    Consistency,
};

/// Under read committed: a read takes the last committed version of a row
/// (`RecordVersion`), or meets another transaction's pending change as a
/// lock conflict (`NoRecordVersion`).
enum class ReadCommittedMode { RecordVersion, NoRecordVersion };

enum class Access { ReadWrite, ReadOnly };

/// What a statement does when it meets another transaction's lock.
enum class WaitMode {
    /// Waits until the other transaction ends (the engine's default).
    Wait,
    /// Fails at once.
    NoWait,
    /// Waits `lockTimeout` seconds at most, then fails.
    LockTimeout,
};

/// The options a transaction starts with. Default-constructed, they are the
/// engine's own defaults: concurrency, read/write, wait.
struct TransactionOptions {
    Isolation isolation = Isolation::Concurrency;
    ReadCommittedMode readCommittedMode = ReadCommittedMode::RecordVersion;
    Access access = Access::ReadWrite;
    WaitMode wait = WaitMode::Wait;
    /// Seconds, with WaitMode::LockTimeout only; at least 1.
    int lockTimeout = 0;

    /// Reads of committed work that never wait on a lock: read committed,
    /// record version, no wait.
    static constexpr TransactionOptions readCommitted(Access access = Access::ReadWrite) {
        return {.isolation = Isolation::ReadCommitted, .access = access, .wait = WaitMode::NoWait};
    }

    bool operator==(const TransactionOptions&) const = default;
};

} // namespace zorv::fb
