#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace zorv::regular {

// Files the user names for reading (an import, a statement file) are read
// only when they are regular files on disk. A named pipe, a device or a
// folder under the name is refused at once: opening a pipe would wait for a
// writer that never comes, and a device never ends.

enum class Tipo { Inexistente, Regular, Pasta, Pipe, Dispositivo, Outro };

/// What the name is (a link is followed); Inexistente when nothing is there.
Tipo TipoDe(const QString& caminho);

/// Whether a name of this kind is refused without asking to try again.
inline bool Recusado(Tipo tipo) {
    return tipo != Tipo::Inexistente && tipo != Tipo::Regular;
}

/// Opens a regular file for reading without ever waiting (the descriptor is
/// put back in blocking mode once it is known to be a regular file) and hands
/// the descriptor to `arquivo`, which closes it. False otherwise: `tipo` says
/// what the name is (a non-regular one is never left open) and errno why an
/// open failed.
bool AbreLeitura(QFile& arquivo, const QString& caminho, Tipo& tipo,
                 QIODevice::OpenMode modo = QIODevice::ReadOnly);

/// Why the name is refused and what to do, for the user; empty for a regular
/// or missing file.
QString Recusa(const QString& nome, Tipo tipo);

} // namespace zorv::regular
