/*
 * Upper-cases and compares text one UTF-16 unit at a time through one shared helper, so both
 * functions treat exactly the same 26 letters as case-blind.
 */
#include "import/TextoAscii.h"

namespace zorv::ascii {

namespace {

constexpr char16_t maiuscula(char16_t c) {
    // 'a' is 97, and 97 - 32 is 65, 'A'.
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

} // namespace zorv::ascii
