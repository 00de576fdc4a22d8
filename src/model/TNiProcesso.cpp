/*
 * Checks a process number by counting its digits and letters; the masking, base and check-digit
 * routines leave their text alone or return an empty one.
 */
#include "model/TNiProcesso.h"

namespace zorv {

void TNiProcesso::ExtraiBase(QString& /*texto*/) const {}

Msg TNiProcesso::Valida(const QString& texto) const {
    return ValidaProcesso(texto, Opcional);
}

void TNiProcesso::AplicaMascara(QString& /*texto*/) const {}

QString TNiProcesso::CalculaDigitos(const QString& /*base*/) const {
    return {};
}

void TNiProcesso::FormataProcesso(QString& /*texto*/) {}

QString TNiProcesso::CalculaDigitosProcesso(const QString& /*base*/) {
    return {};
}

Msg TNiProcesso::ValidaProcesso(const QString& texto, bool permiteVazio) {
    // Taken first, as an empty text would otherwise meet the all-zeros test below with 0 digits
    // out of 0.
    if (texto.isEmpty())
        return permiteVazio ? Msg::SemErro : Msg::NumeroProcessoObrigatorio;
    int digitos = 0;
    int letras = 0;
    bool invalido = false;
    bool soZeros = true;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            ++digitos;
            soZeros = soZeros && u == u'0';
        } else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) {
            ++letras;
        } else {
            invalido = true;
        }
    }
    if (digitos == texto.size() && soZeros)
        return Msg::NumeroProcessoInvalido;
    // The order picks the answer when several rules are broken: "AB-" gives the character error,
    // not the one for too many letters. Equal counts pass, as in "A1".
    if (invalido)
        return Msg::CaracteresInvalidosCodigoProcesso;
    if (digitos < letras)
        return Msg::ProcessoSoComCaracteres;
    if (texto.size() > 20)
        return Msg::NumeroProcessoInvalido;
    return Msg::SemErro;
}

} // namespace zorv
