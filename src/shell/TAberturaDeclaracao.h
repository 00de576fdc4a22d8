#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "persistence/FalhaBanco.h"
#include "persistence/TIdentidadeBanco.h"

namespace zorv {

class TColecaoZorv;
class TExameArquivoBanco;
class TZorv;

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
};

/// Opening a declaration never ends the program: every database failure on
/// the way (a damaged, cut, read-only or unreadable file) is said in
/// Portuguese with what to do, the declaration's connection is closed and
/// the program goes on without it. Attaching already writes to a file, and
/// the engine may crash, not just fail, on a damaged page; so nothing of
/// this process attaches to a file before it is known whole and to be the
/// declaration the catalogue names (`ConfereArquivo`): every page is looked
/// at without the engine (`TExameArquivoBanco`), and a file whose bytes are
/// not those this program last vouched for (`TSelosBanco`) is validated
/// whole, system tables included, by the engine on a copy in a child
/// process, which also reads what the file is.
class TAberturaDeclaracao {
public:
    using Conferencia = std::function<TParecerArquivo(const QString& caminho)>;

    /// Loads the declaration whose number and year `zorv` holds from the
    /// catalogue and opens its file (`TColecaoZorv::Localiza`). False when
    /// the catalogue has no such row, or with the reason shown.
    static bool Carrega(TColecaoZorv& colecao, TZorv& zorv);
    /// The rest of the opening, on the file `Carrega` opened: a database
    /// failure in `trabalho` runs `desfaz` (what was shown of the declaration
    /// goes before its collections do), then is shown, and answers false.
    static bool Contem(TZorv& zorv, const std::function<void()>& trabalho,
                       const std::function<void()>& desfaz = {});

    /// The check of a file no seal vouches for (the catalogue's too, at the
    /// start; the backups' and the restore's files): the engine's whole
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

    /// The message for a failure to open the declaration: what happened and
    /// what to do, then the engine's words after "Causa:".
    static QString Mensagem(const TZorv& zorv, TFalhaBanco falha, const QString& causa);
    /// From a message of the data access or the engine's words.
    static QString Mensagem(const TZorv& zorv, const QString& falha);
    static QString Mensagem(const TZorv& zorv, const std::exception& falha);
};

} // namespace zorv
