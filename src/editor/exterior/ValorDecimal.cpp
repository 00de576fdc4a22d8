/*
 * Converts between decimal text with a comma and a qint64 counted in ten-thousandths, so 1,5 is
 * held as 15000.
 */
#include "editor/exterior/ValorDecimal.h"

namespace zorv {

// Needs at least one digit before the comma and one to four after it; blanks and thousands points
// are refused. The output is written only on success.
bool LeValorDecimal(const QString& texto, qint64& valor) {
    QStringView t(texto);
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1);
    }
    const qsizetype virgula = t.indexOf(u',');
    const QStringView inteira = virgula < 0 ? t : t.left(virgula);
    const QStringView fracao = virgula < 0 ? QStringView() : t.mid(virgula + 1);
    if (inteira.isEmpty() || fracao.size() > 4 || (virgula >= 0 && fracao.isEmpty()))
        return false;
    qint64 resultado = 0;
    for (const QChar c : inteira) {
        if (c < u'0' || c > u'9')
            return false;
        if (__builtin_mul_overflow(resultado, qint64(10), &resultado) ||
            __builtin_add_overflow(resultado, qint64(c.unicode() - u'0'), &resultado))
            return false;
    }
    qint64 parte = 0;
    // Missing decimals count as zeros: for 1,25 the steps give 2, 25, 250 and 2500, hence 12500.
    for (int i = 0; i < 4; ++i) {
        parte *= 10;
        if (i < fracao.size()) {
            if (fracao[i] < u'0' || fracao[i] > u'9')
                return false;
            parte += fracao[i].unicode() - u'0';
        }
    }
    if (__builtin_mul_overflow(resultado, qint64(10000), &resultado) ||
        __builtin_add_overflow(resultado, parte, &resultado))
        return false;
    valor = negativo ? -resultado : resultado;
    return true;
}

QString FormataValorDecimal(qint64 valor) {
    const bool negativo = valor < 0;
    // Unsigned subtraction also handles the smallest qint64, whose signed negation would overflow.
    const quint64 magnitude = negativo ? quint64(0) - quint64(valor) : quint64(valor);
    QString texto = QString::number(magnitude / 10000);
    // The zeros on the left matter: 10500 leaves 500, padded to 0500, trimmed to 05 and shown as
    // 1,05.
    QString fracao = QString::number(magnitude % 10000).rightJustified(4, u'0');
    while (fracao.endsWith(u'0'))
        fracao.chop(1);
    if (!fracao.isEmpty())
        texto += u',' + fracao;
    return negativo ? u'-' + texto : texto;
}

} // namespace zorv
