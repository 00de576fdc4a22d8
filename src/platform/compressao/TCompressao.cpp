#include "platform/compressao/TCompressao.h"
#include "platform/files/ArquivoRegular.h"
#include "platform/files/ArquivosDuraveis.h"
#include "platform/files/Folders.h"
#include "platform/files/TTemporariosRegistrados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <zip.h>

namespace zorv::compressao {

namespace {

QString textoErro(zip_error_t* erro) {
    return QString::fromLocal8Bit(zip_error_strerror(erro));
}

QString textoErro(int codigo) {
    zip_error_t erro;
    zip_error_init_with_code(&erro, codigo);
    const QString texto = textoErro(&erro);
    zip_error_fini(&erro);
    return texto;
}

// Replaces `destino` by `origem` in one step (rename(2) overwrites atomically,
// unlike QFile::rename).
// Written to disk, then renamed: a crash leaves the old file or the whole new one.
bool renomeiaSobre(const QString& origem, const QString& destino, QString& causa) {
    return duraveis::substitui(origem, destino, causa);
}

// What libzip's C callbacks share with us. Exceptions of the caller's
// callback must not unwind through libzip: they are kept and rethrown after.
struct EstadoCallbacks {
    EstadoCallbacks(const Progresso& p, const bool& c, const TCompressao::Relogio& r)
        : progresso(&p), cancelar(&c), relogio(r ? r : TCompressao::Relogio(relogioContinuo)) {}

    static qint64 relogioContinuo() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    const Progresso* progresso = nullptr;
    const bool* cancelar = nullptr;
    TCompressao::Relogio relogio;
    std::exception_ptr excecao;
    int ultimo = 0;
    qint64 instanteUltimo = -1; // none reported yet

    bool deveParar() const { return *cancelar || excecao; }

