/*
 * Holds the nature text of an accumulated income and its rule. ValidaNatureza judges any text
 * without touching the object; the other methods differ in whether they check, notify or raise.
 * SetTexto does all of it, AtribuiTexto skips the check, and ValidaTexto stores and checks in
 * silence.
 */
#include "model/rra/TNaturezaRra.h"

#include "model/TErro.h"

namespace zorv {

namespace {
constexpr Msg kNaturezaInvalida = Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida;

bool letraAZ(QChar c) {
    return c >= u'A' && c <= u'Z';
}
} // namespace

Msg TNaturezaRra::ValidaNatureza(const QString& texto) {
    if (texto.isEmpty())
        return Msg::SemErro;
    // Upper case first, so that "aAaA" counts as a run of four and the letter test needs only A to
    // Z. The length limits include blanks.
    const QString maiusculo = texto.toUpper();
    if (maiusculo.size() < 4 || maiusculo.size() > 50)
        return kNaturezaInvalida;
    // Blanks neither extend nor break a run of equal characters.
    QChar anterior;
    int sequencia = 0;
    bool soDigitos = true;
    bool temLetra = false;
    for (const QChar c : maiusculo) {
        if (c == u'|')
            return kNaturezaInvalida;
        if (c < u'0' || c > u'9')
            soDigitos = false;
        // Accented letters do not count: a text whose only letters are accented is refused.
        if (letraAZ(c))
            temLetra = true;
        if (c == u' ')
            continue;
        // "AA AA" counts 1, 2, 3, 4 across the blank and is refused; "AAAB" stops at 3 and passes.
        sequencia = (sequencia > 0 && c == anterior) ? sequencia + 1 : 1;
        anterior = c;
        if (sequencia > 3)
            return kNaturezaInvalida;
        // These marks may not even be doubled, so "A. .B" is refused.
        if (sequencia >= 2 && QStringLiteral(",-./:;").contains(c))
            return kNaturezaInvalida;
    }
    if (soDigitos || !temLetra)
        return kNaturezaInvalida;
    return Msg::SemErro;
}

void TNaturezaRra::SetTexto(const QString& texto) {
    // Stored before the check because Valida reads m_texto.
    m_texto = texto;
    if (const Msg codigo = Valida(); codigo != Msg::SemErro) {
        // Kept unannounced, but pending: the item's checks say it again before it is stored or left.
        SetModificado(true);
        throw TErro(codigo, texto);
    }
    m_texto = texto;
    NotificaAlteracao();
}

QString TNaturezaRra::GetTexto() const {
    return m_texto;
}

void TNaturezaRra::AtribuiTexto(const QString& texto) {
    m_texto = texto;
    NotificaAlteracao();
}

void TNaturezaRra::Limpa() {
    m_texto.clear();
    NotificaAlteracao();
}

Msg TNaturezaRra::Valida() const {
    return ValidaNatureza(m_texto);
}

Msg TNaturezaRra::ValidaTexto(const QString& texto) {
    m_texto = texto;
    return Valida();
}

} // namespace zorv
