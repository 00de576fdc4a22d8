#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace zorv {

/// What the backup and restore need of the archive module; tests put a fake
/// in its place to stop or fail it at a chosen point.
class ICompactador {
public:
    /// The percentage done, 0 to 100.
    using Progresso = std::function<void(int)>;

    virtual ~ICompactador() = default;
    /// Writes `arquivos` (full paths) into the archive `destino`: 1 done,
    /// 0 failed (cause in Causa()), 2 stopped by Cancela().
    virtual int Comprime(const QStringList& arquivos, const QString& destino, const Progresso& progresso) = 0;
    /// Asks the running work to stop; nothing happens when none runs.
    virtual void Cancela() = 0;
    /// Writes every member of `arquivo` into the emptied folder `pasta`:
    /// 1 done, anything else failed or refused (cause in Causa()).
    virtual int Expande(const QString& arquivo, const QString& pasta, const Progresso& progresso) = 0;
    /// The cause of the last failure, as text for the windows.
    virtual QString Causa() const = 0;
};

/// The archive module of the program.
ICompactador& CompactadorPadrao();

} // namespace zorv
