// libFuzzer target: any bytes as a backup archive handed to the restore, which
// expands it into its emptied staging folder through the program's archive
// object (one for the whole process, as the program keeps it). While the
// expansion runs nothing may be created, changed or removed outside that
// folder. After it, the folder holds exactly the archive's members under
// accepted names, whole, or (refused, failed or cancelled) nothing, with a
// cause to show; progress stays within 0 to 100. An expanded archive is run
// once more, cancelled halfway, and must leave the folder empty.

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

#include <sys/wait.h>
#include <zip.h>

#include "GuardaEscrita.h"
#include "platform/compressao/TCompressao.h"

namespace {

using zorv::compressao::TCompressao;

std::unique_ptr<QTemporaryDir> g_raiz;
QString g_arquivo;
QString g_pasta;
QByteArray g_pastaLocal;
TCompressao* g_compressao = nullptr;

// A member within this many bytes keeps each run short (a few small inputs
// inflate to the cap, and each expansion is read three times), yet takes
// three of the copy's 64 KiB blocks; the refusals beyond the cap and beyond
// the free space are the same comparisons at any size.
constexpr qint64 kTamanhoMaximo = qint64(160) << 10;
constexpr qint64 kEspacoLivre = qint64(400) << 10;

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

// What libzip itself reads of the member, to compare with the expanded file.
QByteArray membroLido(zip_t* z, zip_uint64_t i, qint64 tamanho) {
    zip_file_t* f = zip_fopen_index(z, i, 0);
    confere(f != nullptr, "membro aceito que não se abre de novo");
    QByteArray r(tamanho + 1, Qt::Uninitialized);
    const zip_int64_t n = zip_fread(f, r.data(), zip_uint64_t(r.size()));
    zip_fclose(f);
    confere(n == tamanho, "membro aceito que não se lê de novo inteiro");
    r.truncate(qsizetype(n));
    return r;
}

// After an expansion that said it was done: one regular file per member,
// named as the archive names it, with its bytes.
void confereExpandido() {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(g_arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    confere(z != nullptr, "arquivo expandido que não se abre de novo");
    const zip_int64_t quantos = zip_get_num_entries(z, 0);
    confere(quantos >= 1 && quantos <= TCompressao::MaximoMembros, "quantidade de membros fora do limite");
    QStringList esperados;
    QSet<QString> chaves;
    for (zip_uint64_t i = 0; i < zip_uint64_t(quantos); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        confere(zip_stat_index(z, i, ZIP_FL_ENC_GUESS, &st) == 0, "membro sem dados");
        const QString nome = QString::fromUtf8(st.name);
        confere(TCompressao::NomeMembroAceito(nome), "membro de nome não aceito expandido");
        confere(!chaves.contains(nome.toUpper()), "dois membros do mesmo nome expandidos");
        chaves.insert(nome.toUpper());
        confere(qint64(st.size) <= kTamanhoMaximo, "membro além do tamanho permitido expandido");
        const QFileInfo f(QDir(g_pasta).filePath(nome));
        confere(f.isFile() && !f.isSymLink(), "membro expandido que não é um arquivo comum");
        QFile arquivo(f.filePath());
        confere(arquivo.open(QIODevice::ReadOnly), "membro expandido ilegível");
        confere(arquivo.readAll() == membroLido(z, i, qint64(st.size)), "membro expandido difere da cópia");
        esperados << nome;
    }
    zip_discard(z);
    esperados.sort();
    confere(conteudo(g_pasta) == esperados, "a pasta tem outros arquivos além dos membros");
}

void esvazia() {
    for (const QString& nome : conteudo(g_pasta))
        confere(QFile::remove(QDir(g_pasta).filePath(nome)), "arquivo expandido que não se apaga");
}

// One expansion as the restore runs it; `cancelaEm` > 0 asks to stop at that progress report.
zorv::compressao::Resultado expande(int cancelaEm, int& relatos) {
    relatos = 0;
    const zorv::fuzz::Vigia vigia(g_pastaLocal.constData());
    return g_compressao->Descomprimir(g_arquivo, g_pasta, [&](int percentual) {
        confere(percentual >= 0 && percentual <= 100, "progresso fora de 0 a 100");
        if (++relatos == cancelaEm)
            g_compressao->CancelarCompressao();
    });
}

} // namespace

// Each member is copied through a 64 KiB block: filling it on every
// allocation, and returning its pages to the system for the next run to fault
// them in again, would cost more than the expansion.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:malloc_context_size=10:quarantine_size_mb=32:detect_leaks=1:"
           "allocator_release_to_os_interval_ms=-1";
}

