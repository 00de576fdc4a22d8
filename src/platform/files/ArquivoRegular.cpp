/*
 * Tells what kind of entry a name refers to, opens it for reading only when it is a regular file,
 * and words the refusal shown to the user. The opener classifies the descriptor it already holds,
 * not the name, so the entry checked is the entry read. The lookup by name serves there only to
 * explain an open that failed.
 */
#include "platform/files/ArquivoRegular.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace zorv::regular {

namespace {

Tipo tipoDoModo(mode_t modo) {
    if (S_ISREG(modo))
        return Tipo::Regular;
    if (S_ISDIR(modo))
        return Tipo::Pasta;
    if (S_ISFIFO(modo))
        return Tipo::Pipe;
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return Tipo::Dispositivo;
    return Tipo::Outro;
}

} // namespace

Tipo TipoDe(const QString& caminho) {
    struct stat st {};
    // Any failure of stat, not just a missing entry, comes out as Inexistente.
    if (caminho.isEmpty() || ::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return Tipo::Inexistente;
    return tipoDoModo(st.st_mode);
}

bool AbreLeitura(QFile& arquivo, const QString& caminho, Tipo& tipo, QIODevice::OpenMode modo) {
    // setFileName and open below need a closed QFile.
    if (arquivo.isOpen())
        arquivo.close();
    // O_NONBLOCK: a pipe's open would otherwise wait for a writer; a socket
    // fails to open and is told apart by its type below.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // TipoDe makes system calls that may change errno, and the caller needs the cause of the
        // failed open.
        const int erro = errno;
        tipo = TipoDe(caminho);
        errno = erro;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int erro = errno;
        ::close(fd);
        tipo = Tipo::Inexistente;
        errno = erro;
        return false;
    }
    tipo = tipoDoModo(st.st_mode);
    if (tipo != Tipo::Regular) {
        ::close(fd);
        // The open itself succeeded, so errno holds no cause until one is set here.
        errno = EINVAL;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    arquivo.setFileName(caminho);
    // `arquivo` owns the descriptor only once this succeeds; on failure it must still be closed
    // here.
    if (!arquivo.open(fd, modo | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return true;
}

QString Recusa(const QString& nome, Tipo tipo) {
    QString oQue;
    switch (tipo) {
    case Tipo::Inexistente:
    case Tipo::Regular:
        return {};
    case Tipo::Pasta:
        oQue = QStringLiteral("O nome informado é de uma pasta.");
        break;
    case Tipo::Pipe:
        oQue = QStringLiteral("O nome informado é de um pipe nomeado (FIFO), não de um arquivo gravado em "
                              "disco.");
        break;
    case Tipo::Dispositivo:
        oQue = QStringLiteral("O nome informado é de um dispositivo, não de um arquivo gravado em disco.");
        break;
    case Tipo::Outro:
        oQue = QStringLiteral("O nome informado não é de um arquivo comum gravado em disco.");
        break;
    }
    // Both texts go in with one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return QStringLiteral("Não foi possível abrir o arquivo %1. %2 Escolha um arquivo comum, gravado em "
                          "disco, e tente novamente.")
        .arg(nome, oQue);
}

} // namespace zorv::regular
