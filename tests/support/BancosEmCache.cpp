#include "support/BancosEmCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <stdexcept>

#include <unistd.h>

#include "persistence/ConstrutorBancos.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/files/Folders.h"

namespace zorv::test {

namespace {

QString chaveDosScripts() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Entries made before the cached files lost their forced writes and most
    // of their page cache are not reused.
    hash.addData("sem escritas forcadas, cache de paginas pequeno");
    for (const QString& script :
         ConstrutorBancos::scriptsCatalogo() + QStringList{u"|"_qs} + ConstrutorBancos::scriptsModelo()) {
        QFile f(script);
        hash.addData(script.toUtf8());
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

QString pastaDoCacheDeBancos() {
    const QString env = qEnvironmentVariable("ZORV_TEST_DB_CACHE");
    if (!env.isEmpty())
        return env;
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zorv2013-test-dbcache-%1").arg(getuid()));
}

namespace {

// Pages of cache per database in the tests (the engine's minimum is 50).
constexpr int PaginasDeCache = 128;

void preparaParaTestes(const QString& caminho) {
    fb::Connection banco = ::zorv::test::ConexoesDeTeste::Propria();
    banco.setDatabaseName(caminho);
    banco.setForcedWrites(false);
    banco.setPageBuffers(PaginasDeCache);
    banco.connect();
    banco.disconnect();
}

} // namespace

const BancosEmCache& bancosEmCache() {
    static const BancosEmCache bancos = [] {
        const QString raiz = pastaDoCacheDeBancos();
        QDir().mkpath(raiz);
        const QString chave = chaveDosScripts();
        QDir pasta(QDir(raiz).filePath(chave));
        BancosEmCache b{pasta.filePath(ConstrutorBancos::NomeCatalogo),
                        pasta.filePath(ConstrutorBancos::NomeModelo)};
        const QString pronto = pasta.filePath(QStringLiteral("pronto"));
        if (QFile::exists(pronto))
            return b;
        // Parallel test processes: one builds, the others wait for it.
        QLockFile trava(QDir(raiz).filePath(chave + QStringLiteral(".lock")));
        trava.setStaleLockTime(0);
        if (!trava.lock())
            throw std::runtime_error("cannot lock the test database cache");
        if (!QFile::exists(pronto)) {
            pasta.removeRecursively();
            QDir().mkpath(pasta.path());
            ConstrutorBancos::constroiCatalogo(b.catalogo);
            ConstrutorBancos::constroiModelo(b.modelo);
            // Tests that do not test durability need no synchronous writes,
            // and their small files no large page cache (the engine maps and
            // unmaps it at every first attachment): every copy inherits both.
            preparaParaTestes(b.catalogo);
            preparaParaTestes(b.modelo);
            QFile marca(pronto);
            if (!marca.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot mark the test database cache");
        }
        return b;
    }();
    return bancos;
}

void defineEscritasForcadas(const QString& caminho, bool ligadas) {
    fb::Connection banco = ::zorv::test::ConexoesDeTeste::Propria();
    banco.setDatabaseName(caminho);
    banco.setForcedWrites(ligadas);
    banco.connect();
    banco.disconnect();
}

void copiaBancosFaltantes(const QString& pasta) {
    const BancosEmCache& b = bancosEmCache();
    for (const auto& [origem, nome] : {std::pair{b.catalogo, ConstrutorBancos::NomeCatalogo},
                                       std::pair{b.modelo, ConstrutorBancos::NomeModelo}}) {
        if (!folders::findCaseInsensitive(pasta, nome).isEmpty())
            continue;
        const QString destino = QDir(pasta).filePath(nome);
        if (!QFile::copy(origem, destino))
            throw std::runtime_error("copy of a cached database failed");
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace zorv::test
