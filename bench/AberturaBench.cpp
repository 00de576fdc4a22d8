// Opening a large declaration as the first dialog opens it (the looks and
// checks of the file, the attachment, the version and definitions, the
// catalogue row read into the declaration), beside the baseline of a plain
// attachment that reads the header row of a copy of it. The declaration is
// made once by the import engine from a generated file and opened and
// closed once, untimed, before the timed opens: what is timed is the
// opening of a file the program itself left. The first opening after the
// import and each closing are reported apart.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include "support/ConexoesDeTeste.h"
#include "ApoioBench.h"
#include "GeradorDeclaracao.h"
#include "ResumoBench.h"
#include "import/ImportacaoArquivo.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaImportacao.h"
#include "import/TServicoImportacao.h"
#include "model/TErros.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "persistence/TServicoBancos.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "platform/files/Folders.h"
#include "shell/TAberturaDeclaracao.h"

namespace {

using zorv::bench::pasta;

const QString kCnpj = QStringLiteral("11222333000181");

// The declaration of `beneficiarios`, imported once (kept when
// $ZORV_BENCH_PASTA already holds it).
bool preparaAbertura(int beneficiarios, QString& erro) {
    static int preparada = 0;
    if (preparada == beneficiarios)
        return true;
    qputenv("ZORV2013_HOME", pasta().absolutePath().toLocal8Bit());
    static zorv::TFabricaColecoesBanco fabrica;
    static const zorv::TUsoServicos uso{zorv::TServicosModelo{.Fabrica = &fabrica}};
    zorv::TServicoBancos::EmUso().FechaBancos();
    const QString marca = pasta().filePath(QStringLiteral("abertura_%1.ok").arg(beneficiarios));
    if (!QFile::exists(marca)) {
        zorv::TErros errosZorv(false);
        zorv::TZorv zorv;
        zorv.SetErros(&errosZorv);
        zorv.GetContribuinte().AtribuiNi(kCnpj);
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
        {
            zorv::TColecaoZorv catalogo;
            if (catalogo.Existe(zorv))
                catalogo.Exclui(zorv);
            catalogo.Inclui(zorv);
        }
        zorv::TServicoBancos::EmUso().FechaBancos();
        const QString arquivo = pasta().filePath(QStringLiteral("abertura_%1.txt").arg(beneficiarios));
        GeradorDeclaracao::Gera(arquivo, beneficiarios, false);
        static zorv::test::ConsultasFake consultas;
        zorv::bench::preencheConsultasGeradas(consultas);
        zorv::TServicoImportacao importacao;
        const zorv::TUsoImportacao usoImportacao(importacao);
        zorv::TArquivoDados& e = importacao.Inicia();
        e.SetConsultas(&consultas);
        e.AbreLog(pasta().filePath(QStringLiteral("dec.log")));
        e.DeclaracaoExistente = true;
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
        QFile::remove(arquivo);
        QFile(marca).open(QIODevice::WriteOnly);
    }
    preparada = beneficiarios;
    return true;
}

// One opening as the first dialog runs it; false when it was refused.
bool abre() {
    zorv::TErros erros(false);
    zorv::TZorv zorv;
    zorv.SetErros(&erros);
    zorv.GetContribuinte().AtribuiNi(kCnpj);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    zorv::TColecaoZorv catalogo;
    const bool aberta = zorv::TAberturaDeclaracao::Carrega(catalogo, zorv);
    zorv.LiberaColecoes();
    return aberta;
}

double fecha() {
    QElapsedTimer relogio;
    relogio.start();
    zorv::TServicoBancos::EmUso().FechaBancoDeclaracao();
    return double(relogio.nsecsElapsed()) / 1e6;
}

// The least any opening does: attach and read the header row.
void abreCru(const QString& arquivo) {
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(arquivo);
    const zorv::fb::Credentials& credenciais = zorv::fb::databaseCredentials();
    c.setCredentials(credenciais.userName, credenciais.password);
    c.connect();
    {
        zorv::fb::Transaction t(&c);
        zorv::fb::Query q(&t);
        q.setSql(QStringLiteral("SELECT * FROM ZORVS"));
        q.open();
        benchmark::DoNotOptimize(q.eof());
        q.close();
        t.commit();
    }
    c.disconnect();
}

void abertura(benchmark::State& state) {
    const int beneficiarios = int(zorv::bench::tamanho(state.range(0)));
    QString erro;
    if (!preparaAbertura(beneficiarios, erro)) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    const QString arquivo =
        QDir(zorv::folders::dataFolder())
            .filePath(zorv::TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
    // The baseline attaches to a copy: the declaration itself is touched by
    // the program alone, as it is in use.
    const QString cru = pasta().filePath(QStringLiteral("abertura_cru.FDB"));
    QFile::remove(cru);
    if (!QFile::copy(arquivo, cru)) {
        state.SkipWithError("the baseline's copy could not be made");
        return;
    }
    // The first opening of the run (after the import, or after another
    // build of the program opened the file), then the one closing before the
    // timed ones.
    QElapsedTimer relogio;
    relogio.start();
    if (!abre()) {
        state.SkipWithError("the declaration was refused");
        return;
    }
    const double primeira = double(relogio.nsecsElapsed()) / 1e6;
    double fechamento = fecha();
    double nossa = 0, base = 0;
    for (auto _ : state) {
        relogio.restart();
        const bool aberta = abre();
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        if (!aberta) {
            state.SkipWithError("the declaration was refused");
            return;
        }
        fechamento = fecha();
        relogio.restart();
        abreCru(cru);
        const double cru = double(relogio.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        nossa = 1e3 / ms;
        base = 1e3 / cru;
    }
    state.counters["aberturas/s"] = nossa;
    state.counters["aberturas/s cru"] = base;
    state.counters["abertura ms"] = 1e3 / nossa;
    state.counters["primeira abertura ms"] = primeira;
    state.counters["fechamento ms"] = fechamento;
    state.counters["tamanho MB"] = double(QFileInfo(arquivo).size()) / (1 << 20);
    QFile::remove(cru);
}

const bool kResumo = zorv::bench::RegistraResumo(
    {"abertura", "abertura da declaracao", "aberturas/s", "aberturas/s cru", " aberturas/s", {}, {}, {}});

} // namespace

// Argument: beneficiaries.
BENCHMARK(abertura)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);
