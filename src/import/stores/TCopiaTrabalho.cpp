/*
 * Carries an import's database file from copy to replacement. The constructor only settles the
 * paths; Cria copies the bytes and attaches, the caller writes through Banco, and Substitui closes
 * the copy and renames it into place. Each failing step records its words and errno in a
 * CausaCopia, and the failure path discards the copy before handing these on, the errno for
 * SemEspaco to judge. Once m_substituida is set after the rename, Descarta no longer deletes
 * files, which lets the destructor call it in every case.
 */
#include "import/stores/TCopiaTrabalho.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "model/Util.h"
#include "persistence/TColecao.h"
#include "persistence/TUnidadeTrabalho.h"
#include "persistence/TConexoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/files/Folders.h"

namespace zorv {

namespace {

// Whether the declaration held an item when the copy was made.
const QString kSqlTemItens = QStringLiteral("SELECT FIRST 1 ZORV_ITEM_DK FROM ZORV_ITENS");
// One row is enough, since only its presence matters.
const QString kSqlTemJudiciais = QStringLiteral("SELECT FIRST 1 E_ZORV_ITEM_DK FROM JUDICIAIS");

// Process-wide, as the next: what a test puts in for every copy; none: the
// system's answer, no report.
std::function<qint64(const QString&)>& espacoLivre() {
    static std::function<qint64(const QString&)> f;
    return f;
}

TCopiaTrabalho::AoAvancar& aoAvancar() {
    static TCopiaTrabalho::AoAvancar f;
    return f;
}

void avanca(TCopiaTrabalho::Etapa etapa) {
    // Calling an empty std::function would throw, so the hook is tested first.
    if (aoAvancar())
        aoAvancar()(etapa);
}

QString mensagemDe(const std::exception& e) {
    // FbError already holds its message as a QString; the text of other exceptions is read as
    // UTF-8.
    if (const auto* f = dynamic_cast<const fb::FbError*>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

// What a failed step met: its words, and the system's error when it was one
// (a full disk is told by it, not by its words, which follow the locale).
struct CausaCopia {
    QString texto;
    int erro = 0;
    void Sistema(const QString& acao, const QString& caminho) {
        // Taken first, because the calls that build the text below may change errno.
        erro = errno;
        texto = QStringLiteral("%1 %2: %3")
                    .arg(acao, QFileInfo(caminho).fileName(), QString::fromLocal8Bit(std::strerror(erro)));
    }
};

// Byte copy into a new file of that exact name: a half-written copy never
// goes by any other name, so the leftover cleanup always finds it.
bool copiaArquivo(const QString& origem, const QString& destino, CausaCopia& causa) {
    const int de = ::open(QFile::encodeName(origem).constData(), O_RDONLY | O_CLOEXEC);
    if (de < 0) {
        causa.Sistema(QStringLiteral("não foi possível ler"), origem);
        return false;
    }
    // O_EXCL makes the open fail when the name already exists, so Cria removes an old copy
    // beforehand. The mode 0600 stays with the file through the rename and becomes the
    // declaration's.
    const int para =
        ::open(QFile::encodeName(destino).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (para < 0) {
        // Recorded before the close, which could overwrite errno.
        causa.Sistema(QStringLiteral("não foi possível criar"), destino);
        ::close(de);
        return false;
    }
    // One mebibyte (1,048,576 bytes) per read, kept on the heap.
    std::vector<char> bloco(1 << 20);
    bool ok = true;
    for (;;) {
        const ssize_t lidos = ::read(de, bloco.data(), bloco.size());
        // A signal interrupted the call before any byte was read, so it is simply repeated.
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0) {
            causa.Sistema(QStringLiteral("não foi possível ler"), origem);
            ok = false;
            break;
        }
        if (lidos == 0)
            break;
        // A write may take less than it was given: with 1000 bytes read and 600 accepted, the next
        // round writes 400 starting at offset 600.
        for (ssize_t feitos = 0; feitos < lidos;) {
            const ssize_t n = ::write(para, bloco.data() + feitos, size_t(lidos - feitos));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                causa.Sistema(QStringLiteral("não foi possível gravar"), destino);
                ok = false;
                break;
            }
            feitos += n;
        }
        if (!ok)
            break;
    }
    ::close(de);
    // Some write errors only surface at close, so its result counts. The close stands on the left
    // of && so that it runs even after a failure, while ok keeps the first cause from being
    // replaced.
    if (::close(para) != 0 && ok) {
        causa.Sistema(QStringLiteral("não foi possível gravar"), destino);
        ok = false;
    }
    return ok;
}

// fsync of a file or folder.
bool grava(const QString& caminho, bool pasta, CausaCopia& causa) {
    // Read access is enough for fsync; O_DIRECTORY makes the open fail when the path is not a
    // folder.
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | (pasta ? O_DIRECTORY : 0));
    if (fd < 0 || ::fsync(fd) != 0) {
        // Before the close, so that errno still belongs to the step that failed.
        causa.Sistema(QStringLiteral("não foi possível gravar no disco"), caminho);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

void conecta(fb::Connection& banco, const QString& caminho, bool forcado) {
    banco.setDatabaseName(caminho);
    const fb::Credentials& c = fb::databaseCredentials();
    banco.setCredentials(c.userName, c.password);
    // Set before connect, like the name and the credentials, so that the attachment is made with
    // it.
    banco.setForcedWrites(forcado);
    banco.connect();
}

} // namespace

TCopiaTrabalho::TCopiaTrabalho(const QString& nomeArquivo) {
    const QString pasta = DiretorioDados();
    const QString existente = folders::findCaseInsensitive(pasta, nomeArquivo);
    m_existe = !existente.isEmpty();
    m_declaracao = m_existe ? existente : QDir(pasta).filePath(nomeArquivo);
    // With process id 4321, "x.fdb" gets the copy "x.fdb.4321.importacao". It lies in the
    // declaration's own folder because rename can only replace a file within one file system.
    m_copia = m_declaracao + QStringLiteral(".%1.").arg(QCoreApplication::applicationPid()) + Sufixo();
    m_pendente = TCatalogoPendente::CaminhoPara(m_declaracao);
    if (m_existe) {
        m_origem = m_declaracao;
    } else {
        try {
            // If this throws, m_origem stays empty: EspacoNecessario then returns 0 and Cria fails
            // with its own message.
            m_origem = TServicoBancos::CaminhoModelo();
        } catch (const std::exception&) {
            // Cria reports it.
        }
    }
}

TCopiaTrabalho::~TCopiaTrabalho() {
    Descarta();
}

QString TCopiaTrabalho::Sufixo() {
    return QStringLiteral("importacao");
}

qint64 TCopiaTrabalho::EspacoNecessario() const {
    return m_origem.isEmpty() ? 0 : QFileInfo(m_origem).size();
}

namespace {

// -1 when unknown.
qint64 livreNaPasta(const QString& pasta) {
    if (espacoLivre())
        return espacoLivre()(pasta);
    QStorageInfo volume(pasta);
    volume.refresh();
    return volume.isValid() ? volume.bytesAvailable() : -1;
}

} // namespace

bool TCopiaTrabalho::CabeNaPasta() const {
    const qint64 livre = livreNaPasta(QFileInfo(m_declaracao).absolutePath());
    // Unknown: the copy itself reports a full disk.
    return livre < 0 || livre >= EspacoNecessario();
}

bool TCopiaTrabalho::SemEspaco() const {
    // A full disk, an exhausted quota and the file size limit all count as lack of space.
    if (m_erroSistema == ENOSPC || m_erroSistema == EDQUOT || m_erroSistema == EFBIG)
        return true;
    // Errors thrown by the engine leave no errno here, so the folder itself is asked. An unknown
    // answer, -1, does not count as full.
    const qint64 livre = livreNaPasta(QFileInfo(m_declaracao).absolutePath());
    return livre >= 0 && livre < (qint64(1) << 20);
}

bool TCopiaTrabalho::Cria(QString* motivo) {
    CausaCopia causa;
    const auto falha = [&] {
        // Descarta deletes files and may change errno, but causa.erro already holds the value that
        // matters.
        Descarta();
        m_erroSistema = causa.erro;
        if (motivo)
            *motivo = causa.texto;
        return false;
    };
    // Clears the error of an earlier attempt, so that SemEspaco judges this one.
    m_erroSistema = 0;
    if (m_origem.isEmpty()) {
        causa.texto = QStringLiteral("o modelo da declaração não está disponível");
        return falha();
    }
    // A copy of this run's number can only be an earlier attempt's.
    QFile::remove(m_copia);
    if (!copiaArquivo(m_origem, m_copia, causa))
        return falha();
    try {
        m_banco = TConexoesBanco::Nova();
        // No other attachment holds the copy: its mode can change.
        conecta(*m_banco, m_copia, false);
        // Both questions are asked in one transaction. If anything throws, the query and the
        // transaction are destroyed before the handler runs, so falha detaches only after they are
        // gone.
        TUnidadeTrabalho trabalho(m_banco.get(), TUnidadeTrabalho::Instantaneo());
        fb::Query q = trabalho.ConsultaLocal();
        q.setMode(fb::Query::Mode::Unidirectional);
        q.setSql(kSqlTemItens);
        q.open();
        // At the end right after opening means that no row was found.
        m_semItens = q.eof();
        q.close();
        q.setSql(kSqlTemJudiciais);
        q.open();
        m_semJudiciais = q.eof();
        q.close();
        trabalho.Confirma();
    } catch (const std::exception& e) {
        causa.texto = mensagemDe(e);
        return falha();
    }
    return true;
}

InstrucoesSql TCopiaTrabalho::Instrucoes() {
    return {
        {QStringLiteral("TCopiaTrabalho.Cria"), InstrucaoSql::Banco::Declaracao, kSqlTemItens},
        {QStringLiteral("TCopiaTrabalho.Cria.judiciais"), InstrucaoSql::Banco::Declaracao, kSqlTemJudiciais}};
}

bool TCopiaTrabalho::Substitui(QString* motivo, QString* aviso) {
    CausaCopia causa;
    const auto falha = [&] {
        Descarta();
        m_erroSistema = causa.erro;
        if (motivo)
            *motivo = causa.texto;
        return false;
    };
    // Without an attachment (Cria not called or failed, or the copy discarded or already replaced)
    // the result is false with an empty reason.
    if (!m_banco)
        return falha();
    // The copy must have no other attachment when the next connection changes its write mode.
    m_banco->disconnect();
    try {
        fb::Connection banco = TConexoesBanco::Propria();
        // Forced writes is a setting stored in the database file, so without this step the
        // declaration would keep the import's faster, less durable mode after the rename.
        conecta(banco, m_copia, true);
        banco.disconnect();
    } catch (const std::exception& e) {
        causa.texto = mensagemDe(e);
        return falha();
    }
    m_banco.reset();
    // Synced only after the last detach, so that what the engine wrote while closing is covered
    // too.
    if (!grava(m_copia, false, causa))
        return falha();
    // The row must be on disk before the rename: a crash between the rename and the catalogue
    // write then still leaves it for the next start. The error number is passed along so that
    // SemEspaco can recognise a full disk here.
    if (!m_catalogo.isEmpty() && !TCatalogoPendente::Grava(m_pendente, m_catalogo, &causa.texto,
                                                           TCatalogoPendente::SemSituacao, &causa.erro))
        return falha();
    avanca(Etapa::CopiaFechada);
    // The rename replaces the old file in one step; when it fails the declaration is still the old
    // one.
    if (std::rename(QFile::encodeName(m_copia).constData(), QFile::encodeName(m_declaracao).constData()) !=
        0) {
        causa.Sistema(QStringLiteral("não foi possível renomear"), m_copia);
        return falha();
    }
    // From here on Descarta must leave the pending row alone, as it may be the only record of what
    // the catalogue still lacks.
    m_substituida = true;
    avanca(Etapa::Renomeada);
    // The new name must survive a crash as the contents do; once renamed the
    // declaration holds the result, so a failure here is only warned about.
    if (!grava(QFileInfo(m_declaracao).absolutePath(), true, causa))
        qWarning("%s", qPrintable(causa.texto));
    if (m_catalogo.isEmpty())
        return true;
    try {
        TServicoBancos::EmUso().AplicaNoCatalogo(m_catalogo);
    } catch (const std::exception& e) {
        // Still a success, because the declaration has already been replaced; the pending file is
        // kept on purpose.
        if (aviso)
            *aviso = mensagemDe(e);
        return true;
    }
    // Removed only once the catalogue has taken the row, so an interruption before this leaves the
    // row on disk rather than losing it.
    QFile::remove(m_pendente);
    avanca(Etapa::CatalogoGravado);
    return true;
}

void TCopiaTrabalho::Descarta() {
    if (m_banco) {
        // Detaches before the file is deleted below, so that the engine no longer has it open.
        m_banco->disconnect();
        m_banco.reset();
    }
    if (!m_substituida) {
        // The row first: a row without its copy would be written at the next start.
        QFile::remove(m_pendente);
        QFile::remove(m_copia);
    }
}

void TCopiaTrabalho::SetEspacoLivre(std::function<qint64(const QString&)> espaco) {
    espacoLivre() = std::move(espaco);
}

void TCopiaTrabalho::SetAoAvancar(AoAvancar f) {
    // Stays in force for later copies in the process until replaced; an empty function ends the
    // reports.
    aoAvancar() = std::move(f);
}

} // namespace zorv
