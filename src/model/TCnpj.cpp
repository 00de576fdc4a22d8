/*
 * Checks, completes and masks CNPJ numbers. The instance methods pass their work to static
 * routines, which expect unmasked text and can be used without an object.
 */
#include "model/TCnpj.h"

namespace zorv {

void TCnpj::ExtraiBase(QString& texto) const {
    // The mask goes first, so that the 12 characters kept are digits and not punctuation.
    RetiraMascara(texto);
    texto.truncate(12);
}

Msg TCnpj::Valida(const QString& texto) const {
    return ValidaCnpj(texto, ExigeMatriz, Opcional);
}

void TCnpj::AplicaMascara(QString& texto) const {
    FormataCnpj(texto);
}

QString TCnpj::CalculaDigitos(const QString& base) const {
    return CalculaDigitosCnpj(base);
}

void TCnpj::FormataCnpj(QString& texto) {
    // Text of another length, such as an already masked number of 18 characters, stays unchanged.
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

Msg TCnpj::ValidaCnpj(QStringView texto, bool exigeMatriz, bool permiteVazio) {
    if (texto.isEmpty())
        return permiteVazio ? Msg::SemErro : Msg::CnpjNaoInformado;
    if (texto.size() != 14)
        return Msg::CnpjInvalido;
    // Read where it stands, with the weights of DigitosModulo11: every
    // company beneficiary of an analysed file passes here.
    int valores[14];
    for (int i = 0; i < 12; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return Msg::CnpjInvalido;
        valores[i] = c - u'0';
    }
    const QStringView filial = texto.mid(8, 4);
    if (filial == u"0000")
        return Msg::CnpjInvalido;
    // The second round also sums the digit found in the first. Base 112223330001 sums to 102,
    // remainder 3, digit 8; then 120, remainder 10, digit 1.
    for (int n = 12; n <= 13; ++n) {
        int soma = 0;
        int peso = 2;
        for (int i = n - 1; i >= 0; --i) {
            soma += valores[i] * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, hence 0.
        valores[n] = resto < 2 ? 0 : 11 - resto;
        if (texto[n].unicode() != u'0' + valores[n])
            return Msg::CnpjInvalido;
    }
    // Roots of one repeated digit are refused, except eight zeros and eight ones.
    bool repetida = valores[0] >= 2;
    for (int i = 1; i < 8 && repetida; ++i)
        repetida = valores[i] == valores[0];
    if (repetida)
        return Msg::CnpjInvalido;
    // Tested last, so a malformed number is reported as invalid and not as a wrong branch.
    if (exigeMatriz && filial != u"0001")
        return Msg::CnpjFundoClubeInvestimentoSempre;
    return Msg::SemErro;
}

} // namespace zorv