// Qt's locale data, made on first use and kept for the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QLocale::QLocale\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // libzip turns each member's time into local time: with no zone named,
    // the C library looks at the zone file again for every member.
    qputenv("TZ", "UTC");
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_raiz = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-copia-XXXXXX"));
    if (!g_raiz || !g_raiz->isValid())
        g_raiz = std::make_unique<QTemporaryDir>();
    confere(g_raiz->isValid(), "pasta temporária");
    g_arquivo = g_raiz->filePath(QStringLiteral("copia.cmp"));
    g_pasta = g_raiz->filePath(QStringLiteral("TEMP"));
    confere(QDir().mkpath(g_pasta), "pasta de expansão");
    g_pastaLocal = QFile::encodeName(g_pasta);
    static TCompressao compressao;
    compressao.SetaTamanhoMaximo(kTamanhoMaximo);
    TCompressao::SetaEspacoLivre([](const QString&) { return kEspacoLivre; });
    g_compressao = &compressao;

    // The guard sees the library's writes: one outside the folder, with the guard armed, must stop us.
    const pid_t filho = fork();
    if (filho == 0) {
        ::close(2);
        const zorv::fuzz::Vigia vigia(g_pastaLocal.constData());
        QFile fora(g_raiz->filePath(QStringLiteral("fora")));
        (void)fora.open(QIODevice::WriteOnly);
        std::_Exit(0);
    }
    int situacao = 0;
    confere(filho > 0 && waitpid(filho, &situacao, 0) == filho && WIFSIGNALED(situacao) &&
                !QFileInfo::exists(g_raiz->filePath(QStringLiteral("fora"))),
            "a guarda não viu uma escrita fora da pasta");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    {
        QFile f(g_arquivo);
        confere(f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    f.write(reinterpret_cast<const char*>(dados), qint64(tamanho)) == qint64(tamanho),
                "entrada não gravada");
    }
    confere(conteudo(g_pasta).isEmpty(), "a pasta de expansão não começou vazia");
    int relatos = 0;
    const auto resultado = expande(0, relatos);
    const QStringList raiz = conteudo(g_raiz->path());
    confere(raiz == QStringList({QStringLiteral("TEMP"), QStringLiteral("copia.cmp")}),
            "arquivo criado ao lado da pasta de expansão");
    if (resultado != zorv::compressao::Concluido) {
        confere(resultado == zorv::compressao::Falhou, "expansão sem cancelamento dada como cancelada");
        confere(!g_compressao->Causa().isEmpty(), "recusa sem causa");
        confere(conteudo(g_pasta).isEmpty(), "recusa que deixou arquivos");
        return 0;
    }
    confere(g_compressao->Causa().isEmpty(), "expansão concluída com causa");
    confereExpandido();
    esvazia();
    // The same archive stopped halfway leaves nothing.
    if (relatos > 1) {
        int outros = 0;
        const auto cancelado = expande(relatos / 2, outros);
        confere(cancelado == zorv::compressao::Cancelado, "cancelamento não atendido");
        confere(!g_compressao->Causa().isEmpty(), "cancelamento sem causa");
        confere(conteudo(g_pasta).isEmpty(), "cancelamento que deixou arquivos");
    }
    return 0;
}
