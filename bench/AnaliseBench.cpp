// The analysis pass over generated declaration files, timed beside a plain
// read-and-split of the same file in the same run.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "GeradorDeclaracao.h"
#include "ApoioBench.h"
#include "ResumoBench.h"
#include "import/AnaliseArquivo.h"
#include "import/TArquivoA.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaAnalise.h"
#include "support/AnaliseHarness.h"

namespace {

using zorv::bench::memoriaKb;
using zorv::bench::pasta;

// Runs three passes over one generated file in each iteration and times them with the same clock.
// Only the third, the analysis, is passed to SetIterationTime, so the time the library reports is
// the analysis alone; the two plain passes show up only in the counters.
void analise(benchmark::State& state) {
    // With ZORV_BENCH_ENSAIO set the sizes drop to a thousandth: 200000 beneficiaries become 200
    // and 10000 become 10.
    const int beneficiarios = int(zorv::bench::tamanho(state.range(0)));
    const bool faltosas = state.range(1) != 0;
    qputenv("ZORV2013_HOME", pasta().absolutePath().toLocal8Bit());
    // Both arguments go into the name, as in decl_10000_1.txt, so the variants never share a file.
    const QString arquivo =
        pasta().filePath(QStringLiteral("decl_%1_%2.txt").arg(beneficiarios).arg(faltosas));
    const GeradorDeclaracao::TResultado gerado = GeradorDeclaracao::Gera(arquivo, beneficiarios, faltosas);

    zorv::test::ConsultasFake consultas;
    zorv::bench::preencheConsultasGeradas(consultas);

    const qint64 rssAntes = memoriaKb("VmRSS");
    double segundosDivisao = 0, segundosCrua = 0, segundosAnalise = 0;
    qint64 linhasLidas = 0, erros = 0, rejeitados = 0, situacao = 0, pico = 0;
    for (auto _ : state) {
        // Plain read and split of every line.
        QElapsedTimer relogio;
        relogio.start();
        {
            // The reader lives in its own block, so closing it counts in the pass's time, as
            // destroying the analysis state does further down.
            zorv::TArquivoA leitor;
            leitor.Abre(arquivo);
            qint64 n = 0, itens = 0;
            while (leitor.ProximaLinha()) {
                ++n;
                itens += leitor.GetLinha().QtdCampos();
            }
            benchmark::DoNotOptimize(itens);
            linhasLidas = n;
        }
        segundosDivisao += double(relogio.nsecsElapsed()) / 1e9;

        // The same lines read and split with nothing of the program's reader.
        relogio.restart();
        {
            qint64 campos = 0;
            const qint64 n = zorv::bench::divisaoCrua(arquivo, campos);
            benchmark::DoNotOptimize(campos);
            // All three rates are computed from linhasLidas, so the comparison only holds if both
            // splitters see the same lines.
            if (n != linhasLidas)
                state.SkipWithError("the plain split counted other lines");
        }
        segundosCrua += double(relogio.nsecsElapsed()) / 1e9;

        // The peak of the analysis alone, from what the process holds now.
        zorv::bench::devolveMemoriaLivre();
        // Comes after the free memory is handed back: the peak restarts from the current resident
        // size, which would otherwise still include pages the two plain passes freed.
        zorv::bench::reiniciaPico();
        relogio.restart();
        {
            zorv::TArquivoDados e;
            e.SetConsultas(&consultas);
            e.AbreLog(pasta().filePath(QStringLiteral("dec.log")));
            zorv::test::AnalisaArquivoCompleto(arquivo, e);
            erros = e.QtdErros;
            rejeitados = e.RegistrosRejeitados;
            situacao = qint64(e.SituacaoFinal());
            // A figure for the whole process, so it includes what was resident before this pass;
            // the "RSS antes KB" counter gives a level to read it against.
            pico = memoriaKb("VmHWM");
        }
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        segundosAnalise += s;
        state.SetIterationTime(s);
    }
    // The seconds are sums over the iterations, so the lines are multiplied too: 1000000 lines, 2
    // iterations and 4 s give 500000 lines/s.
    const double it = double(state.iterations());
    state.counters["linhas"] = double(gerado.linhas);
    state.counters["MB"] = double(gerado.bytes) / 1e6;
    state.counters["linhas/s analise"] = double(linhasLidas) * it / segundosAnalise;
    state.counters["linhas/s divisao"] = double(linhasLidas) * it / segundosDivisao;
    // Speed against speed: the share of the plain read's rate reached.
    state.counters["razao analise/divisao"] = segundosDivisao / segundosAnalise;
    state.counters["linhas/s crua"] = double(linhasLidas) * it / segundosCrua;
    // The time of the plain pass goes on top because speed is the inverse of time: 0.5 s against 2
    // s gives 0.25, a quarter of the plain rate.
    state.counters["razao analise/crua"] = segundosCrua / segundosAnalise;
    state.counters["erros"] = double(erros);
    state.counters["rejeitados"] = double(rejeitados);
    state.counters["situacao"] = double(situacao);
    state.counters["pico KB"] = double(pico);
    state.counters["RSS antes KB"] = double(rssAntes);
}

// Registered while the program's static objects are set up, before main. The counter names repeat
// the keys set in analise, so a rename has to be made in both places.
const bool kResumo = zorv::bench::RegistraResumo({"analise",
                                                  "analise",
                                                  "linhas/s analise",
                                                  "linhas/s divisao",
                                                  " linhas/s",
                                                  "pico KB",
                                                  {},
                                                  "linhas/s crua"});

} // namespace

// Arguments: beneficiaries, faulty variant.
BENCHMARK(analise)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
