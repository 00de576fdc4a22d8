/*
 * Upper-cases, compares, searches and copies text one UTF-16 unit at a time, all through a single
 * helper that changes a..z only. Lengths therefore never change, and texts can be compared by
 * position.
 */
#include "leiaute/TextoAscii.h"

#include <cstring>

namespace zorv::ascii {

namespace {

// 'a' (97) becomes 'A' (65); "ſ" lies outside the range and stays.
constexpr char16_t maiuscula(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

QString maiusculas(QStringView texto) {
    QString out(texto.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < texto.size(); ++i)
        dst[i] = QChar(maiuscula(texto[i].unicode()));
    return out;
}

bool iguaisSemCaixa(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (maiuscula(a[i].unicode()) != maiuscula(b[i].unicode()))
            return false;
    }
    return true;
}

// Only `parte` is folded: "zorv" is found in "ZORV|" but not in "zorv|". An empty `parte` is found
// in any text, even an empty one.
bool contemMaiusculas(QStringView texto, QStringView parte) {
    const qsizetype n = parte.size();
    for (qsizetype i = 0; i + n <= texto.size(); ++i) {
        qsizetype j = 0;
        while (j < n && texto[i + j].unicode() == maiuscula(parte[j].unicode()))
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

// `origem` must not view `destino`, whose buffer may be replaced before it is read.
void copiaEm(QString& destino, QStringView origem, bool maiusculas) {
    const qsizetype n = origem.size();
    // A shared buffer (or the static one of a null or literal text) is not ours to write.
    if (destino.isDetached() && destino.capacity() >= n)
        destino.resize(n);
    else
        destino = QString(n, Qt::Uninitialized);
    QChar* dst = destino.data();
    const QChar* src = origem.data();
    if (maiusculas) {
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = QChar(maiuscula(src[i].unicode()));
    } else if (n > 0) {
        // A null view has a null pointer, which memcpy must not receive even for zero bytes.
        std::memcpy(dst, src, std::size_t(n) * sizeof(QChar));
    }
}

} // namespace zorv::ascii
