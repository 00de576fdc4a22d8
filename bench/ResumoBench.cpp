/*
 * Turns benchmark runs into a summary of rates, ratios and peak memory. Rows registered beforehand
 * say which counters matter; the reporter forwards the runs to the console reporter and keeps, for
 * each matching row, the row's index with its figures or its error. Those two lists are the only
 * state carried between reports: the grouped result is worked out afresh from them whenever it is
 * asked for, then printed as a table or as JSON. Rows have to be registered before the runs they
 * describe are reported, since matching happens at that moment.
 */
#include "ResumoBench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace zorv::bench {

namespace {

// A function-local static is built on its first use, so static initialisers in other source files
// can register rows whatever order they run in. Rows are only appended, which keeps the stored
// indices valid.
std::vector<TLinhaResumo>& registradas() {
    static std::vector<TLinhaResumo> linhas;
    return linhas;
}

// An unnamed counter and one the run did not report both read as 0, which the grouping treats as
// "no figure" for fair baselines and small peaks.
double contador(const benchmark::BenchmarkReporter::Run& run, const std::string& nome) {
    if (nome.empty())
        return 0;
    const auto it = run.counters.find(nome);
    return it == run.counters.end() ? 0 : double(it->second);
}

// "10000/1" -> 10000 and "/1".
std::pair<long long, std::string> separa(const std::string& argumentos) {
    const std::size_t barra = argumentos.find('/');
    long long tamanho = 0;
    // The scan stops at the first non-digit, so "10000/1" gives 10000; without a leading number
    // the size stays 0.
    std::sscanf(argumentos.c_str(), "%lld", &tamanho);
    return {tamanho, barra == std::string::npos ? std::string() : argumentos.substr(barra)};
}

// Three significant digits with a scale letter: 2500000 gives "2.5 M" and 1234 gives "1.23 k". The
// caller appends the unit directly after it.
std::string taxa(double v) {
    char b[32];
    if (v >= 1e6)
        std::snprintf(b, sizeof b, "%.3g M", v / 1e6);
    else if (v >= 1e3)
        std::snprintf(b, sizeof b, "%.3g k", v / 1e3);
    else
        std::snprintf(b, sizeof b, "%.3g", v);
    return b;
}

std::string numeroJson(double v) {
    // JSON has no spelling for infinity or NaN, so these become null and the document still
    // parses.
    if (!std::isfinite(v))
        return "null";
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return b;
}

std::string textoJson(const std::string& s) {
    std::string r = "\"";
    for (const char c : s) {
        // Quotes and backslashes are the only characters escaped; everything else is copied as it
        // is.
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + '"';
}

} // namespace

// The constant result lets the call initialise a namespace-scope variable, which is how it can run
// before main.
bool RegistraResumo(TLinhaResumo linha) {
    registradas().push_back(std::move(linha));
    return true;
}

std::vector<TResultadoResumo> Resume(const std::vector<TLinhaResumo>& linhas,
                                     const std::vector<std::pair<std::size_t, TMedida>>& medidas,
                                     const std::vector<std::pair<std::size_t, std::string>>& erros) {
    std::vector<TResultadoResumo> r;
    // Maps a row index and its arguments to a position in the result, not to a pointer, because
    // the vector moves its elements as it grows.
    std::map<std::pair<std::size_t, std::string>, std::size_t> posicao;
    const auto linhaDe = [&](std::size_t i, const std::string& argumentos) -> TResultadoResumo& {
        const auto chave = std::pair{i, argumentos};
        auto it = posicao.find(chave);
        if (it == posicao.end()) {
            TResultadoResumo novo;
            novo.operacao = linhas[i].operacao;
            novo.argumentos = argumentos;
            novo.unidade = linhas[i].unidade;
            it = posicao.emplace(chave, r.size()).first;
            r.push_back(novo);
        }
        // The reference holds only until the next call, which may grow the vector; each loop below
        // finishes with it before asking for another.
        return r[it->second];
    };
    for (const auto& [i, m] : medidas) {
        TResultadoResumo& l = linhaDe(i, m.argumentos);
        const double razao = m.base > 0 ? m.nossa / m.base : 0;
        // The first repetition seeds both bounds; otherwise the initial 0 would stay the minimum
        // for good. The count must therefore be raised after these lines.
        l.razaoMin = l.repeticoes == 0 ? razao : std::min(l.razaoMin, razao);
        l.razaoMax = l.repeticoes == 0 ? razao : std::max(l.razaoMax, razao);
        if (m.baseJusta > 0) {
            const double justa = m.nossa / m.baseJusta;
            // Only positive fair rates get here, so a best of 0 means none was seen yet. It can't
            // use the repetition count, as earlier repetitions may have lacked this counter.
            const bool primeira = l.melhorBaseJusta == 0;
            l.razaoJustaMin = primeira ? justa : std::min(l.razaoJustaMin, justa);
            l.razaoJustaMax = primeira ? justa : std::max(l.razaoJustaMax, justa);
            l.melhorBaseJusta = std::max(l.melhorBaseJusta, m.baseJusta);
        }
        ++l.repeticoes;
        l.melhorNossa = std::max(l.melhorNossa, m.nossa);
        l.melhorBase = std::max(l.melhorBase, m.base);
        l.picoKb = std::max(l.picoKb, m.pico);
        l.picoPequenoKb = std::max(l.picoPequenoKb, m.picoPequeno);
    }
    // Errors go last, so a row that only failed is created here with zero repetitions, while one
    // with figures just gains the flag.
    for (const auto& [i, argumentos] : erros)
        linhaDe(i, argumentos).erro = true;
    for (TResultadoResumo& l : r) {
        // Best against best, not the best ratio: 50 over 100 and 60 over 80 give a spread of 0.50
        // to 0.75, but 60 / 100 = 0.60 here.
        l.razaoMelhor = l.melhorBase > 0 ? l.melhorNossa / l.melhorBase : 0;
        l.razaoJustaMelhor = l.melhorBaseJusta > 0 ? l.melhorNossa / l.melhorBaseJusta : 0;
        if (l.picoPequenoKb > 0) {
            l.tamanhoPequeno = 10000;
            continue;
        }
        // The same operation and variant at its smallest size.
        const auto [tamanho, resto] = separa(l.argumentos);
        // For "1000000/1" this picks "10000/1" but not "10000/0", whose variant differs. The
        // smallest size finds nothing below itself and keeps 0, so the table shows its peak alone.
        for (const TResultadoResumo& o : r) {
            const auto [t, rr] = separa(o.argumentos);
            if (o.operacao == l.operacao && rr == resto && t < tamanho && o.picoKb > 0 &&
                (l.tamanhoPequeno == 0 || t < l.tamanhoPequeno)) {
                l.tamanhoPequeno = t;
                l.picoPequenoKb = o.picoKb;
            }
        }
    }
    return r;
}

TReporterResumo::TReporterResumo(std::string json, std::string cargaInicio)
    : m_tela(benchmark::CreateDefaultDisplayReporter()), m_json(std::move(json)),
      m_cargaInicio(std::move(cargaInicio)) {}

TReporterResumo::~TReporterResumo() = default;

bool TReporterResumo::ReportContext(const Context& contexto) {
    // The streams are set on this reporter by the run; the screen writes there.
    m_tela->SetOutputStream(&GetOutputStream());
    m_tela->SetErrorStream(&GetErrorStream());
    return m_tela->ReportContext(contexto);
}

void TReporterResumo::ReportRuns(const std::vector<Run>& runs) {
    const std::vector<TLinhaResumo>& linhas = registradas();
    for (const Run& run : runs) {
        // Aggregates such as mean or median would otherwise count as further repetitions.
        if (run.run_type != Run::RT_Iteration)
            continue;
        // The search goes on after a match, since several rows may read different counters of one
        // benchmark.
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const TLinhaResumo& l = linhas[i];
            if (run.run_name.function_name != l.familia)
                continue;
            if (run.error_occurred) {
                m_erros.emplace_back(i, run.run_name.args);
                continue;
            }
            TMedida m;
            m.argumentos = run.run_name.args;
            m.tamanho = separa(m.argumentos).first;
            m.nossa = contador(run, l.nossa);
            m.base = contador(run, l.base);
            m.pico = contador(run, l.pico);
            m.picoPequeno = contador(run, l.picoPequeno);
            m.baseJusta = contador(run, l.baseJusta);
            m_medidas.emplace_back(i, m);
        }
    }
    m_tela->ReportRuns(runs);
    // Rewritten whole from everything kept so far; the temporary stream truncates the file and
    // closes it at the end of the statement. The closing load is thus the one at the latest write.
    if (!m_json.empty() && !m_medidas.empty())
        std::ofstream(m_json) << JsonResumo(Resultado(), m_cargaInicio, Carga());
}

