#pragma once

#include <QString>

namespace zorv::fb {

/// Sets FIREBIRD_LOCK to a private folder of the user when unset. Call before
/// the first database call (the shared default lock folder may belong to
/// another user). False when no private folder can be made: the variable
/// then stays unset, `confereTravas` tells why, and no database may be
/// opened (the engine would share its locks with whoever controls its
/// default folder).
bool preparaTravas();

/// preparaTravas, ending the process with a message on stderr when it
/// fails: for the processes that have no window to say it in.
void prepareEnvironment();

/// The engine's lock folder, and why it cannot be used (empty when it can).
struct SituacaoTravas {
    QString pasta;
    QString problema;
};

/// The lock folder the engine will use (FIREBIRD_LOCK), checked before the
/// engine's first call: it exists or is now made with its parents, it is a
/// folder, and a file can be made and removed in it. A private folder
/// `preparaTravas` could not make is told here too.
SituacaoTravas confereTravas();

/// Why the engine could not keep its locks in `pasta`; empty when it can.
QString problemaPastaTravas(const QString& pasta);

/// The folder FIREBIRD_LOCK names, without a final separator; empty when unset.
QString pastaTravas();

/// The lock folder to use for `pasta` (normally "$TMPDIR/zorv2013-firebird-<uid>"):
/// `pasta` itself when it is (or is now made as) a real folder, not a link,
/// owned by this user with mode 0700; otherwise a fresh private folder made
/// beside it ("<pasta>-XXXXXX"). Empty, with the reason in `motivo`, when
/// neither can be had.
QString pastaTravaPrivada(const QString& pasta, QString* motivo = nullptr);

/// Shuts the embedded provider down, then removes the fresh lock folder
/// `prepareEnvironment` made, if it made one; call once before the process ends.
/// Every database is closed when it returns, but the engine stays loaded:
/// end the process with `terminaProcesso`, as the engine's threads may still
/// be ending and its exit handlers must not run under them.
void shutdown();

/// Flushes the standard streams and ends the process at once with `codigo`,
/// without exit handlers. Call after `shutdown`.
[[noreturn]] void terminaProcesso(int codigo);

} // namespace zorv::fb
