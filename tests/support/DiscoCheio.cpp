#include "support/DiscoCheio.h"

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>

namespace {

// -1: no limit. The program's code is linked into this executable and the
// libraries it loads take the executable's write first, so every write of
// the process comes here.
std::atomic<qint64> g_livreDiscoCheio{-1};
QByteArray g_pastaDiscoCheio;

} // namespace

extern "C" ssize_t write(int fd, const void* dados, size_t n) {
    using Real = ssize_t (*)(int, const void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
    const qint64 livre = g_livreDiscoCheio.load();
    if (livre < 0)
        return real(fd, dados, n);
    // By the open file's path: a temporary file may have no name yet.
    char alvo[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t t = ::readlink(link.constData(), alvo, sizeof alvo - 1);
    if (t <= 0 || !QByteArray(alvo, int(t)).startsWith(g_pastaDiscoCheio))
        return real(fd, dados, n);
    if (livre == 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t feitos = real(fd, dados, size_t(qMin<qint64>(qint64(n), livre)));
    if (feitos > 0)
        g_livreDiscoCheio -= feitos;
    return feitos;
}

namespace zorv::test {

DiscoCheio::DiscoCheio(const QString& pasta, qint64 livre) {
    g_pastaDiscoCheio = QFile::encodeName(pasta) + '/';
    g_livreDiscoCheio = livre;
}

DiscoCheio::~DiscoCheio() {
    g_livreDiscoCheio = -1;
}

} // namespace zorv::test
