#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "persistence/FalhaBanco.h"

namespace zorv {

/// What every backup checks of the database files before they go into an
/// archive: the look without the engine that the opening runs and, for a
/// file it finds suspect, the engine's validation in a child process. An
/// archive never holds a file that fails it, so a damaged file can never
/// take the place of the good copy an earlier archive keeps of it.
class TConferenciaCopia {
public:
    struct Recusa {
        QString arquivo;
        TFalhaBanco falha = TFalhaBanco::Danificado;
        /// What the look and the engine found, in Portuguese.
        QString motivo;
    };

    /// The first of `arquivos` that fails; none when every one passes (a
    /// missing or unreadable file is left to the archive, which says so).
    /// No attachment of this process may hold them.
    static std::optional<Recusa> PrimeiraRecusa(const QStringList& arquivos);

    /// What the user is told: `copia` ("A cópia de segurança automática")
    /// was not written, which file failed and why, that the archive
    /// `anterior` stays as it was (when there is one), and what to do.
    static QString Mensagem(const QString& copia, const Recusa& recusa, const QString& anterior);
};

} // namespace zorv
