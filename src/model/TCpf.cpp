#include "model/TCpf.h"

#include <array>

namespace zorv {

void TCpf::ExtraiBase(QString& texto) const {
    RetiraMascara(texto);
    texto.truncate(9);
}

quint16 TCpf::Valida(const QString& texto) const {
    return ValidaCpf(texto, Opcional);
}

void TCpf::AplicaMascara(QString& texto) const {
    FormataCpf(texto);
}

QString TCpf::CalculaDigitos(const QString& base) const {
    return CalculaDigitosCpf(base);
}

void TCpf::FormataCpf(QString& texto) {
    if (texto.size() != 11)
        return;
    texto = texto.left(3) + u'.' + texto.mid(3, 3) + u'.' + texto.mid(6, 3) + u'-' + texto.right(2);
}

QString TCpf::CalculaDigitosCpf(const QString& base) {
    if (base.size() != 9)
        return {};
    return DigitosModulo11(base, 11);
}

quint16 TCpf::ValidaCpf(const QString& texto, bool permiteVazio) {
    if (texto.isEmpty())
        return permiteVazio ? 0 : 38;
    if (texto.size() != 11)
        return 35;
    if (texto.right(2) != CalculaDigitosCpf(texto.left(9)))
        return 35;
    // Numbers with right check digits that are nevertheless never issued.
    static const std::array<QString, 11> recusados = {
        QStringLiteral("00000000000"), QStringLiteral("11111111111"), QStringLiteral("22222222222"),
        QStringLiteral("33333333333"), QStringLiteral("44444444444"), QStringLiteral("55555555555"),
        QStringLiteral("66666666666"), QStringLiteral("77777777777"), QStringLiteral("88888888888"),
        QStringLiteral("99999999999"), QStringLiteral("00000000191")};
    for (const QString& recusado : recusados) {
        if (texto == recusado)
            return 35;
    }
    return 0;
}

} // namespace zorv
