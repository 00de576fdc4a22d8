// The complete declaration of a large declaration (made once by the import
// engine from a generated file): the time to its first page, pages per
// second and the peak memory of each of three page sets of 500 pages, which
// should stay flat since a set's pages are released when the next starts.
// The machine's load average goes with the figures.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "ApoioBench.h"
#include "GeradorDeclaracao.h"
#include "import/ImportacaoArquivo.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaImportacao.h"
#include "import/TServicoImportacao.h"
#include "model/TErros.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/Util.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "reports/TCopiaDeclaracao.h"
#include "reports/TDocumentoRelatorio.h"
#include "reports/TGeradorDeclaracaoCompleta.h"

namespace {

using zorv::bench::memoriaKb;
using zorv::bench::pasta;
using zorv::bench::reiniciaPico;

// The same company and year 2012 identify the declaration when it is imported and when it is
// looked up, so the two uses must stay equal.
const QString kCnpj = QStringLiteral("11222333000181");

// Takes the first field of /proc/loadavg, the one-minute average: "0.52 0.58 0.59 1/389 12345"
// gives 0.52. Answers -1 when the file cannot be opened, which no real load can be confused with.
double cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

// The declaration of `beneficiarios`, imported once per run (kept when
// $ZORV_BENCH_PASTA already holds it).
bool preparaDeclaracao(int beneficiarios, QString& erro) {
    // Remembers the prepared size for the whole process, so later repetitions of the same size
    // return at once. A refused file leaves it unchanged and the next call tries again.
    static int preparada = 0;
    if (preparada == beneficiarios)
        return true;
    qputenv("ZORV2013_HOME", pasta().absolutePath().toLocal8Bit());
    // Static because the catalogue is opened again after this function returns. The services
    // record holds the factory's address, and being constructed second it is destroyed first.
    static zorv::TFabricaColecoesBanco fabrica;
    static const zorv::TUsoServicos uso{zorv::TServicosModelo{.Fabrica = &fabrica}};
    zorv::TServicoBancos::EmUso().FechaBancos();
    // Declared before the declaration that keeps its address, so it is destroyed after it.
    zorv::TErros errosZorv(false);
    zorv::TZorv zorv;
    zorv.SetErros(&errosZorv);
    zorv.GetContribuinte().AtribuiNi(kCnpj);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    zorv.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
    // The marker carries the size, as in completa_200000.ok, and only its existence counts.
    // Finding it skips generation and import, while the services set up above are still needed.
    const QString marca = pasta().filePath(QStringLiteral("completa_%1.ok").arg(beneficiarios));
    if (!QFile::exists(marca)) {
        {
            zorv::TColecaoZorv catalogo;
            // Every size uses the same company and year, so an entry left by an earlier import is
            // removed before the new one is added.
            if (catalogo.Existe(zorv))
                catalogo.Exclui(zorv);
            catalogo.Inclui(zorv);
        }
        // The inner block has already ended the catalogue object, so nothing here still uses the
        // databases when they are closed.
        zorv::TServicoBancos::EmUso().FechaBancos();
        const QString arquivo = pasta().filePath(QStringLiteral("completa_%1.txt").arg(beneficiarios));
        GeradorDeclaracao::Gera(arquivo, beneficiarios, false);
        static zorv::test::ConsultasFake consultas;
        zorv::bench::preencheConsultasGeradas(consultas);
        zorv::TServicoImportacao importacao;
        const zorv::TUsoImportacao usoImportacao(importacao);
        zorv::TArquivoDados& e = importacao.Inicia();
        e.SetConsultas(&consultas);
        e.AbreLog(pasta().filePath(QStringLiteral("dec.log")));
        e.DeclaracaoExistente = true;
        // The file is read twice: this analysis decides whether it is acceptable, and only then
        // does the facade open it again to store its rows.
        zorv::test::AnalisaArquivoCompleto(arquivo, e);
        if (!e.Concluido) {
            erro = "the generated file was refused";
            return false;
        }
        zorv::TFachadaImportacao fachada(e);
        e.DefineGauge({});
        fachada.Abre(arquivo);
        zorv::ImportaArquivo(fachada);
        fachada.Fecha();
        importacao.Libera();
        zorv::TServicoBancos::EmUso().FechaBancos();
        // Opening for writing creates the empty marker. It comes last, after the databases are
        // closed, so an interrupted import leaves no marker and is repeated.
        QFile(marca).open(QIODevice::WriteOnly);
    }
    preparada = beneficiarios;
    return true;
}

// Reports manual time: the library receives only what the clock below measured, so preparation,
// catalogue lookup and closing the databases stay out. The counters keep the figures of the last
// iteration.
void declaracaoCompleta(benchmark::State& state) {
    const int beneficiarios = int(zorv::bench::tamanho(state.range(0)));
    QString erro;
    if (!preparaDeclaracao(beneficiarios, erro)) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    double primeiraPagina = 0, paginasPorSegundo = 0;
    double picos[3] = {0, 0, 0};
    int paginas = 0;
    for (auto _ : state) {
        // Drops connections left by the preparation or the previous repetition, so that each one
        // starts from closed databases.
        zorv::TServicoBancos::EmUso().FechaBancos();
        zorv::TErros erros(false);
        zorv::TZorv aberta;
        aberta.SetErros(&erros);
        aberta.GetContribuinte().AtribuiNi(kCnpj);
        aberta.SetAnoCalendario(QStringLiteral("2012"));
        zorv::TColecaoZorv catalogo;
        if (!catalogo.Localiza(aberta)) {
            state.SkipWithError("the declaration is not in the catalogue");
            return;
        }
        // Runs before the clock starts, so its own cost is not charged to the first page.
        zorv::bench::devolveMemoriaLivre();
        QElapsedTimer relogio;
        relogio.start();
        {
            zorv::TCopiaDeclaracao copia(aberta, catalogo);
            zorv::TGeradorDeclaracaoCompleta gerador(copia);
            zorv::TDocumentoRelatorio documento(gerador);
            if (gerador.Vazio()) {
                state.SkipWithError("nothing to print");
                return;
            }
            // One page is produced alone to time the wait for it, which includes building the
            // copy, the generator and the document. Nanoseconds over 1e6 give milliseconds:
            // 2,500,000 become 2.5.
            documento.ProduzPagina();
            primeiraPagina = double(relogio.nsecsElapsed()) / 1e6;
            paginas = 0;
            for (int conjunto = 0; conjunto < 3; ++conjunto) {
                // Restarted for each set so that VmHWM, the kernel's high-water mark of resident
                // memory, shows that set's peak and not the largest so far.
                reiniciaPico();
                const auto estado = documento.ProduzConjunto();
                // Counted before ProximoConjunto, which releases the pages of this set.
                paginas += int(documento.Paginas().size());
                picos[conjunto] = double(memoriaKb("VmHWM"));
                // A document that ends early has its last pages and peak counted already. The
                // peaks of sets not reached stay 0, which means not measured.
                if (estado != zorv::TDocumentoRelatorio::Estado::FimConjunto)
                    break;
                documento.ProximoConjunto();
            }
            paginasPorSegundo = paginas / (double(relogio.nsecsElapsed()) / 1e9);
        }
        // Read after the inner block, so the time also covers destroying the document, the
        // generator and the copy, which the page rate leaves out.
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        zorv::TServicoBancos::EmUso().FechaBancos();
    }
    state.counters["primeira pagina ms"] = primeiraPagina;
    state.counters["paginas/s"] = paginasPorSegundo;
    state.counters["paginas"] = paginas;
    state.counters["pico KB conjunto 1"] = picos[0];
    state.counters["pico KB conjunto 2"] = picos[1];
    state.counters["pico KB conjunto 3"] = picos[2];
    state.counters["carga media"] = cargaMedia();
}

} // namespace

// Argument: beneficiaries.
BENCHMARK(declaracaoCompleta)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
