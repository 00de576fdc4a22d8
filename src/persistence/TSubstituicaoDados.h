#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// How the data folder's databases are replaced so that a crash at any
/// instant is undone or finished at the next start.
///
/// A whole-data restore moves every current database into a folder
/// "ANTERIOR-XXXXXX" of the data folder, marks it once all are there, moves
/// the new files in, and marks it again once the new catalogue opened. The
/// marks, written to disk, tell the next start which half was reached:
/// without the last one the old files come back; with it the folder goes.
class TSubstituicaoDados {
public:
    static QString PrefixoAnterior(); // "ANTERIOR-"
    /// A database file of the data folder (catalogue or declaration, never the template).
    static bool NomeBanco(const QString& nome);
    /// All the current databases are in `anterior`; false with the cause.
    static bool MarcaSaida(const QString& anterior, QString& causa);
    /// The new databases are in place and the catalogue opened.
    static bool MarcaConcluida(const QString& anterior, QString& causa);

    /// At start-up, before the catalogue is opened or built: finishes or
    /// undoes every replacement a crash cut short in the data folder `pasta`
    /// (the "ANTERIOR-*" folders, a repaired file's "<file>.old"), removes the
    /// staged databases of a restore or repair in its "TEMP" folder and the
    /// archive library's temporary files in the backup folders `copias`.
    /// Returns what it did, one line each, for the log.
    static QStringList Recupera(const QString& pasta, const QStringList& copias = {});
};

} // namespace zorv
