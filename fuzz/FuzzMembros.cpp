// libFuzzer target: the restore's checks of an archive's members. The input
// describes the members (names near and far from the accepted ones, Unix
// kinds, sizes and checksums that lie, stored or deflated) and the disk (free
// space, size cap); the archive is written byte by byte and expanded as the
// restore does. An archive whose headers tell the truth is expanded exactly
// when a rule written here apart from the program's accepts every member:
// between 1 and the maximum of members, each named as the program names its
// databases, no two alike but for case, each a regular file within the cap,
// all within the free space. Then each file holds its member's bytes; else
// the folder is left empty with a cause. Nothing is ever written outside it.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include "GuardaEscrita.h"
#include "ZipCru.h"
#include "platform/compressao/TCompressao.h"

namespace {

using zorv::compressao::TCompressao;
using zorv::fuzz::MembroCru;

std::unique_ptr<QTemporaryDir> g_raiz;
QString g_arquivo;
QString g_pasta;
QByteArray g_pastaLocal;

void confere(bool condicao, const char* oque) {
    if (!condicao) {
        std::fprintf(stderr, "==FALHA== %s\n", oque);
        std::abort();
    }
}

QStringList conteudo(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                 QDir::Name);
}

bool digitos(const QByteArray& b, qsizetype de, qsizetype quantos) {
    for (qsizetype i = de; i < de + quantos; ++i)
        if (b[i] < '0' || b[i] > '9')
            return false;
    return true;
}

// The names of the program's databases, by their bytes: the catalogue, or a
// declaration of 15 (CPF) or 18 (CNPJ) digits; letters in any case.
bool nomeDeBanco(const QByteArray& nome) {
    const QByteArray m = nome.toUpper();
    if (m == "ZORV.FDB")
        return true;
    const qsizetype n = m.size() - 12;
    return (n == 15 || n == 18) && m.startsWith("ZORV2013") && m.endsWith(".FDB") && digitos(m, 8, n);
}

bool regular(const MembroCru& m) {
    return m.sistema != 3 || m.modo == 0 || (m.modo & S_IFMT) == S_IFREG;
}

QByteArray digitosDe(FuzzedDataProvider& d, int quantos) {
    QByteArray r;
    for (int i = 0; i < quantos; ++i)
        r += char('0' + d.ConsumeIntegralInRange(0, 9));
    return r;
}

QByteArray nomeValido(FuzzedDataProvider& d) {
    QByteArray nome;
    switch (d.ConsumeIntegralInRange(0, 2)) {
    case 0:
        nome = "ZORV.FDB";
        break;
    case 1:
        nome = "ZORV2013" + digitosDe(d, 15) + ".FDB";
        break;
    default:
        nome = "ZORV2013" + digitosDe(d, 18) + ".FDB";
        break;
    }
    const auto caixa = d.ConsumeIntegral<std::uint32_t>();
    for (qsizetype i = 0; i < nome.size() && i < 32; ++i)
        if (caixa >> i & 1)
            nome[i] = char(QChar::toLower(uint(uchar(nome[i]))));
    return nome;
}

QByteArray nome(FuzzedDataProvider& d) {
    static const char* const prefixos[] = {"../", "/", "a/", "C:\\", "..\\", "./", "/tmp/", "~/"};
    static const char* const sufixos[] = {"/", "\\", " ", ".", ".tmp", "\n"};
    switch (d.ConsumeIntegralInRange(0, 5)) {
    case 0: {
        const std::string cru = d.ConsumeRandomLengthString(48);
        return QByteArray(cru.data(), qsizetype(cru.size()));
    }
    case 1: { // one byte changed, taken out or put in
        QByteArray n = nomeValido(d);
        const auto i = d.ConsumeIntegralInRange<qsizetype>(0, n.size());
        const char c = char(d.ConsumeIntegral<std::uint8_t>());
        switch (d.ConsumeIntegralInRange(0, 2)) {
        case 0:
            n.insert(i, c);
            break;
        case 1:
            if (i < n.size())
                n[i] = c;
            break;
        default:
            n.remove(i, 1);
            break;
        }
        return n;
    }
    case 2:
        return d.PickValueInArray(prefixos) + nomeValido(d);
    case 3:
        return nomeValido(d) + d.PickValueInArray(sufixos);
    default:
        return nomeValido(d);
    }
}

