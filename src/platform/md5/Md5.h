#pragma once

#include <array>

#include <QtGlobal>

namespace zorv::md5 {

/// An MD5 digest (RFC 1321).
using Digest = std::array<quint8, 16>;

// The md5 library's calls: one computation at a time per thread. MD5_Update
// and MD5_Finalize without a preceding MD5_Init throw std::logic_error; a
// failure of the crypto library throws std::runtime_error.

/// Starts a computation, discarding any unfinished one.
void MD5_Init();
/// Adds `tamanho` bytes.
void MD5_Update(const void* buffer, qint64 tamanho);
/// Ends the computation and gives its digest.
void MD5_Finalize(Digest& digest);

} // namespace zorv::md5
