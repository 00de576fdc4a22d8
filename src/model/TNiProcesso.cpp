#include "model/TNiProcesso.h"

namespace zorv {

void TNiProcesso::ExtraiBase(QString& /*texto*/) const {}

quint16 TNiProcesso::Valida(const QString& texto) const {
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

quint16 TNiProcesso::ValidaProcesso(const QString& texto, bool permiteVazio) {
    if (texto.isEmpty())
        return permiteVazio ? 0 : 40;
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
        return 37;
    if (invalido)
        return 175;
    if (digitos < letras)
        return 176;
    if (texto.size() > 20)
        return 37;
    return 0;
}

} // namespace zorv