quint16 modo(FuzzedDataProvider& d) {
    static const quint16 modos[] = {
        S_IFREG | 0644, 0, S_IFLNK | 0777, S_IFDIR | 0755, S_IFIFO | 0644, S_IFCHR | 0644, S_IFBLK | 0644,
        S_IFSOCK | 0644};
    return d.ConsumeBool() ? d.PickValueInArray(modos) : d.ConsumeIntegral<quint16>();
}

MembroCru membro(FuzzedDataProvider& d) {
    MembroCru m;
    m.nome = nome(d);
    m.sistema = d.ConsumeIntegralInRange(0, 3) == 0 ? 0 : 3;
    m.modo = modo(d);
    m.deflate = d.ConsumeBool();
    m.utf8 = d.ConsumeBool();
    const std::string dados = d.ConsumeRandomLengthString(96);
    m.dados = QByteArray(dados.data(), qsizetype(dados.size()));
    if (d.ConsumeIntegralInRange(0, 7) == 0)
        m.tamanhoDeclarado = qMax<qint64>(0, m.dados.size() + d.ConsumeIntegralInRange(-4, 4));
    m.crcErrado = d.ConsumeIntegralInRange(0, 15) == 0;
    return m;
}

qint64 declarado(const QList<MembroCru>& membros) {
    qint64 total = 0;
    for (const MembroCru& m : membros)
        total += m.tamanhoDeclarado >= 0 ? m.tamanhoDeclarado : m.dados.size();
    return total;
}

// Writes the archive, expands it as the restore does and holds the result to
// the rule; `causa`, when given, must be part of the refusal's cause.
void expandeEConfere(const QList<MembroCru>& membros, qint64 maximo, qint64 livre, const QString& causa) {
    const qint64 total = declarado(membros);
    {
        QFile f(g_arquivo);
        const QByteArray zip = zorv::fuzz::zipCru(membros);
        confere(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(zip) == zip.size(),
                "entrada não gravada");
    }
    confere(conteudo(g_pasta).isEmpty(), "a pasta de expansão não começou vazia");
    TCompressao compressao;
    compressao.SetaTamanhoMaximo(maximo);
    TCompressao::SetaEspacoLivre([livre](const QString&) { return livre; });
    zorv::compressao::Resultado resultado;
    {
        const zorv::fuzz::Vigia vigia(g_pastaLocal.constData());
        resultado = compressao.Descomprimir(g_arquivo, g_pasta);
    }
    confere(conteudo(g_raiz->path()) == QStringList({QStringLiteral("TEMP"), QStringLiteral("copia.cmp")}),
            "arquivo criado ao lado da pasta de expansão");
    // A found input told member by member: ZORV_FUZZ_MOSTRA=1 fuzz_membros <input>
    if (causa.isEmpty() && qEnvironmentVariableIsSet("ZORV_FUZZ_MOSTRA")) {
        for (const MembroCru& m : membros)
            std::fprintf(
                stderr, "membro %s sistema %d modo %o %s utf8 %d dados %s declarado %lld crc errado %d\n",
                m.nome.toPercentEncoding().constData(), m.sistema, m.modo, m.deflate ? "deflate" : "stored",
                int(m.utf8), m.dados.toHex().constData(), m.tamanhoDeclarado, int(m.crcErrado));
        std::fprintf(stderr, "máximo %lld livre %lld resultado %d causa %s\n", maximo, livre, int(resultado),
                     qPrintable(compressao.Causa()));
    }

    bool mente = false;
    // A free space below zero stands for a volume that could not be asked.
    bool aceitavel =
        !membros.isEmpty() && membros.size() <= TCompressao::MaximoMembros && (livre < 0 || total <= livre);
    QSet<QByteArray> chaves;
    for (const MembroCru& m : std::as_const(membros)) {
        mente = mente || m.mente();
        const qint64 tamanho = m.tamanhoDeclarado >= 0 ? m.tamanhoDeclarado : m.dados.size();
        aceitavel = aceitavel && nomeDeBanco(m.nome) && regular(m) && !chaves.contains(m.nome.toUpper()) &&
                    tamanho <= maximo;
        chaves.insert(m.nome.toUpper());
    }

    if (resultado != zorv::compressao::Concluido) {
        confere(resultado == zorv::compressao::Falhou, "expansão sem cancelamento dada como cancelada");
        confere(!compressao.Causa().isEmpty(), "recusa sem causa");
        confere(conteudo(g_pasta).isEmpty(), "recusa que deixou arquivos");
        confere(mente || !aceitavel, "cópia aceitável recusada");
        confere(compressao.Causa().contains(causa), "recusa com a causa errada");
        return;
    }
    confere(causa.isEmpty(), "cópia que devia ser recusada aceita");
    confere(aceitavel || mente, "cópia inaceitável expandida");
    // Whatever the headers claimed, only the members' own bytes reach the disk.
    QStringList nomes;
    for (const MembroCru& m : std::as_const(membros)) {
        const QString nome = QString::fromLatin1(m.nome);
        QFile f(QDir(g_pasta).filePath(nome));
        confere(f.open(QIODevice::ReadOnly) && f.readAll() == m.dados, "membro expandido difere do original");
        nomes << nome;
    }
    nomes.sort();
    confere(conteudo(g_pasta) == nomes, "a pasta tem outros arquivos além dos membros");
    for (const QString& n : std::as_const(nomes))
        confere(QFile::remove(QDir(g_pasta).filePath(n)), "arquivo expandido que não se apaga");
}

} // namespace