void TReporterResumo::Finalize() {
    m_tela->Finalize();
}

std::vector<TResultadoResumo> TReporterResumo::Resultado() const {
    return Resume(registradas(), m_medidas, m_erros);
}

std::string TabelaResumo(const std::vector<TResultadoResumo>& r) {
    std::ostringstream s;
    char b[512];
    std::snprintf(b, sizeof b, "%-28s %-9s %-22s %-22s %-13s %-8s %-22s %s\n", "operacao", "args", "nossa",
                  "base", "razao min-max", "melhor", "justa min-max melhor", "pico MB pequeno -> grande");
    s << b;
    for (const TResultadoResumo& l : r) {
        // Without a single good repetition there are no figures to print; a row that failed only
        // in part shows its figures with a note at the end.
        if (l.erro && l.repeticoes == 0) {
            std::snprintf(b, sizeof b, "%-28s %-9s ERRO\n", l.operacao.c_str(), l.argumentos.c_str());
            s << b;
            continue;
        }
        std::string pico = "-";
        if (l.picoKb > 0) {
            char p[96];
            // Peaks of 51200 and 102400 KB at small size 10000 print as "50 -> 100 (x2.00 de
            // 10000)".
            if (l.picoPequenoKb > 0)
                std::snprintf(p, sizeof p, "%.0f -> %.0f (x%.2f de %lld)", l.picoPequenoKb / 1024,
                              l.picoKb / 1024, l.picoKb / l.picoPequenoKb, l.tamanhoPequeno);
            else
                std::snprintf(p, sizeof p, "%.0f", l.picoKb / 1024);
            pico = p;
        }
        char razao[32];
        std::snprintf(razao, sizeof razao, "%.2f-%.2f", l.razaoMin, l.razaoMax);
        char justa[48] = "-";
        if (l.melhorBaseJusta > 0)
            std::snprintf(justa, sizeof justa, "%.2f-%.2f %.2f", l.razaoJustaMin, l.razaoJustaMax,
                          l.razaoJustaMelhor);
        // The temporary strings behind these pointers live until the full call ends, so they must
        // stay inside it. Widths follow the heading's.
        std::snprintf(b, sizeof b, "%-28s %-9s %-22s %-22s %-13s %-8.2f %-22s %s%s\n", l.operacao.c_str(),
                      l.argumentos.c_str(), (taxa(l.melhorNossa) + l.unidade).c_str(),
                      (taxa(l.melhorBase) + l.unidade).c_str(), razao, l.razaoMelhor, justa, pico.c_str(),
                      l.erro ? "  ERRO numa repeticao" : "");
        s << b;
    }
    return s.str();
}

