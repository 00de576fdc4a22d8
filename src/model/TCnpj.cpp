#include "model/TCnpj.h"

#include <array>

namespace zorv {

void TCnpj::ExtraiBase(QString& texto) const {
    RetiraMascara(texto);
    texto.truncate(12);
}

quint16 TCnpj::Valida(const QString& texto) const {
    return ValidaCnpj(texto, ExigeMatriz, Opcional);
}

void TCnpj::AplicaMascara(QString& texto) const {
    FormataCnpj(texto);
}

QString TCnpj::CalculaDigitos(const QString& base) const {
    return CalculaDigitosCnpj(base);
}

void TCnpj::FormataCnpj(QString& texto) {
    if (texto.size() != 14)
        return;
    texto = texto.left(2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) + u'-' +
            texto.right(2);
}

QString TCnpj::CalculaDigitosCnpj(const QString& base) {
    if (base.size() != 12)
        return {};
    return DigitosModulo11(base, 9);
}

quint16 TCnpj::ValidaCnpj(const QString& texto, bool exigeMatriz, bool permiteVazio) {
    if (texto.isEmpty())
        return permiteVazio ? 0 : 39;
    if (texto.size() != 14)
        return 36;
    const QString filial = texto.mid(8, 4);
    if (filial == QStringLiteral("0000"))
        return 36;
    if (texto.right(2) != CalculaDigitosCnpj(texto.left(12)))
        return 36;
    // Roots of one repeated digit are refused, except eight zeros and eight ones.
    static const std::array<QString, 8> raizesRecusadas = {
        QStringLiteral("22222222"), QStringLiteral("33333333"), QStringLiteral("44444444"),
        QStringLiteral("55555555"), QStringLiteral("66666666"), QStringLiteral("77777777"),
        QStringLiteral("88888888"), QStringLiteral("99999999")};
    const QString raiz = texto.left(8);
    for (const QString& recusada : raizesRecusadas) {
        if (raiz == recusada)
            return 36;
    }
    if (exigeMatriz && filial != QStringLiteral("0001"))
        return 20;
    return 0;
}

} // namespace zorv
