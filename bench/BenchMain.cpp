// The bench run: every benchmark through the display the command line asks
// for, then the summary table, also written as resumo.json beside the
// executable so runs can be compared.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "ResumoBench.h"
#include "platform/fb/FbEnvironment.h"

int main(int argc, char** argv) {
    zorv::fb::prepareEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string cargaInicio = zorv::bench::Carga();
    // Made after the flags are read, so it follows --benchmark_color and
    // --benchmark_format as the library's own display does.
    zorv::bench::TReporterResumo reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto resultado = reporter.Resultado();
    if (!resultado.empty()) {
        const std::string cargaFim = zorv::bench::Carga();
        std::printf("\nResumo (carga no inicio %s, no fim %s; razao = nossa / base, por repeticao; melhor = "
                    "melhor nossa / melhor base)\n%s",
                    cargaInicio.c_str(), cargaFim.c_str(), zorv::bench::TabelaResumo(resultado).c_str());
        std::error_code erro;
        const std::filesystem::path pasta = std::filesystem::read_symlink("/proc/self/exe", erro).parent_path();
        const std::filesystem::path json = (erro ? std::filesystem::current_path() : pasta) / "resumo.json";
        std::ofstream(json) << zorv::bench::JsonResumo(resultado, cargaInicio, cargaFim);
        std::printf("Resumo gravado em %s\n", json.c_str());
    }
    std::fflush(stdout);
    zorv::fb::shutdown();
    benchmark::Shutdown();
    return 0;
}