// Each member is copied through a 64 KiB block: filling it on every
// allocation, and returning its pages to the system for the next run to fault
// them in again, would cost more than the expansion.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:malloc_context_size=10:quarantine_size_mb=32:detect_leaks=1:"
           "allocator_release_to_os_interval_ms=-1";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:QLocale::QLocale\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // libzip turns each member's time into local time: with no zone named,
    // the C library looks at the zone file again for every member.
    qputenv("TZ", "UTC");
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_raiz = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-membros-XXXXXX"));
    if (!g_raiz || !g_raiz->isValid())
        g_raiz = std::make_unique<QTemporaryDir>();
    confere(g_raiz->isValid(), "pasta temporária");
    g_arquivo = g_raiz->filePath(QStringLiteral("copia.cmp"));
    g_pasta = g_raiz->filePath(QStringLiteral("TEMP"));
    confere(QDir().mkpath(g_pasta), "pasta de expansão");
    g_pastaLocal = QFile::encodeName(g_pasta);
    // The count's edge, once per process (ten thousand members cost more than
    // a thousand small archives): one member short of too many, the last one's
    // name then refusing it before anything is written, and one too many.
    for (int excesso : {0, 1}) {
        QList<MembroCru> membros;
        for (int i = 0; i < TCompressao::MaximoMembros - 1 + excesso; ++i)
            membros << MembroCru{"ZORV2013" + QByteArray::number(100000000000000LL + i) + ".FDB", {}};
        membros << MembroCru{"ZORV2013.FDB", {}};
        expandeEConfere(membros, TCompressao::TamanhoMaximoPadrao, qint64(1) << 40,
                        excesso ? QStringLiteral("arquivos demais")
                                : QStringLiteral("nome não aceito: ZORV2013.FDB"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamanho) {
    FuzzedDataProvider d(bytes, tamanho);
    QList<MembroCru> membros;
    const int quantos = d.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < quantos; ++i)
        membros << membro(d);
    const qint64 maximo =
        d.ConsumeBool() ? TCompressao::TamanhoMaximoPadrao : d.ConsumeIntegralInRange(0, 100);
    const qint64 total = declarado(membros);
    qint64 livre = qint64(1) << 40;
    switch (d.ConsumeIntegralInRange(0, 3)) {
    case 1:
        livre = total - 1;
        break;
    case 2:
        livre = total;
        break;
    case 3:
        livre = d.ConsumeIntegralInRange(0, 400);
        break;
    default:
        break;
    }
    expandeEConfere(membros, maximo, livre, {});
    return 0;
}
