#pragma once

#include <functional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include "persistence/TPassosReparoFirebird.h"

namespace zorv {

/// A step that did not end as the engine's own failure (its process died):
/// even the mend and the validation, whose errors the run goes past, end the
/// repair with it.
struct FalhaGraveReparo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Mends and rebuilds one declaration database the engine's own way: a copy
/// is mended (errors it meets do not stop the run), saved by a backup that
/// reads past damaged pages, and restored into a new file. All the work is
/// done on copies in the staging folder; the declaration's file is replaced,
/// in one rename, only by a rebuilt copy that opens, and stays as it was on
/// any failure or stop. The rows of each table are counted before and after,
/// so the user is told what the damage cost.
class TReparoBanco {
public:
    using Log = std::function<void(const QString& linha)>;
    /// `parar` answers true once the user confirmed the stop; it is asked
    /// between output lines, after events were pumped.
    TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar);

    /// `arquivo`: the ARQUIVO of the catalogue row. True when the file was replaced.
    bool Executa(const QString& arquivo);
    QString Causa() const { return m_causa; }
    /// After a replacement: one line per table that lost rows (or whose rows
    /// could not be counted before); empty when nothing was lost.
    QStringList Perdas() const { return m_perdas; }
    /// The text for the user after a replacement that lost rows.
    QString TextoPerdas() const;

private:
    IPassosReparo& m_passos;
    Log m_log;
    std::function<bool()> m_parar;
    QString m_causa;
    QStringList m_perdas;
};

} // namespace zorv
