/*
 * Writes a PDF through a temporary file and swaps it in at the end. Abre checks the target and
 * creates the temporary, writeData gathers the bytes, descarrega sends them to the system, and
 * Conclui flushes, closes and renames; Descarta deletes the temporary instead. The open descriptor
 * m_fd tells whether a job is under way, and the first write error stays in m_erroEscrita and
 * stops all later writes until the next Abre. System errors become user messages through causaDe.
 */
#include "reports/TArquivoPdf.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/hooks/UiHooks.h"

namespace zorv {

namespace {

// Size at which the buffer is emptied, not a limit: 65,000 bytes waiting plus 1,000 new ones go
// out together as 66,000.
constexpr qsizetype kBloco = 64 * 1024;

QByteArray nativo(const QString& caminho) {
    return QFile::encodeName(caminho);
}

QString mostrado(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

// The nearest folder of the path that exists, or the file that stands where
// a folder should.
QString ancestralExistente(const QString& arquivo) {
    // Climbs one level at a time: for /a/b/c.pdf with only /a present it tries /a/b, then answers
    // /a. The root is its own parent, which ends the loop.
    QString pasta = QFileInfo(arquivo).absolutePath();
    while (!QFileInfo::exists(pasta)) {
        const QString acima = QFileInfo(pasta).absolutePath();
        if (acima == pasta)
            break;
        pasta = acima;
    }
    return pasta;
}

// Six letters or digits: the suffix the record of temporary files covers.
QString sufixo() {
    static const char letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    // sizeof counts the closing zero byte, hence the - 1: bounded(62) draws 0 to 61, one for each
    // character.
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof letras) - 1)]);
    return s;
}

// What happened and what to do, for the file that was tried.
struct Causa {
    QString ocorrido;
    QString fazer;
};

// The error number alone is not enough for some cases, so the disk is looked at again here; the
// words reflect its state when the message is made, not when the call failed.
Causa causaDe(const QString& arquivo, int erro) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
    switch (erro) {
    case EISDIR:
        return {QStringLiteral("já existe uma pasta com esse nome"),
                QStringLiteral("Escolha outro nome para o arquivo")};
    case ENOTDIR: {
        const QString bloqueio = ancestralExistente(arquivo);
        const QString ocorrido =
            QFileInfo(bloqueio).isDir()
                ? QStringLiteral("uma parte do caminho não é uma pasta")
                : QStringLiteral("%1 é um arquivo, não uma pasta").arg(mostrado(bloqueio));
        return {ocorrido, QStringLiteral("Escolha uma pasta que exista")};
    }
    case ENOENT:
        // A folder that is there but takes no new file (a system folder) is
        // not told as missing.
        if (!QFileInfo(pasta).isDir())
            return {QStringLiteral("a pasta %1 não existe").arg(mostrado(pasta)),
                    QStringLiteral("Escolha uma pasta que exista")};
        return {QStringLiteral("a pasta %1 não aceita arquivos novos").arg(mostrado(pasta)),
                QStringLiteral("Escolha outra pasta")};
    case EACCES:
    case EPERM:
        // The same error can concern an existing file or the folder that should take a new one;
        // whether the file exists decides which is named.
        if (QFileInfo(arquivo).isFile())
            return {QStringLiteral("não há permissão de gravação no arquivo"),
                    QStringLiteral("Escolha outro nome ou outra pasta")};
        return {QStringLiteral("não há permissão de gravação na pasta %1").arg(mostrado(pasta)),
                QStringLiteral("Escolha outra pasta, ou peça permissão de gravação nela")};
    case EROFS:
        return {QStringLiteral("o disco só admite leitura"),
                QStringLiteral("Escolha uma pasta em outro disco")};
    case ENOSPC:
    case EDQUOT:
        return {QStringLiteral("não há espaço livre suficiente no disco"),
                QStringLiteral("Libere espaço em disco ou escolha uma pasta em outro disco")};
    case EFBIG:
        return {QStringLiteral("o arquivo excede o tamanho que o disco admite"),
                QStringLiteral("Escolha uma pasta em outro disco")};
    case ENAMETOOLONG:
        return {QStringLiteral("o nome é longo demais"),
                QStringLiteral("Escolha um nome mais curto, ou uma pasta de caminho mais curto")};
    case EIO:
        return {QStringLiteral("houve um erro de leitura ou gravação no disco"),
                QStringLiteral("Verifique o disco ou escolha uma pasta em outro disco")};
    default:
        return {QStringLiteral("o sistema recusou a gravação (erro %1: %2)")
                    .arg(erro)
                    .arg(QString::fromLocal8Bit(std::strerror(erro))),
                QStringLiteral("Escolha outra pasta ou outro nome para o arquivo")};
    }
}

} // namespace

TArquivoPdf::~TArquivoPdf() {
    Descarta();
}

QString TArquivoPdf::Mensagem(const QString& arquivo, int erroSistema, bool imprimir) {
    const Causa c = causaDe(arquivo, erroSistema);
    // The four texts go in with a single arg call, so a "%1" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2. %3%4.")
        .arg(mostrado(arquivo), c.ocorrido, c.fazer,
             imprimir ? QStringLiteral(" e imprima novamente") : QString());
}

// Always false, so that Abre can return it directly. m_arquivo must be set before, as the message
// names it.
bool TArquivoPdf::recusa(int erro) {
    m_erro = Mensagem(m_arquivo, erro);
    return false;
}