    void informa(int percentual) {
        // Repeated values are passed on too: each call is a chance to pump events.
        if (deveParar() || !progresso || !*progresso)
            return;
        ultimo = percentual;
        instanteUltimo = relogio();
        try {
            (*progresso)(percentual);
        } catch (...) {
            excecao = std::current_exception();
        }
    }
};

// How a run that did not complete ends: the caller's exception goes on up, a
// cancel is told apart from a failure (whose cause is already set).
Resultado fimInterrompido(const EstadoCallbacks& estado, bool cancelado, QString& causa) {
    if (estado.excecao)
        std::rethrow_exception(estado.excecao);
    if (cancelado) {
        causa = QStringLiteral("Operação cancelada.");
        return Cancelado;
    }
    return Falhou;
}

void aoProgredir(zip_t*, double fracao, void* estado) {
    static_cast<EstadoCallbacks*>(estado)->informa(qBound(0, int(fracao * 100.0), 100));
}

// libzip asks this after every block it writes, while progress reports only
// come on a change of the fraction: repeat the last one so a slow stretch
// still lets the caller pump events.
int aoPerguntarCancelamento(zip_t*, void* dados) {
    auto* estado = static_cast<EstadoCallbacks*>(dados);
    if (estado->instanteUltimo >= 0 &&
        estado->relogio() - estado->instanteUltimo >= TCompressao::IntervaloRepeticaoMs)
        estado->informa(estado->ultimo);
    return estado->deveParar() ? 1 : 0;
}

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, FechaZip>;

const QString kOutraCopia = QStringLiteral("Informe outra cópia de segurança.");

// The library's reasons are English: the user is told in Portuguese what the
// file is and what to do.
QString causaAbertura(const QString& arquivo, int codigo) {
    QFile f(arquivo);
    const bool aberto = f.open(QIODevice::ReadOnly);
    const QByteArray inicio = aberto ? f.read(4) : QByteArray();
    if (aberto && f.size() == 0)
        return QStringLiteral("O arquivo %1 está vazio. %2").arg(arquivo, kOutraCopia);
    switch (codigo) {
    case ZIP_ER_NOZIP:
        // A file that starts as an archive and has no end was cut short.
        if (inicio == QByteArrayLiteral("PK\x03\x04"))
            return QStringLiteral("O arquivo %1 está incompleto ou danificado. %2").arg(arquivo, kOutraCopia);
        return QStringLiteral("O arquivo %1 não é uma cópia de segurança gravada pelo programa. %2")
            .arg(arquivo, kOutraCopia);
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_CRC:
        return QStringLiteral("O arquivo %1 está incompleto ou danificado. %2").arg(arquivo, kOutraCopia);
    case ZIP_ER_EXISTS:
        return QStringLiteral("O arquivo %1 contém dois arquivos de mesmo nome. %2")
            .arg(arquivo, kOutraCopia);
    default:
        return QStringLiteral("Não foi possível abrir o arquivo %1 (%2). Verifique se ele pode ser lido.")
            .arg(arquivo, textoErro(codigo));
    }
}

// Why an archive could not be written, in Portuguese with what to do: the
// system's cause when libzip kept one (a full disk above all).
QString causaGravacao(const QString& destino, zip_error_t* erro) {
    const int sistema = zip_error_system_type(erro) == ZIP_ET_SYS ? zip_error_code_system(erro) : 0;
    const QString pasta = QDir::toNativeSeparators(QFileInfo(destino).absolutePath());
    if (sistema == ENOSPC || sistema == EDQUOT)
        return QStringLiteral("Não há espaço livre suficiente na pasta %1 para gravar a cópia de segurança. "
                              "Libere espaço no disco ou informe outra pasta e tente novamente.")
            .arg(pasta);
    if (sistema != 0)
        return QStringLiteral("Não foi possível gravar a cópia de segurança na pasta %1: %2. Informe outra "
                              "pasta e tente novamente.")
            .arg(pasta, duraveis::causaDoErro(sistema));
    return QStringLiteral("Não foi possível gravar a cópia de segurança %1 (%2). Informe outra pasta e tente "
                          "novamente.")
        .arg(QDir::toNativeSeparators(destino), textoErro(erro));
}

// libzip reads an empty member without looking at its checksum: one whose
// checksum is not that of no bytes was damaged or cut.
bool vazioDanificado(const zip_stat_t& st) {
    return st.size == 0 && (st.valid & ZIP_STAT_CRC) && st.crc != 0;
}

QString causaDanificado(const QString& nome) {
    return QStringLiteral("O conteúdo de %1 na cópia está danificado. %2").arg(nome, kOutraCopia);
}

ZipPtr abreParaLeitura(const QString& arquivo, QString& causa) {
    // The library's open would wait on a named pipe for a writer.
    if (const regular::Tipo tipo = regular::TipoDe(arquivo); regular::Recusado(tipo)) {
        causa = regular::Recusa(arquivo, tipo);
        return ZipPtr(nullptr);
    }
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z)
        causa = causaAbertura(arquivo, codigo);
    return ZipPtr(z);
}

// Process-wide: the free-space answer a test puts in; none: the system's.
TCompressao::EspacoLivre& consultaEspacoLivre() {
    static TCompressao::EspacoLivre consulta;
    return consulta;
}

struct Membro {
    zip_uint64_t indice = 0;
    QString nome;
    qint64 tamanho = 0;
};

// A member that is a regular file: no folder entry and no link or device by
// its Unix mode (archives from elsewhere may carry no mode at all).
bool membroRegular(zip_t* z, zip_uint64_t i, const QString& nome) {
    if (nome.endsWith(QLatin1Char('/')))
        return false;
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0)
        return false;
    if (sistema == ZIP_OPSYS_UNIX) {
        const zip_uint32_t modo = atributos >> 16;
        if (modo != 0 && (modo & S_IFMT) != S_IFREG)
            return false;
    }
    return true;
}

// Copies one member to `caminho`, never more than `limite` bytes.
bool extraiMembro(zip_t* z, const Membro& m, const QString& caminho, qint64 limite, qint64& feitos,
                  qint64 total, EstadoCallbacks& estado, QString& causa) {
    zip_file_t* zf = zip_fopen_index(z, m.indice, 0);
    if (!zf) {
        causa = QStringLiteral("Não foi possível ler %1: %2").arg(m.nome, textoErro(zip_get_error(z)));
        return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guarda(zf, zip_fclose);
    QFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        causa = QStringLiteral("Não foi possível criar %1: %2").arg(caminho, saida.errorString());
        return false;
    }
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    qint64 escritos = 0;
    for (;;) {
        if (estado.deveParar())
            return false;
        const zip_int64_t lidos = zip_fread(zf, bloco.data(), zip_uint64_t(bloco.size()));
        if (lidos < 0) {
            zip_error_t* erro = zip_file_get_error(zf);
            causa = zip_error_code_zip(erro) == ZIP_ER_CRC
                        ? causaDanificado(m.nome)
                        : QStringLiteral("Não foi possível ler %1: %2").arg(m.nome, textoErro(erro));
            return false;
        }
        if (lidos == 0)
            break;
        escritos += lidos;
        if (escritos > limite || escritos > m.tamanho) {
            causa = QStringLiteral("O arquivo %1 excede o tamanho declarado ou permitido.").arg(m.nome);
            return false;
        }
        if (saida.write(bloco.constData(), lidos) != lidos) {
            causa = QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, saida.errorString());
            return false;
        }
        feitos += lidos;
        estado.informa(total > 0 ? int(feitos * 100 / total) : 100);
    }
    // The library does not hold an inflated member to the size its headers
    // give: one that ends short was damaged or cut.
    if (escritos != m.tamanho) {
        causa = causaDanificado(m.nome);
        return false;
    }
    if (!saida.flush()) {
        causa = QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, saida.errorString());
        return false;
    }
    return true;
}

