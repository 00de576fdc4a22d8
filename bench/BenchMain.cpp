// The bench run: every benchmark through the display the command line asks
// for, then the summary table, also written as resumo.json beside the
// executable so runs can be compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "ApoioBench.h"
#include "ResumoBench.h"
#include <QGuiApplication>

#include "persistence/TServicoBancos.h"
#include "platform/fb/FbEnvironment.h"
#include "persistence/TPassosReparoProcesso.h"

int main(int argc, char** argv) {
    // A step the opening's check runs in a child is this program started again.
    if (zorv::TPassosReparoProcesso::EhFilho(argc, argv))
        zorv::TPassosReparoProcesso::ExecutaProcessoFilho(argc, argv);
    if (!zorv::bench::abrePastaEnsaio()) {
        std::fprintf(stderr, "zorv_bench: no folder of its own in the temporary folder\n");
        return 2;
    }
    zorv::fb::prepareEnvironment();
    // The reports measure their texts with the fonts, as in the program:
    // a GUI application, on no screen unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string cargaInicio = zorv::bench::Carga();
    std::error_code erro;
    const std::filesystem::path pasta = std::filesystem::read_symlink("/proc/self/exe", erro).parent_path();
    const std::filesystem::path json = (erro ? std::filesystem::current_path() : pasta) / "resumo.json";
    // Made after the flags are read, so it follows --benchmark_color and
    // --benchmark_format as the library's own display does.
    zorv::bench::TReporterResumo reporter(json.string(), cargaInicio);
    {
        zorv::TServicoBancos bancos;
        const zorv::TUsoBancos uso(bancos);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    const auto resultado = reporter.Resultado();
    if (!resultado.empty()) {
        const std::string cargaFim = zorv::bench::Carga();
        std::printf("\nResumo (carga no inicio %s, no fim %s; razao = nossa / base, por repeticao; melhor = "
                    "melhor nossa / melhor base)\n%s",
                    cargaInicio.c_str(), cargaFim.c_str(), zorv::bench::TabelaResumo(resultado).c_str());
        std::ofstream(json) << zorv::bench::JsonResumo(resultado, cargaInicio, cargaFim);
        std::printf("Resumo gravado em %s\n", json.c_str());
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    // The engine's shutdown has been seen to hang after the writer's runs
    // (a lock never released): give it a while, then end without it.
    std::thread([] {
        zorv::fb::shutdown();
        zorv::bench::removePasta();
        std::_Exit(0);
    }).detach();
    std::this_thread::sleep_for(std::chrono::seconds(30));
    std::fprintf(stderr, "zorv_bench: engine shutdown did not return in 30 s\n");
    zorv::bench::removePasta();
    std::_Exit(0);
    return 0;
}
