#pragma once

#include <QByteArray>
#include <QString>

#include "platform/md5/Md5.h"

namespace zorv::md5dll {

// MD5 of declaration files through the md5 library's calls.

/// The file's size; -1 when it is not found.
qint64 TamanhoArquivo(const QString& nome);
/// The digest of the file without its last `bytesExcluidos` bytes (nothing is
/// hashed when they are not fewer than its size). False, with the digest
/// untouched, when the file cannot be opened or read to that point: a missing
/// hash is never mistaken for the hash of an empty file.
bool CalculaMD5Arquivo(const QString& nome, qint64 bytesExcluidos, md5::Digest& digest);
/// The digest of the whole file.
bool CalculaMD5(const QString& nome, md5::Digest& digest);
/// The digest and the CRC-32 of the whole file in one read of it (the
/// envelope needs both of the delivery file). False when it cannot be read.
bool CalculaMD5ECrc32(const QString& nome, md5::Digest& digest, quint32& crc32);
/// The 16 digest bytes, one character per byte, in order.
QByteArray DigestParaTexto(const md5::Digest& digest);

} // namespace zorv::md5dll
