/*
 * Keeps a crash-proof list of temporary files: Registra and Libera count the holders of each path
 * in memory, under one mutex, and append the changes to a record file named after this process.
 * Limpa reads the records of all processes, tells the living from the gone by process number and
 * start time, and deletes what the gone ones left. Registra must come before the file is created,
 * or a kill between the two would leave a file that no record names.
 */
#include "platform/files/TTemporariosRegistrados.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include "platform/files/Folders.h"

namespace zorv {

namespace {

// A line per event: "+ <path>", "* <path>" (with the library's suffixes),
// "- <path>" (released); the path's bytes percent-encoded, so any name fits.
constexpr char kRegistra = '+';
constexpr char kRegistraComSufixo = '*';
constexpr char kLibera = '-';

// Must match the names arquivoRegistro builds: the first group is the process number, the second
// its start. A start too large for quint64 converts to 0, which processoVivo takes as unknown.
const QRegularExpression& padraoRegistro() {
    static const QRegularExpression padrao(QStringLiteral(R"(^Temporarios-(\d{1,10})-(\d{1,20})\.lst$)"));
    return padrao;
}

// Holders per absolute path. Each entry keeps the record it was written to, so its release goes to
// that same file.
struct EstadoProcesso {
    struct Entrada {
        int vezes = 0;
        QString registro;
    };
    std::mutex trava;
    QHash<QString, Entrada> entradas;
};

// Process-wide: the temporary files this process registered, one list for
// every owner, as the registry file on disk is one per process.
EstadoProcesso& estado() {
    static EstadoProcesso e;
    return e;
}

// Field 22 of /proc/<pid>/stat: when the process started, in clock ticks
// since the boot; with the process number it names one process, even after
// the number is given to another. Also the state (field 3).
bool leInicio(qint64 pid, quint64& inicio, char& situacao) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = f.readAll();
    // The command name, in parentheses, may hold blanks and parentheses.
    const qsizetype fim = linha.lastIndexOf(')');
    if (fim < 0)
        return false;
    // The split begins after the command name, so index 0 is field 3 and field n is at index n -
    // 3: the start, field 22, is at 19.
    const QList<QByteArray> campos = linha.mid(fim + 1).simplified().split(' ');
    if (campos.size() < 20 || campos[0].isEmpty())
        return false;
    bool ok = false;
    inicio = campos[19].toULongLong(&ok);
    situacao = campos[0].at(0);
    return ok;
}

// 0 stands for a start that could not be read.
quint64 inicioDesteProcesso() {
    quint64 inicio = 0;
    char situacao = 0;
    return leInicio(qint64(::getpid()), inicio, situacao) ? inicio : 0;
}

QString arquivoRegistro() {
    return QDir(folders::dataFolder())
        .filePath(QStringLiteral("Temporarios-%1-%2.lst").arg(qint64(::getpid())).arg(inicioDesteProcesso()));
}

// Signal 0 only tests for existence; a refusal other than ESRCH means that the process exists.
// Numbers of 0 or below are turned away first, since kill would take them as process groups.
bool processoVivo(qint64 pid, quint64 inicio) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    quint64 atual = 0;
    char situacao = 0;
    // Unknown: it may run, its files stay.
    if (!leInicio(pid, atual, situacao))
        return true;
    // A zombie or dead process still has its number but will never release its files.
    if (situacao == 'Z' || situacao == 'X')
        return false;
    // Another start time means that the number was given to a new process. With no recorded start
    // the number alone decides.
    return inicio == 0 || atual == inicio;
}

// A line break in a name becomes %0A, so an entry stays on one line; slashes are kept readable.
QByteArray linhaDe(char tipo, const QString& caminho) {
    return QByteArray(1, tipo) + ' ' + QFile::encodeName(caminho).toPercentEncoding("/") + '\n';
}

// One write in append mode per line; a partial write counts as failure. With `duravel`, the line
// is forced to disk before returning.
bool acrescenta(const QString& registro, const QByteArray& linha, bool duravel) {
    const QByteArray nome = QFile::encodeName(registro);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool novo = ::fstat(fd, &st) == 0 && st.st_size == 0;
    bool ok = ::write(fd, linha.constData(), size_t(linha.size())) == ssize_t(linha.size());
    // On disk before the file it names is created.
    if (ok && duravel)
        ok = ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A new file also needs its folder entry on disk, or a power cut could lose the whole record.
    if (ok && duravel && novo) {
        const int pasta = ::open(QFile::encodeName(QFileInfo(registro).absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (pasta >= 0) {
            ::fsync(pasta);
            ::close(pasta);
        }
    }
    return ok;
}

struct Entrada {
    QString caminho;
    bool comSufixo = false;
};

// The paths a record still holds, in the order first recorded.
QList<Entrada> leRegistro(const QString& registro) {
    QFile f(registro);
    QList<Entrada> ativas;
    if (!f.open(QIODevice::ReadOnly))
        return ativas;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.size() < 3 || linha.at(1) != ' ')
            continue; // a line cut by the kill
        const QString caminho = QFile::decodeName(QByteArray::fromPercentEncoding(linha.mid(2)));
        // A relative path would point into whatever folder this process runs in.
        if (!QDir::isAbsolutePath(caminho))
            continue;
        const char tipo = linha.at(0);
        // The latest line for a path decides: "+ /a" then "* /a" leaves one entry with suffix, and
        // a following "- /a" leaves none.
        ativas.removeIf([&](const Entrada& e) { return e.caminho == caminho; });
        if (tipo == kRegistra || tipo == kRegistraComSufixo)
            ativas.append({caminho, tipo == kRegistraComSufixo});
    }
    return ativas;
}

