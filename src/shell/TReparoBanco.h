#pragma once

#include <functional>

#include <QString>

#include "persistence/TPassosReparoFirebird.h"

namespace zorv {

/// Mends and rebuilds one declaration database. All the work is done on
/// copies in the staging folder; the declaration's file is replaced only by a
/// rebuilt copy that opens, and stays as it was on any failure or stop.
class TReparoBanco {
public:
    using Log = std::function<void(const QString& linha)>;
    /// `parar` answers true once the user confirmed the stop; it is asked
    /// between output lines, after events were pumped.
    TReparoBanco(IPassosReparo& passos, Log log, std::function<bool()> parar);

    /// `arquivo`: the ARQUIVO of the catalogue row. True when the file was replaced.
    bool Executa(const QString& arquivo);
    QString Causa() const { return m_causa; }

private:
    IPassosReparo& m_passos;
    Log m_log;
    std::function<bool()> m_parar;
    QString m_causa;
};

} // namespace zorv
