#include "platform/fb/FbEnvironment.h"
#include "platform/fb/FbMaster.h"
#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zorv::fb {

namespace {

// Checked on the entry itself (lstat): a link is never followed.
bool privada(const QByteArray& caminho) {
    struct stat st {};
    return ::lstat(caminho.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 07777) == 0700;
}

// A fresh folder made because the usual name was taken: this run's alone,
// removed once the engine is down so runs do not pile them up. Process-wide,
// as the engine it serves.
QString& pastaPropria() {
    static QString pasta;
    return pasta;
}

// Why `preparaTravas` could not make a private folder, for `confereTravas`.
SituacaoTravas& falhaPreparo() {
    static SituacaoTravas falha;
    return falha;
}

// The engine plugin is pinned in memory before the provider shuts down: the
// shutdown unloads it while one of its threads (a finished service's, as a
// rule) may still be ending, and that thread then runs on unmapped code. The
// engine's own shutdown still closes every database; only the unload goes.
// Only named here: dlopen inside the iteration would take the loader's locks
// in the order opposite to an engine thread's dlclose, and both would wait.
int listaPlugins(dl_phdr_info* info, size_t, void* dados) {
    const char* nome = info->dlpi_name;
    if (nome != nullptr && std::strstr(nome, "/plugins/") != nullptr)
        static_cast<std::vector<std::string>*>(dados)->emplace_back(nome);
    return 0;
}

void fixaMotor() {
    std::vector<std::string> plugins;
    ::dl_iterate_phdr(listaPlugins, &plugins);
    for (const std::string& nome : plugins)
        // The handle is kept on purpose (the count it holds is the point).
        (void)::dlopen(nome.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

QString pastaTravaPrivada(const QString& pasta, QString* motivo) {
    const QByteArray caminho = QFile::encodeName(pasta);
    // mkdir never follows a link and fails on anything already there.
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST) {
        if (motivo)
            *motivo = QStringLiteral("%1: %2").arg(pasta, QString::fromLocal8Bit(std::strerror(errno)));
    } else if (privada(caminho)) {
        return pasta;
    }
    // Someone else's folder, a link or a loose mode: never used, never changed.
    QByteArray modelo = caminho + "-XXXXXX";
    if (::mkdtemp(modelo.data()) == nullptr) {
        if (motivo)
            *motivo = QStringLiteral("%1: %2").arg(QFile::decodeName(modelo),
                                                   QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    return QFile::decodeName(modelo);
}

bool preparaTravas() {
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return true;
    // One folder per user: the engine's default lock folder may belong to someone else.
    const QString desejada =
        QDir(QDir::tempPath()).filePath(QStringLiteral("zorv2013-firebird-%1").arg(::geteuid()));
    QString motivo;
    const QString pasta = pastaTravaPrivada(desejada, &motivo);
    if (pasta.isEmpty()) {
        // The temp folder in the way is what the user can mend.
        const QString temporaria = problemaPastaTravas(QDir::tempPath());
        falhaPreparo() = {desejada, temporaria.isEmpty() ? motivo : temporaria};
        return false;
    }
    // The engine reads the variable once: the first folder is the one in use.
    if (pasta != desejada && pastaPropria().isEmpty())
        pastaPropria() = pasta;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
    return true;
}

void prepareEnvironment() {
    if (preparaTravas())
        return;
    std::fprintf(stderr, "Não foi possível criar a pasta de travas do banco de dados (%s).\n",
                 falhaPreparo().problema.toLocal8Bit().constData());
    std::exit(EXIT_FAILURE);
}

QString pastaTravas() {
    return folders::withoutTrailingSeparator(QFile::decodeName(qgetenv("FIREBIRD_LOCK")));
}

QString problemaPastaTravas(const QString& pasta) {
    QString causa;
    if (!folders::makeFolder(pasta, &causa))
        return causa;
    // The engine makes its lock files there: proven by making one, as the
    // rights alone do not tell (the superuser, a disk mounted read-only).
    QByteArray modelo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral(".zorv2013-teste-XXXXXX")));
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0)
        return QStringLiteral("não é possível criar arquivos na pasta %1: %2")
            .arg(QDir::toNativeSeparators(pasta), QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    ::unlink(modelo.constData());
    return {};
}

SituacaoTravas confereTravas() {
    const QString pasta = pastaTravas();
    if (pasta.isEmpty()) {
        const SituacaoTravas& falha = falhaPreparo();
        return {falha.pasta, falha.problema.isEmpty()
                                 ? QStringLiteral("a variável FIREBIRD_LOCK não foi definida")
                                 : falha.problema};
    }
    return {pasta, problemaPastaTravas(pasta)};
}

void shutdown() {
    fixaMotor();
    try {
        detail::Status status;
        detail::provider()->shutdown(&status, 0, fb_shutrsn_app_stopped);
    } catch (...) {
        // Ending the process anyway; nothing useful to do with a failure here.
    }
    if (!pastaPropria().isEmpty()) {
        QDir(pastaPropria()).removeRecursively();
        pastaPropria().clear();
    }
}

void terminaProcesso(int codigo) {
    std::fflush(nullptr);
    std::_Exit(codigo);
}

} // namespace zorv::fb