std::string JsonResumo(const std::vector<TResultadoResumo>& r, const std::string& cargaInicio,
                       const std::string& cargaFim) {
    std::ostringstream s;
    s << "{\n  \"carga_inicio\": " << textoJson(cargaInicio) << ",\n  \"carga_fim\": " << textoJson(cargaFim)
      << ",\n  \"operacoes\": [";
    for (std::size_t i = 0; i < r.size(); ++i) {
        const TResultadoResumo& l = r[i];
        // The comma goes before every element but the first, so an empty result still yields a
        // valid empty array.
        s << (i ? "," : "") << "\n    {\"operacao\": " << textoJson(l.operacao)
          << ", \"argumentos\": " << textoJson(l.argumentos) << ", \"unidade\": " << textoJson(l.unidade)
          << ", \"repeticoes\": " << l.repeticoes << ", \"nossa\": " << numeroJson(l.melhorNossa)
          << ", \"base\": " << numeroJson(l.melhorBase) << ", \"razao_min\": " << numeroJson(l.razaoMin)
          << ", \"razao_max\": " << numeroJson(l.razaoMax)
          << ", \"razao_melhor\": " << numeroJson(l.razaoMelhor)
          << ", \"base_justa\": " << numeroJson(l.melhorBaseJusta)
          << ", \"razao_justa_min\": " << numeroJson(l.razaoJustaMin)
          << ", \"razao_justa_max\": " << numeroJson(l.razaoJustaMax)
          << ", \"razao_justa_melhor\": " << numeroJson(l.razaoJustaMelhor)
          << ", \"pico_kb\": " << numeroJson(l.picoKb)
          << ", \"pico_pequeno_kb\": " << numeroJson(l.picoPequenoKb)
          << ", \"tamanho_pequeno\": " << l.tamanhoPequeno << ", \"erro\": " << (l.erro ? "true" : "false")
          << "}";
    }
    s << "\n  ]\n}\n";
    return s.str();
}

std::string Carga() {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    // Where the file is missing or short the extraction fails and the load is reported as empty
    // text.
    if (!(f >> a >> b >> c))
        return {};
    return a + " " + b + " " + c;
}

} // namespace zorv::bench
