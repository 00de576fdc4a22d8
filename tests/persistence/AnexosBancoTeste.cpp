/*
 * Gives the tests the paths of the built catalogue and template and makes writable copies of them.
 * A failed build is recorded as a test failure and answered with an empty path, which copia passes
 * on as its own empty answer.
 */
#include "AnexosBancoTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

#include "BancosConstruidos.h"

namespace zorv::test {

namespace {

// Both files come from the run-wide build of the persistence tests.
QString construida(const char* nome, QString BancosConstruidos::*arquivo) {
    try {
        return bancosConstruidos().*arquivo;
    } catch (const std::exception& e) {
        ADD_FAILURE() << nome << ": " << e.what();
    }
    return {};
}

} // namespace

QString AnexosBancoTeste::pastaSchema() {
    return QDir::cleanPath(QStringLiteral(ZORV_FIXTURES_DIR) + QStringLiteral("/../../schema"));
}

QString AnexosBancoTeste::catalogo() {
    return construida("Zorv.FDB", &BancosConstruidos::catalogo);
}

QString AnexosBancoTeste::modelo() {
    return construida("ZORV2013PD.FDB", &BancosConstruidos::modelo);
}

QString AnexosBancoTeste::copia(const QString& origem, const QString& pasta, const QString& nome) {
    const QString destino = QDir(pasta).filePath(nome);
    // QFile::copy refuses to overwrite, so an older file has to go first.
    QFile::remove(destino);
    if (origem.isEmpty() || !QFile::copy(origem, destino))
        return {};
    // The copy takes over the permissions of its source, which may be read-only.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

} // namespace zorv::test
