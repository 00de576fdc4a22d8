#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "persistence/FalhaBanco.h"
#include "persistence/TIdentidadeBanco.h"

namespace zorv {

namespace test {
struct ConexoesDeTeste;
} // namespace test

class TExameArquivoBanco;

/// A database file of the data folder that passed the whole check of
/// `TPortaArquivos` as what its place needs. The functions that attach such
/// a file for writing take one, and only the check makes one: a command that
/// would attach a file without it does not compile.
class TArquivoConferido {
public:
    const QString& Caminho() const { return m_caminho; }
    const TIdentidadeBanco& Identidade() const { return m_identidade; }

private:
    friend class TPortaArquivos;
    // The tests' fixture files.
    friend struct test::ConexoesDeTeste;
    TArquivoConferido(QString caminho, TIdentidadeBanco identidade)
        : m_caminho(std::move(caminho)), m_identidade(std::move(identidade)) {}

    QString m_caminho;
    TIdentidadeBanco m_identidade;
};

/// What the engine in a child process said of a copy of a file: whether
/// its whole validation passed, and what the file is by its own rows.
struct TParecerArquivo {
    bool integro = false;
    TFalhaBanco falha = TFalhaBanco::Danificado;
    /// The engine's words (an error), or what its validation found.
    QString causa;
    /// What the file is (read once the validation passed).
    TIdentidadeBanco identidade;
};

/// What the check of a file before anything writes to it decided.
struct TVereditoArquivo {
    bool aceito = false;
    /// Why it was refused: damage the engine found, or a file that is not
    /// what its place needs (`desvio` then says what it is instead).
    TFalhaBanco falha = TFalhaBanco::Outra;
    QString causa;
    QString desvio;
    /// What the file is (of an accepted file, and of one refused by `desvio`).
    TIdentidadeBanco identidade;
    /// The engine looked at a copy in a child process (no seal held).
    bool pelaConferencia = false;
    /// The file, for the attaching functions: only when accepted.
    std::optional<TArquivoConferido> arquivo;
};

/// The one door to the database files of the data folder. Attaching already
/// writes to a file, and the engine may crash, not just fail, on a damaged
/// page; so nothing attaches to a file for writing before it is known whole
/// and to be what its place needs: every page is looked at without the
/// engine (`TExameArquivoBanco`), and a file whose bytes are not those this
/// program last vouched for (`TSelosBanco`) is validated whole, system
/// tables included, by the engine on a copy in a child process, which also
/// reads what the file is (`TIdentidadeBanco`). A file that passed comes out
/// as a `TArquivoConferido`; one that did not, with why and what to do.
class TPortaArquivos {
public:
    using Conferencia = std::function<TParecerArquivo(const QString& caminho)>;

    /// The check of a file no seal vouches for: the engine's whole
    /// validation of a copy and the reading of what it is, in a child
    /// process. Tests put their own; an empty one restores it. This process
    /// must hold no attachment to it.
    static Conferencia SetConferencia(Conferencia conferencia);
    static TParecerArquivo Confere(const QString& caminho);
    static TParecerArquivo ConfereEmProcessoFilho(const QString& caminho);

    /// Whether the file `exame` looked at may be attached for writing where
    /// `esperado` says: its seal matches and says it is that file, or else
    /// the check in a child process passes it (and seals it). A file the
    /// look found unreadable or read-only is the caller's to tell.
    static TVereditoArquivo ConfereArquivo(const QString& caminho, const TExameArquivoBanco& exame,
                                           const TEsperadoBanco& esperado);
    /// The same, looking at the file first; an absent file is refused as
    /// not found, an unreadable one as such.
    static TVereditoArquivo ConfereArquivo(const QString& caminho, const TEsperadoBanco& esperado);
    /// What the user does about a file that is not what its place needs.
    static QString OQueFazerDesvio(const TVereditoArquivo& veredito);

    /// A refused declaration file as every command says it: the declaration
    /// (its number formatted, its year), what happened, what to do, and that
    /// the file was not changed.
    struct Recusa {
        TFalhaBanco falha = TFalhaBanco::Outra;
        QString mensagem;
    };
    /// The whole check of the declaration file at `caminho` (the data
    /// folder's, named as its catalogue row names it), read-only and
    /// unreadable files refused as well; the refusal's message when it fails.
    static TVereditoArquivo ConfereDeclaracao(const QString& caminho, Recusa& recusa);
    /// The message of a failure to open the declaration of `niFormatado`,
    /// `ano`: what happened, what to do, then the engine's words after "Causa:".
    static QString MensagemAbertura(const QString& niFormatado, const QString& ano, TFalhaBanco falha,
                                    const QString& causa);

private:
    friend class TColecao;
    /// A declaration file the program itself just made from the template
    /// and checked (`TServicoBancos::CriaArquivoDoModelo`), or renamed once
    /// the door had passed it: passed as the door would pass it.
    static TArquivoConferido FeitoPeloPrograma(const QString& caminho) {
        return TArquivoConferido(caminho, TIdentidadeBanco{});
    }
};

} // namespace zorv
