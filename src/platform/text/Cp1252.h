#pragma once

#include <QByteArray>
#include <QString>

namespace zorv::cp1252 {

// Code page 1252, as files and the databases hold text. The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1
// control of the same value and encode back to it, so every byte round-trips.

/// Decodes bytes; never fails.
QString decode(QByteArrayView bytes);
/// Encodes text. Characters cp1252 cannot hold become '?' and make *ok false.
QByteArray encode(QStringView text, bool* ok = nullptr);
/// Encodes as encode() does into `out`, replacing its contents and keeping
/// its allocation (for a caller that encodes line after line).
void encodeInto(QStringView text, QByteArray& out, bool* ok = nullptr);
/// True when every character of the text has a cp1252 byte.
bool canEncode(QStringView text);
/// True when the character has a cp1252 byte.
bool canEncode(char16_t ch);
/// Index of the first character cp1252 cannot hold, or -1.
qsizetype firstUnencodable(QStringView text);

} // namespace zorv::cp1252
