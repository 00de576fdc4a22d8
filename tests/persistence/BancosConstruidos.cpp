#include "BancosConstruidos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "persistence/ConstrutorBancos.h"
#include "platform/files/Folders.h"

namespace zorv::test {

const BancosConstruidos& bancosConstruidos() {
    static QTemporaryDir pasta;
    // Building is slow (one synchronous commit per DDL statement): the files
    // of the data folder are built at most once per run and copied here, out
    // of reach of tests that delete them.
    static const BancosConstruidos bancos = [] {
        ConstrutorBancos().constroiFaltantes();
        const QString dados = folders::dataFolder();
        BancosConstruidos b{QDir(pasta.path()).filePath(ConstrutorBancos::NomeCatalogo),
                            QDir(pasta.path()).filePath(ConstrutorBancos::NomeModelo)};
        if (!QFile::copy(folders::findCaseInsensitive(dados, ConstrutorBancos::NomeCatalogo), b.catalogo) ||
            !QFile::copy(folders::findCaseInsensitive(dados, ConstrutorBancos::NomeModelo), b.modelo))
            throw std::runtime_error("copy of the built databases failed");
        return b;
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