// Reads a written archive back before it takes the place of an earlier one:
// the members of `arquivos` in their order, each of its file's size, every
// byte inflated against its CRC-32. Each block read lets the caller pump
// events and stop, as a block written does.
bool confereGravado(const QString& gravado, const QStringList& arquivos, EstadoCallbacks& estado,
                    QString& causa) {
    const QString onde = QDir::toNativeSeparators(gravado);
    const auto falhou = [&](const QString& motivo) {
        causa =
            QStringLiteral("A cópia de segurança gravada em %1 não confere com os arquivos copiados (%2): a "
                           "gravação no disco falhou. A cópia anterior, se havia, foi mantida. Verifique o "
                           "disco ou informe outra pasta e tente novamente.")
                .arg(onde, motivo);
        return false;
    };
    int codigo = 0;
    ZipPtr zip(zip_open(QFile::encodeName(gravado).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    if (!zip)
        return falhou(textoErro(codigo));
    zip_t* z = zip.get();
    if (zip_get_num_entries(z, 0) != zip_int64_t(arquivos.size()))
        return falhou(QStringLiteral("quantidade de arquivos"));
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QString nome = QFileInfo(arquivos[i]).fileName();
        const qint64 tamanho = QFileInfo(arquivos[i]).size();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            QString::fromUtf8(st.name) != nome || !(st.valid & ZIP_STAT_SIZE) || qint64(st.size) != tamanho ||
            vazioDanificado(st))
            return falhou(nome);
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> membro(zip_fopen_index(z, zip_uint64_t(i), 0),
                                                                 zip_fclose);
        if (!membro)
            return falhou(nome);
        qint64 lidos = 0;
        for (;;) {
            if (aoPerguntarCancelamento(z, &estado) != 0)
                return false;
            const zip_int64_t n = zip_fread(membro.get(), bloco.data(), zip_uint64_t(bloco.size()));
            if (n < 0)
                return falhou(nome);
            if (n == 0)
                break;
            lidos += n;
        }
        if (lidos != tamanho)
            return falhou(nome);
    }
    return true;
}

// Process-wide: the transmission's gauge, set by the window that shows it for
// the compression it starts with no owner between them.
Progresso& gaugeTransmissao() {
    static Progresso gauge;
    return gauge;
}

} // namespace

void TCompressao::SetaEspacoLivre(EspacoLivre consulta) {
    consultaEspacoLivre() = std::move(consulta);
}

bool TCompressao::NomeMembroAceito(const QString& nome) {
    // Anchored at the very end: "$" would also let a final line break through.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
                                           "ZORV(\\.FDB|2013\\d{15}\\.FDB|2013\\d{18}\\.FDB)")),
                                       QRegularExpression::CaseInsensitiveOption);
    // \d would also take other scripts' digits: only ASCII names pass.
    for (QChar c : nome)
        if (c.unicode() > 0x7F)
            return false;
    return re.match(nome).hasMatch();
}

Resultado TCompressao::falha(const QString& causa) {
    m_causa = causa;
    return Falhou;
}

bool TCompressao::AdicionaArquivo(const QString& caminho) {
    const QFileInfo info(caminho);
    QFile f(caminho);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        m_causa = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                      .arg(QDir::toNativeSeparators(caminho),
                           info.exists() ? f.errorString() : QStringLiteral("arquivo inexistente"));
        return false;
    }
    for (const QString& outro : std::as_const(m_arquivos))
        if (QFileInfo(outro).fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            m_causa = QStringLiteral("O arquivo %1 já foi incluído.").arg(info.fileName());
            return false;
        }
    m_arquivos << info.absoluteFilePath();
    return true;
}