bool TArquivoPdf::Abre(const QString& arquivo) {
    // An object used again first drops its unfinished job, with its temporary file, before the
    // state is reset.
    Descarta();
    m_erro.clear();
    m_erroEscrita = 0;
    m_concluido = false;
    m_arquivo = arquivo;
    if (arquivo.trimmed().isEmpty()) {
        m_erro = QStringLiteral("Informe o nome do arquivo PDF.");
        return false;
    }
    // Made absolute once, so a later change of the working folder cannot send the rename
    // elsewhere.
    m_arquivo = QFileInfo(arquivo).absoluteFilePath();
    struct stat st {};
    if (::stat(nativo(m_arquivo).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return recusa(EISDIR);
        // A file kept from writing is not replaced behind its back.
        if (::access(nativo(m_arquivo).constData(), W_OK) != 0)
            return recusa(errno);
    } else if (errno != ENOENT) {
        // ENOENT goes on: it is the normal case of a new file. If the folder is what is missing,
        // the open below fails with ENOENT too and reports it.
        return recusa(errno);
    }
    // Recorded before it is made: a kill leaves it to the next start.
    const QString base = m_arquivo + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    m_registro.emplace(base, true);
    int erro = 0;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        // For /a/r.pdf and process 1234 this gives a name like /a/r.pdf.1234.aB3xY9, in the
        // target's own folder so that the rename stays on one disk.
        m_temporario = base + u'.' + sufixo();
        // O_EXCL refuses a name already taken, which leads to another suffix; any other error ends
        // the attempts at once.
        m_fd = ::open(nativo(m_temporario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        erro = m_fd < 0 ? errno : 0;
        if (erro != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_registro.reset();
        m_temporario.clear();
        return recusa(erro);
    }
    // Qt's own buffer is off because m_pendente already gathers the small pieces.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 TArquivoPdf::readData(char*, qint64) {
    return -1;
}

qint64 TArquivoPdf::writeData(const char* dados, qint64 tamanho) {
    if (m_fd < 0 || m_erroEscrita != 0)
        return -1;
    // The size returned means accepted, not written: a failure may show only in a later call or in
    // Conclui.
    m_pendente.append(dados, tamanho);
    if (m_pendente.size() >= kBloco && !descarrega())
        return -1;
    return tamanho;
}

// A write may take only part of the data, so the loop goes on from feito. An interrupted call is
// tried again, and a write of 0 bytes counts as EIO so the loop cannot spin. The buffer is emptied
// even on failure, since nothing more will be written.
bool TArquivoPdf::descarrega() {
    qsizetype feito = 0;
    while (m_erroEscrita == 0 && feito < m_pendente.size()) {
        const ssize_t n = ::write(m_fd, m_pendente.constData() + feito, size_t(m_pendente.size() - feito));
        if (n > 0)
            feito += n;
        else if (n == 0 || errno != EINTR)
            m_erroEscrita = n == 0 ? EIO : errno;
    }
    m_pendente.clear();
    if (m_erroEscrita != 0)
        m_erro = Mensagem(m_arquivo, m_erroEscrita, true);
    return m_erroEscrita == 0;
}

bool TArquivoPdf::Conclui() {
    // With no job open this repeats the last outcome, so a second call after a success is still
    // true.
    if (m_fd < 0)
        return m_concluido;
    descarrega();
    // The first error is the one kept. Later steps still close the descriptor, but the rename runs
    // only if nothing failed.
    int erro = m_erroEscrita;
    // A full disk may show only when the data goes to it.
    if (erro == 0 && ::fsync(m_fd) != 0)
        erro = errno;
    if (::close(m_fd) != 0 && erro == 0)
        erro = errno;
    m_fd = -1;
    QIODevice::close();
    // The rename replaces the old file in one step, after the data was synced and closed, so the
    // name does not point to a half-written PDF.
    if (erro == 0 && ::rename(nativo(m_temporario).constData(), nativo(m_arquivo).constData()) != 0)
        erro = errno;
    if (erro != 0) {
        ::unlink(nativo(m_temporario).constData());
        m_erro = Mensagem(m_arquivo, erro, true);
    }
    m_temporario.clear();
    // The record is released only after the temporary was renamed or removed.
    m_registro.reset();
    m_concluido = erro == 0;
    return m_concluido;
}

void TArquivoPdf::Descarta() {
    m_pendente.clear();
    // After Conclui there is no descriptor, so the destructor's call leaves the finished file
    // alone.
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    QIODevice::close();
    ::unlink(nativo(m_temporario).constData());
    m_temporario.clear();
    m_registro.reset();
}

QString TArquivoPdf::Problema(const QString& arquivo) {
    // Tries for real by creating the temporary and removing it. This tests the path and
    // permissions, not the space the pages will need.
    TArquivoPdf tentativa;
    if (!tentativa.Abre(arquivo))
        return tentativa.Erro();
    tentativa.Descarta();
    return {};
}

std::unique_ptr<TArquivoPdf> TArquivoPdf::Escolhe(QString arquivo, QString proposto,
                                                  const FnEscolha& escolhe) {
    for (;;) {
        if (arquivo.isEmpty()) {
            arquivo = escolhe ? escolhe(proposto) : QString();
            if (arquivo.isEmpty())
                return nullptr;
        }
        auto saida = std::make_unique<TArquivoPdf>();
        if (saida->Abre(arquivo))
            return saida;
        uiHooks().showMessage(saida->Erro(), QStringLiteral("Erro"), UiHooks::IconError);
        // Emptying arquivo makes the next turn open the box, with the refused name as its
        // proposal.
        proposto = std::exchange(arquivo, {});
    }
}

} // namespace zorv
