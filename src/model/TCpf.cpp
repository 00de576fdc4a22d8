#include "model/TCpf.h"

#include <QStringView>

namespace zorv {

void TCpf::ExtraiBase(QString& texto) const {
    RetiraMascara(texto);
    texto.truncate(9);
}

Msg TCpf::Valida(const QString& texto) const {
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

namespace {

// The check digits compared where they stand, with the weights of
// DigitosModulo11 and no text made: every beneficiary of an analysed file
// passes here.
bool digitosCertos(QStringView texto) {
    int valores[11];
    for (int i = 0; i < 9; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        valores[i] = c - u'0';
    }
    for (int n = 9; n <= 10; ++n) {
        int soma = 0;
        int peso = 2;
        for (int i = n - 1; i >= 0; --i) {
            soma += valores[i] * peso;
            peso = peso == 11 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        valores[n] = resto < 2 ? 0 : 11 - resto;
        if (texto[n].unicode() != u'0' + valores[n])
            return false;
    }
    return true;
}

} // namespace

Msg TCpf::ValidaCpf(QStringView texto, bool permiteVazio) {
    if (texto.isEmpty())
        return permiteVazio ? Msg::SemErro : Msg::CpfNaoInformado;
    if (texto.size() != 11)
        return Msg::CpfInvalido;
    if (!digitosCertos(texto))
        return Msg::CpfInvalido;
    // Numbers with right check digits that are nevertheless never issued:
    // one digit eleven times, and 000.000.001-91.
    const QStringView t = texto;
    const bool repetido = t.count(t.front()) == t.size();
    return repetido || t == u"00000000191" ? Msg::CpfInvalido : Msg::SemErro;
}

} // namespace zorv
