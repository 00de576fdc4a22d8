#pragma once

#include <QString>

namespace zorv::fb {

/// Sets FIREBIRD_LOCK to a private folder of the user when unset. Call before
/// the first database call (the shared default lock folder may belong to
/// another user). Ends the process with a message on stderr when no private
/// folder can be made: the engine would otherwise share its locks with
/// whoever controls the folder.
void prepareEnvironment();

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
