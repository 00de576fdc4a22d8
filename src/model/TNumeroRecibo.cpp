#include "model/TNumeroRecibo.h"

namespace zorv {

namespace {

// Weights 2, 3, ... 12 from the right (never restarting for 10 or 11 digits).
int digitoMod11(const QString& texto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += (texto[i].unicode() - u'0') * peso;
        peso = peso == 12 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

QString TNumeroRecibo::CalculaDigitosRecibo(const QString& base) {
    if (base.size() != 10)
        return {};
    for (const QChar c : base) {
        if (c < u'0' || c > u'9')
            return {};
    }
    QString texto = base;
    const int primeiro = digitoMod11(texto);
    texto += QChar(u'0' + primeiro);
    const int segundo = digitoMod11(texto);
    return QString(QChar(u'0' + primeiro)) + QChar(u'0' + segundo);
}

quint16 TNumeroRecibo::ValidaRecibo(const QString& texto) {
    if (texto.size() != 12 || texto.right(2) != CalculaDigitosRecibo(texto.left(10)) ||
        texto == QStringLiteral("000000000000"))
        return 42;
    return 0;
}

QString TNumeroRecibo::RetiraMascaraRecibo(QString& texto) {
    texto.remove(u'-');
    texto.remove(u'.');
    texto.remove(u'/');
    return texto;
}

void TNumeroRecibo::FormataRecibo(QString& texto) {
    if (texto.size() != 12)
        return;
    texto = texto.left(2) + u'.' + texto.mid(2, 2) + u'.' + texto.mid(4, 2) + u'.' + texto.mid(6, 2) + u'.' +
            texto.mid(8, 2) + u'-' + texto.right(2);
}

} // namespace zorv