void TCompressao::CancelarCompressao() {
    if (m_rodando)
        m_cancelar = true;
}

Resultado TCompressao::Comprimir(const QString& destino, const Progresso& progresso) {
    const QStringList arquivos = std::exchange(m_arquivos, {});
    m_causa.clear();
    m_cancelar = false;
    const QString temporario = destino + QStringLiteral(".tmp");
    const QFileInfo pasta(QFileInfo(destino).absolutePath());
    if (!pasta.isDir())
        return falha(
            QStringLiteral("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta.filePath())));
    // The archive and libzip's own "<temporario>.XXXXXX", recorded before
    // either is written: a kill leaves them to the next start.
    const TTemporariosRegistrados::Guarda registro(temporario, true);
    QFile::remove(temporario);

    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z)
        return falha(QStringLiteral("Não foi possível criar %1: %2").arg(temporario, textoErro(codigo)));
    ZipPtr zip(z);
    for (const QString& arquivo : arquivos) {
        zip_source_t* fonte = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        const zip_int64_t indice = fonte ? zip_file_add(z, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (indice < 0) {
            if (fonte)
                zip_source_free(fonte);
            return falha(
                QStringLiteral("Não foi possível incluir %1: %2").arg(arquivo, textoErro(zip_get_error(z))));
        }
        zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_DEFLATE, 0);
    }

    EstadoCallbacks estado(progresso, m_cancelar, m_relogio);
    zip_register_progress_callback_with_state(z, 0.001, aoProgredir, nullptr, &estado);
    zip_register_cancel_callback_with_state(z, aoPerguntarCancelamento, nullptr, &estado);
    m_rodando = true;
    estado.informa(0);
    const bool fechou = zip_close(z) == 0;
    m_rodando = false;
    if (fechou)
        zip.release();
    else
        m_causa = causaGravacao(destino, zip_get_error(z));
    zip.reset(); // discards a failed archive and libzip's own temporary file

    const bool cancelado = m_cancelar;
    m_cancelar = false;
    if (!fechou || cancelado || estado.excecao) {
        QFile::remove(temporario);
        return fimInterrompido(estado, cancelado, m_causa);
    }
    // An archive of no files is never written by libzip.
    if (!QFileInfo::exists(temporario))
        return falha(QStringLiteral("Nenhum arquivo a gravar em %1.").arg(destino));
    m_rodando = true;
    const bool confere = confereGravado(temporario, arquivos, estado, m_causa);
    m_rodando = false;
    if (!confere || m_cancelar || estado.excecao) {
        const bool canceladoNaConferencia = m_cancelar;
        m_cancelar = false;
        QFile::remove(temporario);
        return fimInterrompido(estado, canceladoNaConferencia, m_causa);
    }
    if (!renomeiaSobre(temporario, destino, m_causa)) {
        QFile::remove(temporario);
        return Falhou;
    }
    estado.informa(100);
    return Concluido;
}

Resultado TCompressao::Descomprimir(const QString& arquivo, const QString& pasta,
                                    const Progresso& progresso) {
    m_causa.clear();
    m_cancelar = false;
    QDir dir(pasta);
    if (QString causa; !folders::makeFolder(pasta, &causa))
        return falha(QStringLiteral("Não foi possível criar a pasta %1. Causa: %2.")
                         .arg(QDir::toNativeSeparators(pasta), causa));
    if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return falha(QStringLiteral("A pasta %1 não está vazia.").arg(pasta));

    ZipPtr zip = abreParaLeitura(arquivo, m_causa);
    if (!zip)
        return Falhou;
    zip_t* z = zip.get();
    const zip_int64_t quantos = zip_get_num_entries(z, 0);
    if (quantos <= 0)
        return falha(QStringLiteral("O arquivo %1 está vazio. %2").arg(arquivo, kOutraCopia));
    if (quantos > MaximoMembros)
        return falha(
            QStringLiteral("O arquivo %1 contém arquivos demais (mais de %2) para uma cópia de segurança "
                           "do programa. %3")
                .arg(arquivo)
                .arg(MaximoMembros)
                .arg(kOutraCopia));

    // Every member is judged before anything is written.
    QList<Membro> membros;
    QSet<QString> vistos;
    qint64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(quantos); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, i, ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return falha(QStringLiteral("O arquivo %1 está corrompido. %2").arg(arquivo, kOutraCopia));
        const QString nome = QString::fromUtf8(st.name);
        if (!NomeMembroAceito(nome))
            return falha(
                QStringLiteral("O arquivo %1 contém um nome não aceito: %2. Uma cópia de segurança do "
                               "programa contém apenas o catálogo e declarações. %3")
                    .arg(arquivo, nome, kOutraCopia));
        if (!membroRegular(z, i, nome))
            return falha(
                QStringLiteral("O arquivo %1 contém %2, que não é um arquivo comum (atalho, pasta ou "
                               "dispositivo). %3")
                    .arg(arquivo, nome, kOutraCopia));
        const QString chave = nome.toUpper();
        if (vistos.contains(chave))
            return falha(
                QStringLiteral("O arquivo %1 contém o nome %2 repetido. %3").arg(arquivo, nome, kOutraCopia));
        vistos.insert(chave);
        if (st.size > zip_uint64_t(m_tamanhoMaximo))
            return falha(QStringLiteral("O arquivo %1 da cópia excede o tamanho permitido. %2")
                             .arg(nome, kOutraCopia));
        if (vazioDanificado(st))
            return falha(causaDanificado(nome));
        membros << Membro{i, nome, qint64(st.size)};
        total += qint64(st.size);
    }
    qint64 livre = -1;
    if (consultaEspacoLivre()) {
        livre = consultaEspacoLivre()(dir.absolutePath());
    } else {
        const QStorageInfo volume(dir.absolutePath());
        if (volume.isValid())
            livre = volume.bytesAvailable();
    }
    if (livre >= 0 && total > livre)
        return falha(
            QStringLiteral("Não há espaço livre suficiente na pasta %1 para expandir a cópia. Libere espaço "
                           "no disco e tente novamente.")
                .arg(pasta));

    EstadoCallbacks estado(progresso, m_cancelar, m_relogio);
    m_rodando = true;
    estado.informa(0);
    qint64 feitos = 0;
    bool ok = true;
    for (const Membro& m : std::as_const(membros)) {
        if (!extraiMembro(z, m, dir.filePath(m.nome), m_tamanhoMaximo, feitos, total, estado, m_causa)) {
            ok = false;
            break;
        }
    }
    m_rodando = false;
    const bool cancelado = m_cancelar || estado.excecao;
    m_cancelar = false;
    if (ok && !cancelado)
        return Concluido;

    // Only what this run wrote is there: the folder was empty.
    for (const Membro& m : std::as_const(membros))
        QFile::remove(dir.filePath(m.nome));
    return fimInterrompido(estado, cancelado, m_causa);
}

