#pragma once

#include <exception>
#include <functional>

#include <QByteArray>
#include <QString>

#include "model/CodigoMensagem.h"
#include "model/CodigoObjeto.h"
#include "model/RespostaCaixa.h"

namespace zorv {

/// An error or user message: a number of the message table, the values for
/// its "%s" places (separated by ";"), a severity and, for the pending-issue
/// verification, the record and object it concerns.
///
/// Interactive setters throw a descendant; loaders and the import append the
/// same objects to a `TErros` instead. The three constructors are the
/// design's `Create`, `CreateTipo` and `CreateVerificacao`.
class TErro : public std::exception {
public:
    /// Severities; each one chooses the caption of the message box.
    enum Tipos : quint8 { Aviso = 0, Erro = 1, Informacao = 2, Confirmacao = 3 };

    /// Box buttons carried with the error (bit 0 Yes ... bit 10 Help).
    enum FlagsBotoes : quint16 {
        BotaoSim = 1,
        BotaoNao = 2,
        BotaoOk = 4,
        BotaoCancela = 8,
        BotaoAborta = 16,
        BotaoRepete = 32,
        BotaoIgnora = 64,
        BotaoTodos = 128,
        BotaoNaoParaTodos = 256,
        BotaoSimParaTodos = 512,
        BotaoAjuda = 1024,
    };

    /// `Create`: severity 1 (error), flags OK, plus Help when contexto > 0.
    explicit TErro(Msg codigo, const QString& args = QString(), qint32 contexto = 0);
    explicit TErro(quint16 codigo, const QString& args = QString(), qint32 contexto = 0);
    /// `CreateTipo`: the given severity and flags, plus Help when contexto > 0.
    TErro(Msg codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto);
    TErro(quint16 codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto);
    /// `CreateVerificacao`: as CreateTipo, with the owner key, the identifier
    /// and the field that locate the finding. The number form takes a message
    /// code carried as data (a validator's answer, a stored finding).
    TErro(Msg codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto,
          const QString& pertence, const QString& quemEh, Obj objeto);
    TErro(quint16 codigo, const QString& args, quint8 tipo, quint16 flags, qint32 contexto,
          const QString& pertence, const QString& quemEh, Obj objeto);

    /// Marks the constructor of a finding that carries its own text.
    struct TextoProprio {};
    /// A finding whose message is the given text as it stands (code 0, no
    /// table text, no formatting), with the locate data of CreateVerificacao.
    TErro(TextoProprio, const QString& texto, quint8 tipo, quint16 flags, const QString& pertence,
          const QString& quemEh, Obj objeto);

    ~TErro() override = default;
    TErro(const TErro&) = default;
    TErro& operator=(const TErro&) = default;
    TErro(TErro&&) noexcept = default;
    TErro& operator=(TErro&&) noexcept = default;

    /// The formatted message, UTF-8.
    const char* what() const noexcept override;

    quint16 Codigo() const { return m_codigo; }
    /// The code by name, the form compared with the names of the table.
    Msg Mensagem() const { return Msg(m_codigo); }
    const QString& Args() const { return m_args; }
    quint8 Tipo() const { return m_tipo; }
    quint16 Flags() const { return m_flags; }
    qint32 Contexto() const { return m_contexto; }
    const QString& Pertence() const { return m_pertence; }
    const QString& QuemEh() const { return m_quemEh; }
    Obj Objeto() const { return m_objeto; }

    /// The message text the exception was made with.
    const QString& Message() const { return m_message; }
    /// The raw table text of this error's code.
    QString GetTexto() const;
    /// FormataMensagem of this error's code and arguments; the text itself
    /// for a finding made with TextoProprio.
    QString GetMensagem() const;
    /// Shows this error through the gate; returns the gate's answer.
    RespostaCaixa Exibe() const;

    /// The raw table text; empty for a number outside the table.
    static QString TextoMensagem(Msg codigo);
    static QString TextoMensagem(quint16 codigo);
    /// The table text with each "%s" filled by the next ";"-separated
    /// argument, leftover arguments after ": ", and a final "." unless the
    /// text holds a "?".
    static QString FormataMensagem(Msg codigo, const QString& args);
    static QString FormataMensagem(int codigo, const QString& args);
    /// The same rule applied to a given text.
    static QString FormataTexto(const QString& texto, const QString& args);

    /// The one gate of every message box. Silent while the pending-issues
    /// window is open: it then answers No for a confirmation, so that a
    /// question nobody saw never reads as consent, and OK otherwise.
    static RespostaCaixa ExibeMensagem(const QString& msg, quint8 tipo, quint16 flags, qint32 contexto);
    /// The procedure the gate calls after every error box (one for the
    /// program; a new registration replaces the old, an empty one clears it).
    static void RegistraAposErro(std::function<void()> evento);

private:
    quint16 m_codigo = 0;
    QString m_args;
    quint8 m_tipo = 0;
    quint16 m_flags = 0;
    qint32 m_contexto = 0;
    QString m_pertence;
    QString m_quemEh;
    Obj m_objeto = Obj::Nenhum;
    QString m_message;
    QByteArray m_what;
    bool m_textoProprio = false;
};

// Descendants only tell the origin apart; none adds anything.
class EContribuinteInvalido : public TErro {
public:
    using TErro::TErro;
};
class ETipoDataEventoInvalida : public TErro {
public:
    using TErro::TErro;
};
class EFoneInvalido : public TErro {
public:
    using TErro::TErro;
};
class EEmailInvalido : public TErro {
public:
    using TErro::TErro;
};
class EMonetarioInvalido : public TErro {
public:
    using TErro::TErro;
};
class EMunicipioInvalido : public TErro {
public:
    using TErro::TErro;
};
class EZorvItemError : public TErro {
public:
    using TErro::TErro;
};
class EAnexoInvalido : public TErro {
public:
    using TErro::TErro;
};
class EZorvError : public TErro {
public:
    using TErro::TErro;
};
class EColecaoError : public TErro {
public:
    using TErro::TErro;
};
class EMesesInvalido : public TErro {
public:
    using TErro::TErro;
};
class EAnexoInvalidoFrame : public TErro {
public:
    using TErro::TErro;
};

} // namespace zorv
