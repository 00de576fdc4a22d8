/*
 * Validates, formats and holds an ANS registration number. SetTexto strips blanks and the hyphen
 * for the check, while AtribuiTexto skips the check.
 */
#include "model/saude/TRegistroAns.h"

#include "model/TErro.h"

namespace zorv {

namespace {
constexpr Msg kRegistroInvalido = Msg::RegistroAnsInvalido;
}

Msg TRegistroAns::Valida(const QString& registro) {
    if (registro.isEmpty())
        return Msg::SemErro;
    if (registro.size() != 6)
        return kRegistroInvalido;
    int d[6];
    for (int i = 0; i < 6; ++i) {
        const QChar c = registro[i];
        if (c < u'0' || c > u'9')
            return kRegistroInvalido;
        d[i] = c.unicode() - u'0';
    }
    // Weights 6 to 2, modulo 11. For 12345 the sum is 50 and the remainder 6, so the digit is 5
    // and 123455 is valid. Remainders 0 and 1 would give 11 and 10, hence their fixed digits.
    const int resto = (6 * d[0] + 5 * d[1] + 4 * d[2] + 3 * d[3] + 2 * d[4]) % 11;
    const int digito = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
    return d[5] == digito ? Msg::SemErro : kRegistroInvalido;
}

QString TRegistroAns::RemoveHifen(const QString& texto) {
    QString semHifen = texto;
    semHifen.remove(u'-');
    return semHifen;
}

QString TRegistroAns::Formata(const QString& registro) {
    if (registro.size() != 6)
        return registro;
    return registro.left(5) + u'-' + registro.mid(5);
}

void TRegistroAns::SetTexto(const QString& texto) {
    // On failure the previous text is kept.
    if (const Msg codigo = Valida(RemoveHifen(texto.trimmed())); codigo != Msg::SemErro)
        throw TErro(codigo, texto);
    m_texto = texto;
}

QString TRegistroAns::GetTexto() const {
    return m_texto;
}

void TRegistroAns::AtribuiTexto(const QString& texto) {
    m_texto = texto;
}

} // namespace zorv
