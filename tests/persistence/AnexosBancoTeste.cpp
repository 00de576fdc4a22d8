#include "AnexosBancoTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "persistence/ConstrutorBancos.h"
#include "platform/fb/FbError.h"

namespace zorv::test {

namespace {

QTemporaryDir& pastaConstruida() {
    static QTemporaryDir dir;
    return dir;
}

QString construida(const QString& nome, const std::function<void(const QString&)>& constroi) {
    const QString destino = QDir(pastaConstruida().path()).filePath(nome);
    if (QFileInfo::exists(destino))
        return destino;
    try {
        constroi(destino);
    } catch (const fb::FbError& e) {
        ADD_FAILURE() << nome.toStdString() << ": " << e.what();
        return {};
    }
    return destino;
}

} // namespace

QString AnexosBancoTeste::pastaSchema() {
    return QDir::cleanPath(QStringLiteral(ZORV_FIXTURES_DIR) + QStringLiteral("/../../schema"));
}

QString AnexosBancoTeste::catalogo() {
    return construida(ConstrutorBancos::NomeCatalogo, &ConstrutorBancos::constroiCatalogo);
}

QString AnexosBancoTeste::modelo() {
    return construida(ConstrutorBancos::NomeModelo, &ConstrutorBancos::constroiModelo);
}

QString AnexosBancoTeste::copia(const QString& origem, const QString& pasta, const QString& nome) {
    const QString destino = QDir(pasta).filePath(nome);
    QFile::remove(destino);
    if (origem.isEmpty() || !QFile::copy(origem, destino))
        return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

} // namespace zorv::test
