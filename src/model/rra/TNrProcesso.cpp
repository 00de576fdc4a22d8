/*
 * Holds a process number and its rule. ValidaProcesso tests in a fixed order and reports the first
 * failure; SetTexto raises that code, while Valida and ValidaTexto return it.
 */
#include "model/rra/TNrProcesso.h"

#include "model/TErro.h"

namespace zorv {

Msg TNrProcesso::ValidaProcesso(const QString& texto, bool permiteVazio) {
    if (texto.isEmpty() && !permiteVazio)
        return Msg::NumeroProcessoObrigatorio;
    // Length comes before the characters, so 21 characters with a hyphen report the length.
    if (texto.size() > 20)
        return Msg::NumeroProcessoInvalido;
    if (texto.isEmpty())
        return Msg::SemErro;
    int letras = 0;
    int digitos = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++letras;
        else
            return Msg::CaracteresInvalidosCodigoProcesso;
    }
    // A tie passes: "AB12" has 2 and 2, while "ABC12" has 3 letters to 2 digits and is refused.
    return letras > digitos ? Msg::ProcessoSoComCaracteres : Msg::SemErro;
}

void TNrProcesso::SetTexto(const QString& texto) {
    m_texto = texto;
    if (const Msg codigo = Valida(); codigo != Msg::SemErro) {
        // Kept unannounced, but pending: the item's checks say it again before it is stored or left.
        SetModificado(true);
        throw TErro(codigo, texto);
    }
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

Msg TNrProcesso::Valida() const {
    // Opcional is read at each check, so changing it changes the verdict on an empty number
    // already stored.
    return ValidaProcesso(m_texto, Opcional);
}

Msg TNrProcesso::ValidaTexto(const QString& texto) {
    m_texto = texto;
    return Valida();
}

} // namespace zorv
