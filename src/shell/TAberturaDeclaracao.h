#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "persistence/FalhaBanco.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// What the engine in a child process said of a file the look without the
/// engine found suspect.
struct TParecerArquivo {
    bool integro = false;
    TFalhaBanco falha = TFalhaBanco::Danificado;
    /// The engine's words (an error), or what its validation found.
    QString causa;
};

/// Opening a declaration never ends the program: every database failure on
/// the way (a damaged, cut, read-only or unreadable file) is said in
/// Portuguese with what to do, the declaration's connection is closed and
/// the program goes on without it. The engine may crash, not just fail, on
/// a damaged page; so the file is first looked at without the engine
/// (`TExameArquivoBanco`), and one found suspect is opened by the engine in
/// a child process (its validation, as the repair runs it) before this
/// process attaches to it.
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

    /// The check of a suspect file (the catalogue's too, at the start): the
    /// engine's validation in a child process. Tests put their own; an
    /// empty one restores it. This process must hold no attachment to it.
    static Conferencia SetConferencia(Conferencia conferencia);
    static TParecerArquivo Confere(const QString& caminho);
    static TParecerArquivo ConfereEmProcessoFilho(const QString& caminho);

    /// The message for a failure to open the declaration: what happened and
    /// what to do, then the engine's words after "Causa:".
    static QString Mensagem(const TZorv& zorv, TFalhaBanco falha, const QString& causa);
    /// From a message of the data access or the engine's words.
    static QString Mensagem(const TZorv& zorv, const QString& falha);
    static QString Mensagem(const TZorv& zorv, const std::exception& falha);
};

} // namespace zorv
