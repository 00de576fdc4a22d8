// libFuzzer target: any bytes as a declaration text file, through the
// pre-analysis and the analysis pass. The same input analysed twice must give
// the same log and the same line marks.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "import/AnaliseArquivo.h"
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaAnalise.h"
#include "import/TTabelaRegistros.h"
#include "import/AnaliseHarness.h"

namespace {

std::unique_ptr<QTemporaryDir> g_pasta;

struct TRodada {
    QByteArray log;
    QByteArray marcas;
};

TRodada analisa(const QString& arquivo, int versao) {
    using namespace zorv;
    TRodada r;
    const QString caminhoLog = g_pasta->filePath(QStringLiteral("dec.log"));
    {
        TArquivoDados e;
        test::ConsultasFake consultas;
        test::PreencheConsultas(consultas);
        e.SetConsultas(&consultas);
        e.AbreLog(caminhoLog);
        e.Versao = quint8(versao);
        TFachadaAnalise fachada(e);
        if (fachada.Abre(arquivo)) {
            PreAnalisaCabecalho(fachada);
            if (!e.Parado)
                AnalisaArquivo(fachada);
        }
        e.FechaLog();
        for (qint64 n = 1; n <= e.LinhaAtual(); ++n)
            r.marcas.append(e.LinhaImportavel(n) ? '1' : '0');
        r.marcas.append(char('0' + e.SituacaoFinal()));
    }
    QFile f(caminhoLog);
    if (f.open(QIODevice::ReadOnly))
        r.log = f.readAll();
    return r;
}

} // namespace

// Filling every allocation would cost more than the analysis of a small input.
extern "C" const char* __asan_default_options() {
    return "max_malloc_fill_size=0:detect_leaks=1";
}

// Qt makes its default collator and locale on first use and keeps them for
// the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QCollator::defaultCompare\nleak:QCollator::QCollator\nleak:QLocale::QLocale\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    g_pasta = std::make_unique<QTemporaryDir>();
    qputenv("ZORV2013_HOME", g_pasta->path().toLocal8Bit());
    // The rule catalogue warns on stderr for every throwing check; keep the output readable.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // The order rule of INF compares as the locale does: make Qt's collator now.
    (void)QString::localeAwareCompare(QStringLiteral("1"), QStringLiteral("2"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QString arquivo = g_pasta->filePath(QStringLiteral("entrada.txt"));
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
    }
    // Unrecognised first lines are still analysed, as version 3 or 2 by the
    // first byte, so that mutations reach the records.
    int versao = zorv::TTabelaRegistros::VersaoDaPrimeiraLinha(zorv::TArquivoA::PrimeiraLinha(arquivo));
    if (versao == 0)
        versao = (tamanho > 0 && (dados[0] & 1)) ? 2 : 3;
    const TRodada primeira = analisa(arquivo, versao);
    const TRodada segunda = analisa(arquivo, versao);
    if (primeira.log != segunda.log || primeira.marcas != segunda.marcas)
        std::abort();
    return 0;
}
