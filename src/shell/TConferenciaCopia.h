#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "persistence/FalhaBanco.h"
#include "persistence/TIdentidadeBanco.h"

namespace zorv {

/// What every backup checks of the database files before they go into an
/// archive: the check the opening runs (`TPortaArquivos::ConfereArquivo`:
/// every page looked at, and a file no seal vouches for validated whole by
/// the engine in a child process) and what each file is (the catalogue,
/// the declaration its catalogue row names). An archive never holds a file
/// that fails it, so a damaged or foreign file can never take the place of
/// the good copy an earlier archive keeps of it.
class TConferenciaCopia {
public:
    struct Recusa {
        QString arquivo;
        TFalhaBanco falha = TFalhaBanco::Danificado;
        /// What the look and the engine found, in Portuguese.
        QString motivo;
        /// A whole file that is not what its place needs: what it is instead.
        QString desvio;
        /// What to do about it.
        QString oQueFazer;
    };
    /// A file of the archive and what it must be.
    using Arquivo = std::pair<QString, TEsperadoBanco>;

    /// The check of one file: why it is refused, or none; `identidade`
    /// gets what a file that passed is.
    static std::optional<Recusa> Confere(const QString& arquivo, const TEsperadoBanco& esperado,
                                         TIdentidadeBanco* identidade = nullptr);
    /// The first of `arquivos` that fails; none when every one passes (a
    /// missing or unreadable file is left to the archive, which says so).
    /// No attachment of this process may hold them.
    static std::optional<Recusa> PrimeiraRecusa(const std::vector<Arquivo>& arquivos);

    /// What the user is told: `copia` ("A cópia de segurança automática")
    /// was not written, which file failed and why, that the archive
    /// `anterior` stays as it was (when there is one) and its date, and what to do.
    static QString Mensagem(const QString& copia, const Recusa& recusa, const QString& anterior);
};

} // namespace zorv
