#pragma once

#include <exception>
#include <functional>

#include <QString>

#include "persistence/FalhaBanco.h"
#include "persistence/TPortaArquivos.h"

namespace zorv {

class TColecaoZorv;
class TZorv;

/// Opening a declaration never ends the program: every database failure on
/// the way (a damaged, cut, read-only or unreadable file) is said in
/// Portuguese with what to do, the declaration's connection is closed and
/// the program goes on without it. The file passes the door of the data
/// folder (`TPortaArquivos::ConfereDeclaracao`) before anything attaches to
/// it, once: what it gives is what the collection attaches.
class TAberturaDeclaracao {
public:
    /// Loads the declaration whose number and year `zorv` holds from the
    /// catalogue and opens its file (`TColecaoZorv::Localiza`). False when
    /// the catalogue has no such row, or with the reason shown.
    static bool Carrega(TColecaoZorv& colecao, TZorv& zorv);
    /// The rest of the opening, on the file `Carrega` opened: a database
    /// failure in `trabalho` runs `desfaz` (what was shown of the declaration
    /// goes before its collections do), then is shown, and answers false.
    static bool Contem(TZorv& zorv, const std::function<void()>& trabalho,
                       const std::function<void()>& desfaz = {});

    /// The message for a failure to open the declaration: what happened and
    /// what to do, then the engine's words after "Causa:".
    static QString Mensagem(const TZorv& zorv, TFalhaBanco falha, const QString& causa);
    /// From a message of the data access or the engine's words.
    static QString Mensagem(const TZorv& zorv, const QString& falha);
    static QString Mensagem(const TZorv& zorv, const std::exception& falha);
};

} // namespace zorv
