// The text reader over a file of one long line: refused after reading the
// bound, whatever the file's size, in time and memory that do not grow with it.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include "ApoioBench.h"
#include "model/TArquivoTexto.h"

namespace {

using zorv::bench::memoriaKb;
using zorv::bench::pasta;

void linhaLonga(benchmark::State& state) {
    const qint64 mib = zorv::bench::tamanho(state.range(0));
    const QString arquivo = pasta().filePath(QStringLiteral("linha_%1.txt").arg(mib));
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const QByteArray bloco(1 << 20, 'x');
        for (qint64 i = 0; i < mib; ++i)
            f.write(bloco);
    }
    zorv::bench::devolveMemoriaLivre();
    zorv::bench::reiniciaPico();
    const qint64 rssAntes = memoriaKb("VmRSS");
    bool recusada = false;
    for (auto _ : state) {
        zorv::TArquivoTexto texto;
        texto.AbreLeitura(arquivo);
        QString linha;
        recusada = !texto.LeLinha(linha) && texto.Falhou();
        benchmark::DoNotOptimize(linha);
    }
    state.counters["recusada"] = recusada ? 1 : 0;
    state.counters["pico_kb_acima"] = double(memoriaKb("VmHWM") - rssAntes);
    QFile::remove(arquivo);
}

} // namespace

BENCHMARK(linhaLonga)->Arg(64)->Arg(400)->Unit(benchmark::kMillisecond);