bool removeArquivoRegular(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    // A link of that name is neither followed nor removed.
    return ::lstat(nome.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(nome.constData()) == 0;
}

} // namespace

void TTemporariosRegistrados::Registra(const QString& caminho, bool comSufixo) {
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    EstadoProcesso& e = estado();
    std::lock_guard trava(e.trava);
    EstadoProcesso::Entrada& entrada = e.entradas[absoluto];
    // Only the first holder writes the record, and its comSufixo is the one recorded; later ones
    // just raise the count.
    if (entrada.vezes++ > 0)
        return;
    entrada.registro = arquivoRegistro();
    if (!acrescenta(entrada.registro, linhaDe(comSufixo ? kRegistraComSufixo : kRegistra, absoluto), true))
        qWarning("Arquivo temporário %s não registrado em %s: %s", qPrintable(absoluto),
                 qPrintable(entrada.registro), std::strerror(errno));
}

void TTemporariosRegistrados::Libera(const QString& caminho) {
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    EstadoProcesso& e = estado();
    std::lock_guard trava(e.trava);
    const auto it = e.entradas.find(absoluto);
    // Unknown paths are ignored, and the record changes only when the last holder lets go.
    if (it == e.entradas.end() || --it->vezes > 0)
        return;
    // Copied, since erasing the entry destroys the original.
    const QString registro = it->registro;
    e.entradas.erase(it);
    // With A and B held, releasing A appends "- A"; releasing B then deletes the whole record.
    for (const EstadoProcesso::Entrada& outra : std::as_const(e.entradas))
        if (outra.registro == registro) {
            acrescenta(registro, linhaDe(kLibera, absoluto), false);
            return;
        }
    // Nothing held any more: no record left behind.
    QFile::remove(registro);
}

QStringList TTemporariosRegistrados::Registrados() {
    EstadoProcesso& e = estado();
    std::lock_guard trava(e.trava);
    QStringList caminhos = e.entradas.keys();
    caminhos.sort();
    return caminhos;
}

QStringList TTemporariosRegistrados::Limpa() {
    const QDir pasta(folders::dataFolder());
    struct Registro {
        QString arquivo;
        QList<Entrada> entradas;
    };
    // All records are read before anything is deleted, so a path held by a living process is known
    // even when its record sorts after a dead one. This process's own record counts among the
    // living.
    QList<Registro> mortos;
    QSet<QString> emUso;
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QRegularExpressionMatch m = padraoRegistro().match(nome);
        if (!m.hasMatch())
            continue;
        Registro r{pasta.filePath(nome), leRegistro(pasta.filePath(nome))};
        if (processoVivo(m.captured(1).toLongLong(), m.captured(2).toULongLong())) {
            for (const Entrada& e : std::as_const(r.entradas))
                emUso.insert(e.caminho);
        } else {
            mortos.append(std::move(r));
        }
    }
    QStringList removidos;
    for (const Registro& r : std::as_const(mortos)) {
        QByteArray restantes;
        for (const Entrada& e : r.entradas) {
            const QFileInfo info(e.caminho);
            if (!QFileInfo(info.absolutePath()).isDir()) {
                restantes += linhaDe(e.comSufixo ? kRegistraComSufixo : kRegistra, e.caminho);
                continue;
            }
            // The living process's record still covers this path, so the dead one may drop it.
            if (emUso.contains(e.caminho))
                continue;
            if (removeArquivoRegular(e.caminho))
                removidos.append(e.caminho);
            if (!e.comSufixo)
                continue;
            // Escaped and anchored: for "copia.zip" it takes "copia.zip.a1B2c3" but not
            // "copia.zip.bak" or "outra-copia.zip.a1B2c3".
            const QRegularExpression sufixo(u'^' + QRegularExpression::escape(info.fileName()) +
                                            QStringLiteral(R"(\.[A-Za-z0-9]{6}$)"));
            const QDir dir = info.absoluteDir();
            for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
                if (sufixo.match(nome).hasMatch() && removeArquivoRegular(dir.filePath(nome)))
                    removidos.append(dir.filePath(nome));
        }
        if (restantes.isEmpty()) {
            QFile::remove(r.arquivo);
            continue;
        }
        // Replaced only on commit, so a failed write leaves the old record whole. The name still
        // carries the dead process, so the next start tries these entries again.
        QSaveFile f(r.arquivo);
        if (f.open(QIODevice::WriteOnly) && f.write(restantes) == restantes.size())
            f.commit();
    }
    return removidos;
}

TTemporariosRegistrados::Guarda::Guarda(QString caminho, bool comSufixo) : m_caminho(std::move(caminho)) {
    // Uses the member, because the parameter was moved from.
    Registra(m_caminho, comSufixo);
}

TTemporariosRegistrados::Guarda::~Guarda() {
    Libera(m_caminho);
}

} // namespace zorv
