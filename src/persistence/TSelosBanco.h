#pragma once

#include <optional>

#include <QString>

#include "persistence/TIdentidadeBanco.h"

namespace zorv {

class TExameArquivoBanco;

/// What the program vouches for: the database files of the data folder
/// whose bytes it last saw whole, each by its path with its size, the digest of its bytes and
/// what the file is (`TIdentidadeBanco`), kept in one small file of the
/// program folder ("Conferidos.json"). A file gets its seal once the engine's
/// whole validation passed it, or when this program detached from it after
/// a session without a failure; a seal whose bytes no longer match counts
/// for nothing (another program, the disk, a file copied over it), and the
/// file is then checked again. Losing the record only costs a later check.
class TSelosBanco {
public:
    static QString NomeArquivo(); // "Conferidos.json"

    /// What the file is, when its size and digest are those last sealed.
    static std::optional<TIdentidadeBanco> Identidade(const QString& caminho, qint64 tamanho, quint64 resumo);
    /// Records the seal of a file of the data folder; false for another
    /// file, or when the record could not be written.
    static bool Sela(const QString& caminho, qint64 tamanho, quint64 resumo, const TIdentidadeBanco& id);
    /// Looks at the whole file (`TExameArquivoBanco`) and seals what it is
    /// now, when the look finds nothing wrong; else forgets its seal.
    static bool SelaComoEsta(const QString& caminho, const TIdentidadeBanco& id);
    static void Esquece(const QString& caminho);
};

} // namespace zorv
