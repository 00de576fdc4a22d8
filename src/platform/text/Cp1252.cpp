#include "platform/text/Cp1252.h"

#include <array>
#include <cstring>

namespace zorv::cp1252 {

namespace {

int byteFor(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decode(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return QString(0, Qt::Uninitialized);
    // Latin-1 differs only in 0x80..0x9F, and the library widens it in
    // blocks: every line of a file passes here.
    QString out = QString::fromLatin1(bytes);
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    // Plain ASCII is passed over eight bytes at a time: most lines are.
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 oito;
        std::memcpy(&oito, src + i, sizeof oito);
        if (oito & 0x8080808080808080ULL)
            break;
    }
    QChar* dst = nullptr;
    for (; i < n; ++i) {
        const unsigned char b = src[i];
        if (b < 0x80 || b >= 0xA0)
            continue;
        if (!dst)
            dst = out.data();
        dst[i] = QChar(kHigh[b - 0x80]);
    }
    return out;
}

QByteArray encode(QStringView text, bool* ok) {
    QByteArray out;
    encodeInto(text, out, ok);
    return out;
}

void encodeInto(QStringView text, QByteArray& out, bool* ok) {
    if (ok)
        *ok = true;
    if (text.isEmpty()) {
        out.truncate(0);
        return;
    }
    out.resize(text.size());
    // Raw pointers: indexing the array would check for sharing on every byte.
    char* dst = out.data();
    const char16_t* src = text.utf16();
    bool all = true;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t ch = src[i];
        if (ch < 0x80) {
            dst[i] = static_cast<char>(ch);
            continue;
        }
        const int b = byteFor(ch);
        all = all && b >= 0;
        dst[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    if (ok)
        *ok = all;
}

bool canEncode(char16_t ch) {
    return byteFor(ch) >= 0;
}

qsizetype firstUnencodable(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteFor(text[i].unicode()) < 0)
            return i;
    }
    return -1;
}

bool canEncode(QStringView text) {
    return firstUnencodable(text) < 0;
}

} // namespace zorv::cp1252
