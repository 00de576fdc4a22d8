#pragma once

namespace zorv::fb {

/// Sets FIREBIRD_LOCK to a per-user folder when unset. Call before the first
/// database call (the shared default lock folder may belong to another user).
void prepareEnvironment();
/// Shuts the embedded provider down; call once before the process ends.
void shutdown();

} // namespace zorv::fb
