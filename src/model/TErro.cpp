/*
 * Builds error messages from the message table and shows them through one gate. The table
 * constructors delegate down to a single one that formats the text at once, while TextoProprio
 * bypasses the table. Exibe passes the message to ExibeMensagem, which consults the window state
 * held by TErros and, after an error box, runs the registered procedure.
 */
#include "model/TErro.h"

#include <utility>

#include "model/MensagensZorv.h"
#include "model/TErros.h"
#include "model/Util.h"

namespace zorv {

namespace {

// A function-local static is built on first use, so registering works even during the start-up of
// other units.
std::function<void()>& aposErro() {
    static std::function<void()> evento;
    return evento;
}

// Adds the Help bit only for a positive context: BotaoOk (4) with context 7 gives 1028.
quint16 comAjuda(quint16 flags, qint32 contexto) {
    return contexto > 0 ? quint16(flags | TErro::BotaoAjuda) : flags;
}

} // namespace

TErro::TErro(Msg codigo, const QString& args, qint32 contexto)
    : TErro(NumeroMensagem(codigo), args, contexto) {}

TErro::TErro(Msg codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto)
    : TErro(NumeroMensagem(codigo), args, tipo, flags, contexto) {}

TErro::TErro(Msg codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto,
             const QString& pertence, const QString& quemEh, Obj objeto)
    : TErro(NumeroMensagem(codigo), args, tipo, flags, contexto, pertence, quemEh, objeto) {}

TErro::TErro(quint16 codigo, const QString& args, qint32 contexto)
    : TErro(codigo, args, Erro, BotaoOk, contexto) {}

TErro::TErro(quint16 codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto)
    : TErro(codigo, args, tipo, flags, contexto, QString(), QString(), Obj::Nenhum) {}

// Members are initialised in the order the class declares them, so m_message must stay declared
// before m_what, which is made from it.
TErro::TErro(quint16 codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto,
             const QString& pertence, const QString& quemEh, Obj objeto)
    : m_codigo(codigo), m_args(args), m_tipo(tipo), m_flags(comAjuda(flags, contexto)), m_contexto(contexto),
      m_pertence(pertence), m_quemEh(quemEh), m_objeto(objeto), m_message(FormataMensagem(codigo, args)),
      m_what(m_message.toUtf8()) {}

// The flags are taken as given, without the Help bit, and m_textoProprio keeps GetMensagem from
// looking up code 0.
TErro::TErro(TextoProprio, const QString& texto, quint8 tipo, quint16 flags, const QString& pertence,
             const QString& quemEh, Obj objeto)
    : m_tipo(tipo), m_flags(flags), m_pertence(pertence), m_quemEh(quemEh), m_objeto(objeto),
      m_message(texto), m_what(texto.toUtf8()), m_textoProprio(true) {}

const char* TErro::what() const noexcept {
    // The bytes were prepared at construction, so nothing is allocated here; the pointer is good
    // only while this error lives unchanged.
    return m_what.constData();
}

QString TErro::GetTexto() const {
    return TextoMensagem(m_codigo);
}

QString TErro::GetMensagem() const {
    if (m_textoProprio)
        return m_message;
    return FormataMensagem(m_codigo, m_args);
}

RespostaCaixa TErro::Exibe() const {
    return ExibeMensagem(GetMensagem(), m_tipo, m_flags, m_contexto);
}

QString TErro::TextoMensagem(Msg codigo) {
    return TextoMensagem(NumeroMensagem(codigo));
}

QString TErro::TextoMensagem(quint16 codigo) {
    return MensagemZorv(codigo).toString();
}

QString TErro::FormataMensagem(Msg codigo, const QString& args) {
    return FormataMensagem(int(NumeroMensagem(codigo)), args);
}

QString TErro::FormataMensagem(int codigo, const QString& args) {
    return FormataTexto(MensagemZorv(codigo).toString(), args);
}

// With "Valor %s de %s" and "10;20", the first place takes "10" and leaves s and j at 3, the
// second takes "20" and leaves j at 5, the end. The result is "Valor 10 de 20.".
QString TErro::FormataTexto(const QString& texto, const QString& args) {
    QString text = texto;
    const qsizetype argsLen = args.size();
    qsizetype i = 0; // scan position in the text
    qsizetype j = 0; // read position in args
    qsizetype s = 0; // start of the current argument
    bool viuMarca = false;
    // The scan goes on inside an inserted argument, as it always has.
    while (i + 1 < text.size()) {
        if (text.at(i) != u'%' || text.at(i + 1) != u's') {
            ++i;
            continue;
        }
        viuMarca = true;
        QString arg;
        while (j < argsLen) {
            if (args.at(j) == u';') {
                arg = args.mid(s, j - s);
                s = j + 1;
                ++j;
                break;
            }
            // The last argument has no separator after it; moving j to the end marks the arguments
            // as used up.
            if (j == argsLen - 1) {
                arg = args.mid(s);
                ++j;
                break;
            }
            ++j;
        }
        if (!arg.isEmpty()) {
            text.remove(i, 2);
            text.insert(i, arg);
        } else {
            // A missing value takes the character after its place with it.
            text.remove(i, 3);
        }
        ++i;
    }
    // "Valor %s" with "10;20" becomes "Valor 10: 20.". Without any place j is still 0, so the
    // whole argument string is appended, separators included.
    if (!args.isEmpty() && (!viuMarca || j < argsLen))
        text += QStringLiteral(": ") + args.mid(j);
    // Tested after the insertions, so a question mark brought by an argument also suppresses the
    // full stop.
    if (!text.contains(u'?'))
        text += u'.';
    return text;
}

RespostaCaixa TErro::ExibeMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto) {
    TErros::MinimizaPesquisa();
    // Returning here also skips the after-error procedure, as no box was shown.
    if (TErros::PendenciasAbertas())
        return tipo == Confirmacao ? RespostaCaixa::Nao : RespostaCaixa::Ok;
    const RespostaCaixa resultado = CaixaMensagem(msg, tipo, flags, contexto);
    if (tipo == Erro) {
        // A copy: the procedure may register another one.
        if (const auto evento = aposErro())
            evento();
    }
    return resultado;
}

void TErro::RegistraAposErro(std::function<void()> evento) {
    aposErro() = std::move(evento);
}

} // namespace zorv
