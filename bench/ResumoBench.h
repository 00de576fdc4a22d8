#pragma once

// The summary the bench run ends with: for every operation, our rate beside
// its plain baseline's rate measured in the same repetition, the ratio's
// spread over the repetitions and the peak memory from the small file to the
// large one. Built from the counters each benchmark reports.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace zorv::bench {

/// How one summary row is read from a benchmark's counters. Both rates are
/// "more is better" and of the same unit, so ours / baseline is the share of
/// the baseline's speed the operation reaches.
struct TLinhaResumo {
    std::string familia;  ///< the benchmark function's name
    std::string operacao; ///< as the table shows it
    std::string nossa;    ///< counter of our rate
    std::string base;     ///< counter of the baseline's rate
    std::string unidade;
    /// Counter of the peak resident size (KB); empty for none. With
    /// `picoPequeno` both are read from the same run (the small measure taken
    /// on the way); without it the small peak is the one of the family's
    /// smallest first argument.
    std::string pico;
    std::string picoPequeno;
    /// Counter of the fair baseline's rate (the same physical work done the
    /// cheapest way); empty for none.
    std::string baseJusta;
};

/// Registers a row; call at static initialisation beside the BENCHMARK.
bool RegistraResumo(TLinhaResumo linha);

/// One run's figures as the summary keeps them.
struct TMedida {
    std::string argumentos; ///< "10000" or "10000/1"
    long long tamanho = 0;  ///< the first argument
    double nossa = 0, base = 0, pico = 0, picoPequeno = 0, baseJusta = 0;
};

/// A row of the finished summary.
struct TResultadoResumo {
    std::string operacao, argumentos, unidade;
    int repeticoes = 0;
    double melhorNossa = 0, melhorBase = 0;
    double razaoMin = 0, razaoMax = 0; ///< per repetition
    double razaoMelhor = 0;            ///< best ours against best baseline
    double melhorBaseJusta = 0;        ///< 0 when the row has no fair baseline
    double razaoJustaMin = 0, razaoJustaMax = 0, razaoJustaMelhor = 0;
    double picoKb = 0;        ///< the row's own peak
    double picoPequenoKb = 0; ///< the small measure it is compared with (0 none)
    long long tamanhoPequeno = 0;
    bool erro = false;
};

/// Groups the runs of registered rows by operation and arguments, in the
/// order first seen. `medidas` pairs a row's index with one repetition.
std::vector<TResultadoResumo> Resume(const std::vector<TLinhaResumo>& linhas,
                                     const std::vector<std::pair<std::size_t, TMedida>>& medidas,
                                     const std::vector<std::pair<std::size_t, std::string>>& erros);

/// Wraps the display reporter the command line asks for (format, colour) and
/// keeps the figures of every registered row's runs.
class TReporterResumo : public benchmark::BenchmarkReporter {
public:
    /// `json` is rewritten after every benchmark, so a run cut short still
    /// leaves the figures of what finished.
    explicit TReporterResumo(std::string json, std::string cargaInicio);
    ~TReporterResumo() override;

    bool ReportContext(const Context& contexto) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    std::vector<TResultadoResumo> Resultado() const;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_tela;
    std::vector<std::pair<std::size_t, TMedida>> m_medidas;
    std::vector<std::pair<std::size_t, std::string>> m_erros;
    std::string m_json, m_cargaInicio;
};

/// The table as text, and as JSON (with the machine's load at the start and
/// at the end of the run).
std::string TabelaResumo(const std::vector<TResultadoResumo>& r);
std::string JsonResumo(const std::vector<TResultadoResumo>& r, const std::string& cargaInicio,
                       const std::string& cargaFim);

/// The three load averages of /proc/loadavg ("" elsewhere).
std::string Carga();

} // namespace zorv::bench
