/*
 * Checks e-mail addresses with a character-by-character state machine and stores them. Valida
 * makes the decision for the three ways in: SetTexto throws before storing,
 * SetTextoRegistrandoErro stores first and then reports, and ValidaRegistrandoErro examines what
 * is already stored. Both setters notify observers after storing.
 */
#include "model/TEmail.h"

#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TTexto.h"
#include "platform/text/Cp1252.h"

namespace zorv {

namespace {

bool letra(char16_t u) {
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool digito(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// Codes 128 to 255 are the address's code page (1252) bytes, not Unicode points.
bool byteAlto(char16_t u) {
    // Characters below 128 are left to the other tests in atomo. The code point itself may exceed
    // 255: the euro sign, U+20AC, is accepted because it encodes as byte 128.
    if (u < 128 || !cp1252::canEncode(u))
        return false;
    bool ok = false;
    const QByteArray b = cp1252::encode(QStringView(&u, 1), &ok);
    return ok && static_cast<unsigned char>(b.at(0)) >= 128;
}

// The dot, the at sign and the double quote stay out of this set because enderecoValido uses them
// as separators; adding one would hide its transition.
bool atomo(char16_t u) {
    static constexpr QStringView sinais = u"!#$%&'*+-=?^_`{}~";
    return letra(u) || digito(u) || byteAlto(u) || sinais.contains(QChar(u));
}

// Reads the address through the states of its grammar; false at the first
// character without a transition.
bool enderecoValido(const QString& texto) {
    enum Estado { Inicio, PalavraLocal, PontoLocal, Aspas, Escape, AposAspas, InicioDominio, Rotulo, Hifen };
    Estado estado = Inicio;
    int pontosDominio = 0;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        switch (estado) {
        case Inicio:
        case PontoLocal:
            if (atomo(u))
                estado = PalavraLocal;
            else if (u == u'"')
                estado = Aspas;
            else
                return false;
            break;
        case PalavraLocal:
            if (atomo(u))
                break;
            if (u == u'@')
                estado = InicioDominio;
            else if (u == u'.')
                estado = PontoLocal;
            else
                return false;
            break;
        case Aspas:
            // Inside quotes nearly everything passes, even an at sign; only a carriage return is
            // refused, unless a backslash precedes it.
            if (u == u'\\')
                estado = Escape;
            else if (u == u'"')
                estado = AposAspas;
            else if (u == 13)
                return false;
            break;
        case Escape:
            // Whatever follows the backslash is taken literally, so an escaped quote does not
            // close the quoted part.
            estado = Aspas;
            break;
        case AposAspas:
            if (u == u'@')
                estado = InicioDominio;
            else if (u == u'.')
                estado = PontoLocal;
            else
                return false;
            break;
        case InicioDominio:
            // Each domain label must start with a letter, which also refuses two dots in a row.
            if (!letra(u))
                return false;
            estado = Rotulo;
            break;
        case Rotulo:
            if (letra(u) || digito(u))
                break;
            if (u == u'-') {
                estado = Hifen;
            } else if (u == u'.') {
                ++pontosDominio;
                estado = InicioDominio;
            } else {
                return false;
            }
            break;
        case Hifen:
            if (u == u'-')
                break;
            if (!letra(u) && !digito(u))
                return false;
            estado = Rotulo;
            break;
        }
    }
    return estado == Rotulo && pontosDominio > 0;
}

} // namespace

Msg TEmail::Valida(const QString& texto) const {
    // An empty text without Opcional goes on to the grammar, which refuses it because the state is
    // still Inicio.
    if (texto.isEmpty() && Opcional)
        return Msg::SemErro;
    if (texto.size() > TamanhoMaximo)
        return Msg::EmailInvalido;
    return enderecoValido(texto) ? Msg::SemErro : Msg::EmailInvalido;
}

void TEmail::SetTexto(const QString& texto) {
    // A refused address leaves the stored one as it was.
    if (const Msg codigo = Valida(texto); codigo != Msg::SemErro)
        throw EEmailInvalido(codigo, texto);
    Texto = texto;
    NotificaAlteracao();
}

void TEmail::SetTextoRegistrandoErro(const QString& texto) {
    const Msg codigo = Valida(texto);
    // Stored before the error is appended, so observers already read the refused text. With no
    // list set, the error is lost.
    Texto = texto;
    NotificaAlteracao();
    if (codigo != Msg::SemErro && Erros)
        Erros->Adiciona(EEmailInvalido(codigo, texto, 0));
}

void TEmail::ValidaRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                                   Obj objeto) const {
    // A mandatory empty address is refused here as an error; the warning below is for an empty one
    // that Opcional allows.
    if (const Msg codigo = Valida(Texto); codigo != Msg::SemErro) {
        erros.Adiciona(
            EEmailInvalido(codigo, Texto, TErro::Erro, TErro::BotaoOk, 0, pertence, quemEh, objeto));
    } else if (TTexto::Apara(Texto).isEmpty()) {
        erros.Adiciona(EEmailInvalido(Msg::EmailNaoInformado, QString(), TErro::Aviso, TErro::BotaoOk, 0,
                                      pertence, quemEh, objeto));
    }
}

QString TEmail::GetTexto() const {
    return Texto;
}

void TEmail::Limpa() {
    // Modificado keeps its value, since only NotificaAlteracao would set it.
    Texto.clear();
}

} // namespace zorv
