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
/// The new catalogue goes in last, after a mark of its own: found whole in
/// its place with that mark, the replacement is finished too (cut between
/// its last rename and the last mark); undoing it removes that mark first.
class TSubstituicaoDados {
public:
    static QString PrefixoAnterior(); // "ANTERIOR-"
    /// A database file of the data folder (catalogue or declaration, never the template).
    static bool NomeBanco(const QString& nome);
    /// All the current databases are in `anterior`; false with the cause.
    static bool MarcaSaida(const QString& anterior, QString& causa);
    /// The new databases are in place and the catalogue opened.
    static bool MarcaConcluida(const QString& anterior, QString& causa);
    /// Every new declaration is in place; the new catalogue goes in next.
    static bool MarcaEntradaCatalogo(const QString& anterior, QString& causa);
    /// Undoing: the catalogue in the data folder is no longer the new one.
    static void DesmarcaEntradaCatalogo(const QString& anterior);

    /// At start-up, before the catalogue is opened or built: finishes or
    /// undoes every replacement a crash cut short in the data folder `pasta`
    /// (the "ANTERIOR-*" folders, a repaired file's "<file>.old"), removes the
    /// staged databases of a restore or repair in its "TEMP" folder and the
    /// archive library's temporary files in the backup folders `copias`.
    /// Returns what it did, one line each, for the log.
    static QStringList Recupera(const QString& pasta, const QStringList& copias = {});

private:
    /// The catalogue is in the data folder `pasta` and its pages look sound.
    static bool CatalogoNovoInteiro(const QString& pasta);
};

} // namespace zorv
