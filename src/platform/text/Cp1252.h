#pragma once

#include <array>

#include <QByteArray>
#include <QString>

namespace zorv::cp1252 {

// Code page 1252, as files and the databases hold text. The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1
// control of the same value and encode back to it, so every byte round-trips.

/// The characters of bytes 0x80..0x9F; every other byte is its own character.
inline constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

/// The character of one byte.
inline char16_t decodeByte(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
}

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
