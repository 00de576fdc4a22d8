#pragma once

// A sound Firebird database that is no file of this program.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/files/Folders.h"
#include "support/ArquivosDeTeste.h"
#include "support/BancosIsolados.h"
#include "support/ConexoesDeTeste.h"

namespace zorv::test {

/// The bytes of another program's database (a table of clients with a row).
inline QByteArray bancoDeOutroPrograma() {
    const QString caminho = QDir(folders::tempFolder()).filePath(QStringLiteral("outro.fdb"));
    QDir().mkpath(folders::tempFolder());
    QFile::remove(caminho);
    {
        fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(caminho);
        const fb::Credentials& credenciais = fb::databaseCredentials();
        c.setCredentials(credenciais.userName, credenciais.password);
        c.create();
        c.disconnect();
    }
    executaComandos(caminho, {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME VARCHAR(40))")});
    executaComandos(caminho, {QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'ANA')")});
    const QByteArray bytes = bytesDe(caminho);
    QFile::remove(caminho);
    return bytes;
}

} // namespace zorv::test
