#pragma once

// The fair yardstick of a store benchmark: the rows an operation left in a
// declaration file, read back untimed, then stored again the cheapest way the
// engine allows with the same physical steps the program takes — through the
// engine's own API, one prepared statement per table, fields straight into
// its message buffer.

#include <map>
#include <memory>
#include <string>

#include <QString>

namespace zorv::bench {

/// Rows per table of a declaration file (user tables only).
using TContagens = std::map<std::string, long long>;

class TCopiaJusta {
public:
    /// Reads every row of `banco` that the template `modelo` does not hold
    /// already (tables in the order their foreign keys need, rows in key
    /// order). Throws std::runtime_error on an engine failure.
    TCopiaJusta(const QString& banco, const QString& modelo);
    ~TCopiaJusta();
    TCopiaJusta(const TCopiaJusta&) = delete;
    TCopiaJusta& operator=(const TCopiaJusta&) = delete;

    /// Rows to store.
    long long Linhas() const;
    /// Tables with rows to store.
    int Tabelas() const;

    /// As a new declaration's import: copies the template to a working file,
    /// attaches with forced writes off, stores the rows committing every
    /// `periodo` rows, turns forced writes on, flushes, renames the working
    /// file to `destino`, flushes its folder and attaches once more. Answers
    /// the seconds taken.
    double GravaComoNova(const QString& destino, long long periodo) const;
    /// As the batch store: the rows stored in place into a copy of the
    /// template at `destino` (made untimed) kept with forced writes on,
    /// committing every `periodo` rows. Answers the seconds taken.
    double GravaNoLugar(const QString& destino, long long periodo) const;

    /// The row counts of a file's user tables.
    static TContagens Contagens(const QString& banco);

    struct Dados;

private:
    std::unique_ptr<Dados> m_d;
};

/// "" when `b` holds `a`'s rows plus the template's, table by table; else the
/// first difference.
std::string ComparaContagens(const TContagens& esperadas, const TContagens& obtidas);

} // namespace zorv::bench
