#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>

#include "persistence/TIdentidadeBanco.h"
#include "persistence/TPassosReparoFirebird.h"
#include "persistence/TPassosReparoProcesso.h"

namespace zorv {

class TColecaoZorv;

/// Mends and rebuilds one declaration database the engine's own way: a copy
/// is mended (errors it meets do not stop the run), saved by a backup that
/// reads past damaged pages, and restored into a new file. A restored file
/// that is not whole (the restore stopped on damaged metadata, a foreign key
/// lost its parent rows, an index stayed inactive, the file stayed in
/// maintenance mode) gives its rows to a fresh copy of the template, which
/// refuses the rows whose parent was lost: they count as lost. Then every
/// link is followed: a lost names row is made again with the number, so
/// whatever names it stays with its amounts; only rows whose parent cannot
/// be made again go, counted. All the work
/// is done on copies in the staging folder; the declaration's file is
/// replaced, in one rename, only by a rebuilt file that is whole and opens,
/// and stays as it was on any failure or stop. What the damaged file held is
/// counted before anything mends it (rows, the keys of its unique indexes,
/// and the engine's validation of its pages), so the user is never told of
/// fewer lost rows than were lost. Only a declaration is repaired into the
/// declaration it was: a file that its own rows tell is another kind of
/// database or another declarant's is refused untouched, and so is a
/// rebuilt file that does not hold that declaration's header or lost a
/// table the damaged file had.
class TReparoBanco {
public:
    using Log = std::function<void(const QString& linha)>;
    /// `parar` answers true once the user confirmed the stop; it is asked
    /// between output lines, after events were pumped.
    TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar);

    /// Before a repair may replace a file: the open declaration's connection
    /// is closed by the service of the catalogue `catalogo`.
    static void SoltaDeclaracaoAberta(TColecaoZorv& catalogo);

    /// `arquivo`: the ARQUIVO of the catalogue row; `esperado`, the
    /// declarant the row names (by default the one the file's name gives).
    /// True when the file was replaced.
    bool Executa(const QString& arquivo, const std::optional<TEsperadoBanco>& esperado = {});
    QString Causa() const { return m_causa; }
    /// After a replacement: one line per table that lost rows (or whose rows
    /// could not be counted before); empty when nothing was lost.
    QStringList Perdas() const { return m_perdas; }
    /// The same, as counts (a names row made again counts as lost).
    const std::vector<PerdaTabela>& PerdasPorTabela() const { return m_perdasPorTabela; }
    /// Names rows made again with the number and an empty name.
    qint64 NomesRefeitos() const { return m_nomesRefeitos; }
    /// The text for the user after a replacement that lost rows.
    QString TextoPerdas() const;

private:
    // One run's staging files, step wrappers and what passes between its phases.
    class Execucao;

    IPassosReparo& m_passos;
    Log m_log;
    std::function<bool()> m_parar;
    QString m_causa;
    QStringList m_perdas;
    std::vector<PerdaTabela> m_perdasPorTabela;
    qint64 m_nomesRefeitos = 0;
};

} // namespace zorv
