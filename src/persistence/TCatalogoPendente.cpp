/*
 * Turns a catalogue row into a small binary file and back, and runs it through the catalogue's
 * stored procedures. Grava writes each parameter as a name and a tagged value between two marks,
 * Le accepts a file when the whole sequence checks out, and Aplica hands the values to the
 * procedures by name. Recupera joins the last two at start-up for files left by dead processes.
 * Nothing is shared in memory between them: the file name carries the declaration and the process
 * number, so the names built here and the pattern in Recupera have to change together.
 */
#include "persistence/TCatalogoPendente.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <type_traits>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "model/CabecalhoDeclaracao.h"
#include "persistence/TUnidadeTrabalho.h"

namespace zorv {

namespace {

const QString kProcedure = QStringLiteral("INCLUI_ATU_ZORV");
const QString kSituacao = QStringLiteral("ATUALIZA_IN_STATUS");
constexpr quint32 kMarca = 0x5A43504E; // marks a complete row file
// 2 adds the status after the parameters; files of 1 are still read.
constexpr quint32 kVersao = 2;

// The three texts go in through one arg call, so a percent sign in a file name is not taken for a
// placeholder. The message shows the file's name without its folder.
QString textoErroSistema(const QString& acao, const QString& caminho, int erro) {
    return QStringLiteral("%1 %2: %3")
        .arg(acao, QFileInfo(caminho).fileName(), QString::fromLocal8Bit(std::strerror(erro)));
}

// A new file's name lives in its folder, so syncing the file alone may not keep it through a power
// cut. Grava therefore calls this for the folder too.
bool sincroniza(const QString& caminho, bool pasta) {
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | (pasta ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A row bearing this process's own number comes from an earlier run whose number was given out
// again, so it counts as dead.
bool processoVivo(qint64 pid) {
    if (pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 delivers nothing and just tests the process. A refusal such as EPERM still means
    // that it exists; ESRCH alone means that it is gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

void escreve(QDataStream& s, const fb::Value& v) {
    // The tag is the position of the alternative inside fb::Value. Reordering those alternatives
    // would change the meaning of files already on disk, unless kVersao and the cases in le
    // follow.
    s << quint8(v.index());
    std::visit(
        [&s](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // A scaled number goes out as its raw integer and its scale, with no rounding: raw
            // 12345 and scale -2 come back as the same pair. A null writes its tag and nothing
            // more.
            if constexpr (std::is_same_v<T, fb::Scaled>)
                s << x.raw << qint32(x.scale);
            else if constexpr (!std::is_same_v<T, std::monostate>)
                s << x;
        },
        v);
}

template <typename T> fb::Value leTipo(QDataStream& s) {
    T x{};
    s >> x;
    return x;
}

// False means an unknown tag. A stream that ends early is not noticed here: the tag then reads as
// 0 and gives a null, and Le rejects the file afterwards by the stream's status.
bool le(QDataStream& s, fb::Value& v) {
    quint8 tipo = 0;
    s >> tipo;
    switch (tipo) {
    case 0:
        v = std::monostate{};
        return true;
    case 1:
        v = leTipo<QString>(s);
        return true;
    case 2:
        v = leTipo<qint64>(s);
        return true;
    case 3: {
        fb::Scaled e;
        qint32 escala = 0;
        s >> e.raw >> escala;
        e.scale = escala;
        v = e;
        return true;
    }
    case 4:
        v = leTipo<double>(s);
        return true;
    case 5:
        v = leTipo<QDate>(s);
        return true;
    case 6:
        v = leTipo<QTime>(s);
        return true;
    case 7:
        v = leTipo<QDateTime>(s);
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// The header row's columns that the procedure takes, in its order.
constexpr auto kEntradas = [] {
    // Built at compile time, so a column that passed the filter beyond the number Quantos counts
    // would stop the build instead of writing past the array.
    std::array<TCatalogoPendente::Entrada, cabecalho::Quantos(cabecalho::EntradaCatalogo)> out{};
    std::size_t i = 0;
    for (const cabecalho::Coluna& c : cabecalho::kColunas)
        if (c.lugares & cabecalho::EntradaCatalogo)
            out[i++] = {c.nome, c.tipo};
    return out;
}();

} // namespace

std::span<const TCatalogoPendente::Entrada> TCatalogoPendente::Entradas() {
    return kEntradas;
}

QString TCatalogoPendente::Sufixo() {
    return QStringLiteral("catalogo");
}

QString TCatalogoPendente::CaminhoPara(const QString& declaracao) {
    // For process 4321 the file X gets X.4321.catalogo. The number is filled in before the pieces
    // are joined, so a percent sign in the path stays as it is.
    return declaracao + QStringLiteral(".%1.").arg(QCoreApplication::applicationPid()) + Sufixo();
}

QString TCatalogoPendente::CopiaPara(const QString& declaracao) {
    return declaracao + QStringLiteral(".%1.importacao").arg(QCoreApplication::applicationPid());
}

bool TCatalogoPendente::Grava(const QString& caminho, const Parametros& parametros, QString* motivo,
                              int situacao, int* erroSistema) {
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        // The stream format is fixed on both sides, so a later Qt still reads rows written by an
        // earlier one. Le sets the same version.
        s.setVersion(QDataStream::Qt_6_0);
        s << kMarca << kVersao << qint32(parametros.size());
        for (const auto& [nome, valor] : parametros) {
            s << nome;
            escreve(s, valor);
        }
        // The closing mark comes last, so a file cut short anywhere lacks it.
        s << qint32(situacao) << kMarca;
    }
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int erro = errno;
    bool ok = fd >= 0;
    // One write may take part of the data: if 60 of 100 bytes go through, feitos becomes 60 and
    // the next turn sends the other 40. An interrupted call is repeated from the same place.
    for (qsizetype feitos = 0; ok && feitos < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + feitos, size_t(bytes.size() - feitos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            erro = errno;
            ok = false;
        } else {
            feitos += n;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        erro = errno;
        ok = false;
    }
    // The descriptor is closed even after a failure, but an error from close counts only if
    // nothing failed before it, so the first cause is the one reported.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        erro = errno;
        ok = false;
    }
    if (ok && !sincroniza(QFileInfo(caminho).absolutePath(), true)) {
        erro = errno;
        ok = false;
    }
    // A row that was not fully stored is deleted, so a failed Grava leaves nothing for Recupera to
    // find.
    if (!ok) {
        ::unlink(nome.constData());
        if (motivo)
            *motivo = textoErroSistema(QStringLiteral("não foi possível gravar"), caminho, erro);
        if (erroSistema)
            *erroSistema = erro;
    }
    return ok;
}

bool TCatalogoPendente::Le(const QString& caminho, Parametros& parametros, int* situacao) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 marca = 0, versao = 0, fim = 0;
    qint32 n = 0;
    s >> marca >> versao >> n;
    // The limit on the count keeps a damaged header from driving a huge loop.
    if (marca != kMarca || versao < 1 || versao > kVersao || n < 0 || n > 1000)
        return false;
    Parametros lidos;
    for (qint32 i = 0; i < n; ++i) {
        QString nome;
        fb::Value valor;
        s >> nome;
        if (!le(s, valor))
            return false;
        lidos.append({nome, valor});
    }
    // Files of version 1 hold no status, so this default stays and Aplica skips the status
    // procedure.
    qint32 lida = SemSituacao;
    if (versao >= 2)
        s >> lida;
    s >> fim;
    // The stream's status is sticky, so this one test covers all the reads above. The caller's
    // variables are assigned after it and stay untouched when the file is refused.
    if (s.status() != QDataStream::Ok || fim != kMarca || lida < SemSituacao)
        return false;
    parametros = lidos;
    if (situacao)
        *situacao = lida;
    return true;
}

void TCatalogoPendente::Aplica(TUnidadeTrabalho& trabalho, const Parametros& parametros, int situacao) {
    const auto proc = trabalho.Procedimento(kProcedure);
    proc->prepare();
    for (const auto& [nome, valor] : parametros)
        proc->param(nome).setValue(valor);
    proc->execute();
    if (situacao != SemSituacao) {
        const auto status = trabalho.Procedimento(kSituacao);
        status->prepare();
        // The status procedure finds the declaration by three of the row's own values; the other
        // parameters belong to the first procedure.
        for (const auto& [nome, valor] : parametros)
            if (nome == u"IN_PF_PJ" || nome == u"NR_PF_PJ" || nome == u"AN_RETENCA")
                status->param(nome).setValue(valor);
        status->param(QStringLiteral("IN_STATUS")).setInt(situacao);
        status->execute();
    }
    // The commit comes after both procedures. If either raises, neither change is committed here.
    trabalho.Confirma();
}

QStringList TCatalogoPendente::Recupera(const QString& pasta, const QString& catalogo) {
    // The first group is greedy, so the last number before the suffix is the process:
    // A.7.4321.catalogo gives the declaration A.7 and the process 4321.
    static const QRegularExpression padrao(QStringLiteral(R"(^(.+)\.(\d{1,10})\.catalogo$)"));
    QStringList gravados;
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList({QStringLiteral("*.") + Sufixo()}, QDir::Files | QDir::Hidden);
    if (nomes.isEmpty())
        return gravados;
    std::unique_ptr<fb::Connection> banco;
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = padrao.match(nome);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = m.captured(2).toLongLong(&ok);
        // Ten digits can exceed pid_t, and 0 would make kill address this process's own group.
        // Such names are skipped and their files stay.
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || processoVivo(pid))
            continue;
        const QString caminho = dir.filePath(nome);
        struct stat st {};
        // lstat does not follow links, so a symbolic link is skipped here instead of being read
        // through.
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const QString declaracao = dir.filePath(m.captured(1));
        const QString copia = declaracao + QStringLiteral(".%1.importacao").arg(pid);
        Parametros parametros;
        int situacao = SemSituacao;
        // The copy still there: the run died before its rename.
        if (!QFileInfo::exists(copia) && QFileInfo::exists(declaracao) &&
            Le(caminho, parametros, &situacao)) {
            try {
                // The connection is opened at the first row that needs writing and then reused, so
                // a start with nothing to write never attaches to the catalogue.
                if (!banco) {
                    banco = TConexoesBanco::Nova();
                    banco->setDatabaseName(catalogo);
                    const fb::Credentials& c = fb::databaseCredentials();
                    banco->setCredentials(c.userName, c.password);
                    banco->connect();
                }
                TUnidadeTrabalho trabalho(banco.get(), TUnidadeTrabalho::Instantaneo());
                Aplica(trabalho, parametros, situacao);
                gravados.append(m.captured(1));
            } catch (const std::exception& e) {
                // Kept for the next start: the file stays listed by the orphan check meanwhile.
                qWarning(
                    "%s",
                    qPrintable(
                        QStringLiteral("catálogo pendente %1: %2").arg(nome, QString::fromUtf8(e.what()))));
                continue;
            }
        }
        // Reached after a commit, and also when the copy exists, the declaration is missing or the
        // row is unreadable. A crash between commit and removal leaves the file, and the next
        // start applies the same row again.
        QFile::remove(caminho);
    }
    if (banco)
        banco->disconnect();
    return gravados;
}

} // namespace zorv
