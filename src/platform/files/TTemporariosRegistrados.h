#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// Helper of the writers that put a temporary file in a folder the user chose
/// (a backup archive, a declaration file and its text copy, an envelope),
/// where no start would otherwise look: the path is recorded before the file
/// is created, in a small file of the data folder named after this process
/// ("Temporarios-<pid>-<start>.lst"), and released once the file took its
/// final name or was removed. A kill in between leaves the record, and the
/// next start (Limpa) removes what a process that is gone left behind.
class TTemporariosRegistrados {
public:
    /// Records `caminho` before it is created. With `comSufixo`, the names a
    /// library makes from it for its own temporary file ("<caminho>.XXXXXX",
    /// six letters or digits) are covered too. A record that cannot be
    /// written is only warned about: the work goes on.
    static void Registra(const QString& caminho, bool comSufixo = false);
    /// The file took its final name or is gone: no longer a leftover.
    static void Libera(const QString& caminho);
    /// The paths this process holds now.
    static QStringList Registrados();

    /// Removes the files recorded by processes that are gone, then their
    /// records. A path that a running process holds too stays; a link is not
    /// followed; a file renamed since is no longer under the recorded name.
    /// Entries whose folder is missing (a drive not mounted) wait for a later
    /// start. Returns the paths removed.
    static QStringList Limpa();

    /// Records on construction, releases on destruction.
    class Guarda {
    public:
        explicit Guarda(QString caminho, bool comSufixo = false);
        ~Guarda();
        Guarda(const Guarda&) = delete;
        Guarda& operator=(const Guarda&) = delete;

    private:
        QString m_caminho;
    };
};

} // namespace zorv
