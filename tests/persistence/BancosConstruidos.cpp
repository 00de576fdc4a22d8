#include "BancosConstruidos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "persistence/ConstrutorBancos.h"
#include "support/BancosEmCache.h"
#include "platform/files/Folders.h"

namespace zorv::test {

const BancosConstruidos& bancosConstruidos() {
    static QTemporaryDir pasta;
    // Copies of the run-wide cache, in the data folder and here, out of reach
    // of tests that delete the data folder's files.
    static const BancosConstruidos bancos = [] {
        copiaBancosFaltantes(folders::dataFolder());
        copiaBancosFaltantes(pasta.path());
        return BancosConstruidos{QDir(pasta.path()).filePath(ConstrutorBancos::NomeCatalogo),
                                 QDir(pasta.path()).filePath(ConstrutorBancos::NomeModelo)};
    }();
    return bancos;
}

void copiaModelo(const QString& destino) {
    QFile::remove(destino);
    if (!QFile::copy(bancosConstruidos().modelo, destino))
        throw std::runtime_error("template copy failed");
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace zorv::test
