// libFuzzer target: any bytes as a declaration text file, through the
// pre-analysis and the analysis pass. The record prototypes are built once per
// layout version for the whole process (building them costs more than
// analysing a small input); that a reused pool gives the results of a fresh
// one is a unit test of the import.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "import/AnaliseArquivo.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaAnalise.h"
#include "leiaute/TTabelaRegistros.h"
#include "import/TobjectPool.h"
#include "support/AnaliseHarness.h"
#include "platform/text/Cp1252.h"

namespace {

std::unique_ptr<QTemporaryDir> g_pasta;
QString g_arquivo;
// The input file stays open across runs and is overwritten in place: opening,
// truncating and closing it cost more than a small input's analysis.
int g_entrada = -1;
std::unique_ptr<zorv::TobjectPool> g_pools[4];
zorv::test::ConsultasFake* g_consultas = nullptr;

void analisa(const QString& arquivo, int versao) {
    using namespace zorv;
    std::unique_ptr<TobjectPool>& pool = g_pools[versao];
    if (!pool)
        pool = std::make_unique<TobjectPool>(versao, nullptr);
    TArquivoDados e;
    e.SetConsultas(g_consultas);
    e.AbreLog(g_pasta->filePath(QStringLiteral("dec.log")));
    e.Versao = quint8(versao);
    {
        TFachadaAnalise fachada(e, *pool);
        if (fachada.Abre(arquivo)) {
            PreAnalisaCabecalho(fachada);
            if (!e.Parado)
                AnalisaArquivo(fachada);
        }
    }
    e.FechaLog();
    if (e.SituacaoFinal() > TSituacaoImportacao::LimiteErrosPlanoSaudeIgnorado)
        std::abort();
}

} // namespace

// Filling every allocation would cost more than the analysis of a small input;
// so would recording 30 frames for each of its many small allocations and
// cycling them through a 256 MB quarantine; so would returning freed pages to
// the system only for the next input to fault them in again. Run a found input
// again with ASAN_OPTIONS=malloc_context_size=30 for the allocation stacks in full.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:malloc_context_size=5:quarantine_size_mb=32:detect_leaks=1:"
           "allocator_release_to_os_interval_ms=-1";
}

// Qt makes its default collator and locale on first use and keeps them for
// the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QCollator::defaultCompare\nleak:QCollator::QCollator\nleak:QLocale::QLocale\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    // Each input is written, read and logged through files: keep them in memory when we can.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        g_pasta = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zorv-fuzz-XXXXXX"));
    if (!g_pasta || !g_pasta->isValid())
        g_pasta = std::make_unique<QTemporaryDir>();
    qputenv("ZORV2013_HOME", g_pasta->path().toLocal8Bit());
    g_arquivo = g_pasta->filePath(QStringLiteral("entrada.txt"));
    g_entrada =
        ::open(QFile::encodeName(g_arquivo).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (g_entrada < 0)
        std::abort();
    // The rule catalogue warns on stderr for every throwing check; keep the output readable.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // The order rule of INF compares as the locale does: make Qt's collator now.
    (void)QString::localeAwareCompare(QStringLiteral("1"), QStringLiteral("2"));
    static zorv::test::ConsultasFake consultas;
    zorv::test::PreencheConsultas(consultas);
    g_consultas = &consultas;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    if (::pwrite(g_entrada, dados, tamanho, 0) != ssize_t(tamanho) ||
        ::ftruncate(g_entrada, off_t(tamanho)) != 0)
        std::abort();
    // The layout version from the first line, taken from the bytes at hand
    // rather than by opening the file once more. Unrecognised first lines are
    // still analysed, as version 3 or 2 by the first byte, so that mutations
    // reach the records.
    const auto* texto = reinterpret_cast<const char*>(dados);
    const auto* fimLinha = static_cast<const char*>(std::memchr(texto, '\n', tamanho));
    const QByteArray primeira(texto, fimLinha ? fimLinha - texto : qsizetype(tamanho));
    int versao = zorv::TTabelaRegistros::VersaoDaPrimeiraLinha(zorv::cp1252::decode(primeira));
    if (versao == 0)
        versao = (tamanho > 0 && (dados[0] & 1)) ? 2 : 3;
    analisa(g_arquivo, versao);
    return 0;
}
