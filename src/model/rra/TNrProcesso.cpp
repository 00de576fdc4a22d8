#include "model/rra/TNrProcesso.h"

#include "model/TErro.h"

namespace zorv {

quint16 TNrProcesso::ValidaProcesso(const QString& texto, bool permiteVazio) {
    if (texto.isEmpty() && !permiteVazio)
        return 40;
    if (texto.size() > 20)
        return 37;
    if (texto.isEmpty())
        return 0;
    int letras = 0;
    int digitos = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++letras;
        else
            return 175;
    }
    return letras > digitos ? 176 : 0;
}

void TNrProcesso::SetTexto(const QString& texto) {
    m_texto = texto;
    if (const quint16 codigo = Valida())
        throw TErro(codigo, texto);
    m_texto = texto;
    NotificaAlteracao();
}

QString TNrProcesso::GetTexto() const {
    return m_texto;
}

void TNrProcesso::AtribuiTexto(const QString& texto) {
    m_texto = texto;
    NotificaAlteracao();
}

void TNrProcesso::Limpa() {
    m_texto.clear();
    NotificaAlteracao();
}

quint16 TNrProcesso::Valida() const {
    return ValidaProcesso(m_texto, Opcional);
}

quint16 TNrProcesso::ValidaTexto(const QString& texto) {
    m_texto = texto;
    return Valida();
}

} // namespace zorv