Resultado TCompressao::DescomprimirZorv(const QString& arquivo, const QString& pasta,
                                        const Progresso& progresso) {
    m_causa.clear();
    m_cancelar = false;
    ZipPtr zip = abreParaLeitura(arquivo, m_causa);
    if (!zip)
        return Falhou;
    zip_t* z = zip.get();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_get_num_entries(z, 0) != 1 || zip_stat_index(z, 0, ZIP_FL_ENC_GUESS, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || !membroRegular(z, 0, QString::fromUtf8(st.name)))
        return falha(QStringLiteral("O arquivo %1 não é uma declaração gravada.").arg(arquivo));
    if (st.size > zip_uint64_t(m_tamanhoMaximo))
        return falha(QStringLiteral("O arquivo %1 excede o tamanho permitido.").arg(arquivo));
    if (vazioDanificado(st))
        return falha(causaDanificado(QString::fromUtf8(st.name)));

    const QString final = QDir(pasta).filePath(QStringLiteral("declar.txt"));
    const QString temporario = final + QStringLiteral(".tmp");
    QFile::remove(temporario);
    EstadoCallbacks estado(progresso, m_cancelar, m_relogio);
    m_rodando = true;
    estado.informa(0);
    qint64 feitos = 0;
    const bool ok = extraiMembro(z, Membro{0, QString::fromUtf8(st.name), qint64(st.size)}, temporario,
                                 m_tamanhoMaximo, feitos, qint64(st.size), estado, m_causa);
    m_rodando = false;
    const bool cancelado = m_cancelar || estado.excecao;
    m_cancelar = false;
    if (ok && !cancelado && renomeiaSobre(temporario, final, m_causa))
        return Concluido;
    QFile::remove(temporario);
    return fimInterrompido(estado, cancelado, m_causa);
}

void SetaGaugeTransmissao(Progresso gauge) {
    gaugeTransmissao() = std::move(gauge);
}

const Progresso& GaugeTransmissao() {
    return gaugeTransmissao();
}

} // namespace zorv::compressao
