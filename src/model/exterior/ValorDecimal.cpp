#include "model/exterior/ValorDecimal.h"

#include "model/TMonetario.h"

namespace zorv {

bool LeValorDecimal(const QString& texto, qint64& valor) {
    // Stricter than an amount typed in an edit: the text comes whole from the
    // section's rows, so a sign is allowed but ",5" and "5," are not amounts.
    const bool negativo = texto.startsWith(u'-');
    const QString corpo = negativo ? texto.mid(1) : texto;
    const qsizetype virgula = corpo.indexOf(u',');
    if (virgula == 0 || virgula == corpo.size() - 1 || corpo.isEmpty())
        return false;
    qint64 lido = 0;
    if (!TMonetario::ConverteTexto(corpo, lido))
        return false;
    valor = negativo ? -lido : lido;
    return true;
}

QString FormataValorDecimal(qint64 valor) {
    // All four places, then the trailing zeros go: the section shows no padding.
    QString texto = TMonetario::FormataValor(valor, 4, false);
    while (texto.endsWith(u'0') && texto.contains(u','))
        texto.chop(1);
    if (texto.endsWith(u','))
        texto.chop(1);
    return texto;
}

} // namespace zorv
