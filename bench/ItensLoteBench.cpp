// Storing 100,000 items through the item collection in batch mode, beside a
// plain prepared INSERT of the same ZORV_ITENS rows through the access layer,
// in the same run. Peak memory is read after 10,000 and after 100,000 items.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/ConexoesDeTeste.h"
#include "ApoioBench.h"
#include "CopiaJusta.h"
#include "ResumoBench.h"
#include "model/TErros.h"
#include "model/TRegrasGravacaoItem.h"
#include "model/TResumo.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace {

// Thirteen slots for each series. The generator fills the first twelve, so the last stays zero but
// is still bound and stored.
constexpr int kMeses = 13;
constexpr int kSeries = 8;
// The item count at which memory is first read. With a smaller run that point is never reached and
// both 10k counters stay 0.
constexpr int kMedicao = 10000;
// A number for each way of storing. The four declarations share one home within a repetition, and
// the catalogue lists a declaration once.
const QString kCnpjColecao = QStringLiteral("11222333000181");
const QString kCnpjSimples = QStringLiteral("11444777000161");
const QString kCnpjProcedure = QStringLiteral("11222333000262");
const QString kCnpjJusta = QStringLiteral("11444777000242");

using zorv::bench::memoriaKb;
using zorv::bench::pasta;

// One generated item: a CPF base, a code and the eight series in row order
// (income, deduction, four itemised deductions, withheld, illness).
struct Linha {
    // Nine digits, without the two check digits of a full CPF.
    QString base;
    QString codigo;
    // Indexed by series, then month. The braces set the amounts to zero, which is what a series
    // not drawn for this item keeps.
    std::array<std::array<qint64, kMeses>, kSeries> valores{};
    bool judicial = false;
    // Drawn for every item but stored only where judicial is set.
    qint64 judicialRendimento = 0;
};

// Three to five non-zero series per item, one in ten with judicial values;
// items grouped by code as a declaration file lists them.
std::vector<Linha> geraLinhas(int quantidade) {
    std::vector<Linha> linhas(static_cast<std::size_t>(quantidade));
    // A fixed seed: each call yields the same items, so repetitions and storing methods are
    // compared on equal data.
    quint32 semente = 12345;
    // A linear congruential generator that wraps at 32 bits, which is well defined for unsigned
    // numbers. The lowest eight bits repeat after short periods and are dropped, leaving 0 to
    // 16777215. The results depend on the order of the calls, so an added draw changes the amounts
    // that follow.
    auto aleatorio = [&semente] {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 8) & 0xFFFFFF;
    };
    for (int k = 0; k < quantidade; ++k) {
        Linha& l = linhas[std::size_t(k)];
        // Counting up from 100000000 makes each base distinct, so no item meets an earlier one
        // when stored.
        l.base = QStringLiteral("%1").arg(100000000 + k, 9, 10, QLatin1Char('0'));
        // Of 100,000 items the first 50,000 carry 0561 and the rest 3280, so the code changes once
        // in the run.
        l.codigo = k < quantidade / 2 ? QStringLiteral("0561") : QStringLiteral("3280");
        // Income and withheld always; one to three itemised deductions.
        std::vector<int> series{0, 6};
        // One to three, so the drawn deductions are series 2, then 3, then 4. A draw of 2 fills
        // series 2 and 3; series 5 stays zero.
        const int extras = 1 + int(aleatorio() % 3);
        for (int e = 0; e < extras; ++e)
            series.push_back(2 + e);
        // Amounts are whole cents in ten-thousandths, from 0 up to 49999900, which is 4,999.99.
        for (int s : series)
            for (int mes = 0; mes < 12; ++mes)
                l.valores[std::size_t(s)][std::size_t(mes)] = qint64(aleatorio() % 500000) * 100;
        // Series 1 is the total of the four itemised deductions, so it has to be computed after
        // they are filled. With 300 and 200 in series 2 and 3, it holds 500 for that month.
        for (int mes = 0; mes < kMeses; ++mes)
            l.valores[1][std::size_t(mes)] = l.valores[2][std::size_t(mes)] + l.valores[3][std::size_t(mes)] +
                                             l.valores[4][std::size_t(mes)] + l.valores[5][std::size_t(mes)];
        l.judicial = k % 10 == 0;
        // The added 100 keeps the amount above zero. Drawing it for items without judicial values
        // too keeps the random sequence independent of the flag.
        l.judicialRendimento = qint64(aleatorio() % 900000) * 100 + 100;
    }
    return linhas;
}

// A declaration file made from the template through the catalogue.
struct Declaracao {
    // Declared before zorv, which gets a pointer to it, so it is still there while zorv is
    // destroyed.
    zorv::TErros erros{false};
    zorv::TZorv zorv;
};

// Held on the heap so that the address of erros given to zorv stays valid when the declaration is
// handed to the caller. Number and year are set before Inclui, which enters the declaration under
// them. Callers read the new database's path from the open connection afterwards.
std::unique_ptr<Declaracao> novaDeclaracao(const QString& cnpj) {
    auto d = std::make_unique<Declaracao>();
    d->zorv.SetErros(&d->erros);
    d->zorv.GetContribuinte().AtribuiNi(cnpj);
    d->zorv.SetAnoCalendario(QStringLiteral("2012"));
    d->zorv.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA DE TESTE LTDA"));
    zorv::TColecaoZorv zorvs;
    zorvs.Inclui(d->zorv);
    // Both summaries start at zero before the first item is stored.
    d->zorv.GetResumo()->Zera();
    d->zorv.GetResumoTotal()->Zera();
    return d;
}

double segundos(const QElapsedTimer& r) {
    return double(r.nsecsElapsed()) / 1e9;
}

using Serie = zorv::TRendimentosTributaveis::Serie;
// Translates a row index of Linha::valores into the model's series constant. The order must match
// kPrefixos below: index 6 is ImpostoRetido here and VL_RETIDO_ there. Otherwise the ways of
// storing would write different rows.
constexpr std::array<int, kSeries> kOrdem{Serie::Rendimento,    Serie::Deducao,   Serie::DeducaoPO,
                                          Serie::DeducaoPP,     Serie::DeducaoDP, Serie::DeducaoPA,
                                          Serie::ImpostoRetido, Serie::Molestia};

// Each iteration stores the same items four times, into separate databases: through the
// collection, as the fair copy, by plain INSERT and by the procedure. Only the collection's time
// is reported as the benchmark's; the others become counters. The fair copy has to follow the
// collection because it reads the rows stored there.
void itensLote(benchmark::State& state) {
    const int quantidade = int(zorv::bench::tamanho(state.range(0)));
    zorv::TFabricaColecoesBanco fabrica;
    // Holds a pointer to fabrica and is destroyed before it at the end of the function.
    const zorv::TUsoServicos uso{zorv::TServicosModelo{.Fabrica = &fabrica}};
    // Generated once ahead of the loop, so the cost of making the data is in none of the times.
    const std::vector<Linha> linhas = geraLinhas(quantidade);

    double sColecao = 0, sSimples = 0, sProcedure = 0, sJusta = 0;
    qint64 picoMedicao = 0, picoFim = 0, rssMedicao = 0, rssFim = 0;
    // Static because each repetition calls the function anew; a local counter would start over and
    // give the same folder again.
    static int rodada = 0;
    for (auto _ : state) {
        // Each repetition in a home of its own: the catalogue lists a
        // declaration once. A home left by an earlier run is emptied first.
        zorv::TServicoBancos::EmUso().FechaBancos();
        const QString casa = pasta().filePath(QStringLiteral("rodada%1").arg(++rodada));
        QDir(casa).removeRecursively();
        if (!QDir().mkpath(casa)) {
            state.SkipWithError("cannot create the run's folder");
            return;
        }
        // Set before novaDeclaracao, so the new declaration is created in this repetition's
        // folder.
        qputenv("ZORV2013_HOME", casa.toLocal8Bit());
        // Through the collection; its peaks from what the process holds now,
        // not from an earlier repetition's.
        zorv::bench::devolveMemoriaLivre();
        zorv::bench::reiniciaPico();
        QString arquivoColecao;
        {
            auto d = novaDeclaracao(kCnpjColecao);
            // The path is noted while the connection is open; the fair baseline needs it after the
            // databases have been closed.
            arquivoColecao = ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName();
            // A single item serves the whole run, so the loop does not measure building and
            // destroying an item for each line.
            auto item = std::make_unique<zorv::TZorvItem>(&d->zorv, &d->zorv);
            QElapsedTimer relogio;
            relogio.start();
            {
                // Its own block inside the timed part: whatever the collection still does on
                // destruction counts towards its time.
                zorv::TColecaoZorvItem colecao(d->zorv, d->zorv);
                colecao.SetBufferImportacao(false);
                colecao.SetSomenteLeitura(true);
                colecao.SetInterativo(false);
                for (int k = 0; k < quantidade; ++k) {
                    const Linha& l = linhas[std::size_t(k)];
                    zorv::TZorvItem& i = *item;
                    // A clean item holding only the line's values, as a new one would.
                    i.Limpa();
                    // Reset after Limpa and ahead of the setters; further down, it would also wipe
                    // any mark they leave.
                    i.SetModificado(false);
                    i.GetCodigoRetencao().SetCodigo(l.codigo);
                    i.GetCodigoRetencao().Ano = QStringLiteral("2012");
                    i.GetCodigoRetencao().SetAnexo(QStringLiteral("0"));
                    i.GetBeneficiario().AtribuiBase(l.base);
                    i.GetBeneficiario().Nome.SetTexto(QStringLiteral("BENEFICIARIO DE TESTE"));
                    // The model counts months from 1 to 13 and the array from 0, hence mes + 1.
                    // Zeros are set as well, as in the other ways of storing.
                    auto& t = i.GetTributaveis();
                    for (int s = 0; s < kSeries; ++s)
                        for (int mes = 0; mes < kMeses; ++mes)
                            t.Valor(kOrdem[std::size_t(s)], mes + 1)
                                .SetValor(l.valores[std::size_t(s)][std::size_t(mes)]);
                    // The plain insert and the procedure below leave these values out, so one item
                    // in ten costs the collection extra work. The fair copy does include the rows
                    // that come from them.
                    if (l.judicial)
                        i.GetSubJudice().GetRendimento(3).SetValor(l.judicialRendimento);
                    // The bases are distinct and the database is new, so each item must be
                    // reported as included. Any other result ends the run, since its time would
                    // describe different work.
                    if (colecao.Grava(i) != zorv::TResultadoGravacao::Incluido) {
                        state.SkipWithError("store failed");
                        return;
                    }
                    // Compared with the figures at the end, this shows whether memory grows with
                    // the number of items. Both reads fall within the measured time, once per run.
                    if (k + 1 == kMedicao) {
                        picoMedicao = memoriaKb("VmHWM");
                        rssMedicao = memoriaKb("VmRSS");
                    }
                }
            }
            // Read after the collection's block has closed, so its destruction is in the figure.
            const double s = segundos(relogio);
            sColecao += s;
            state.SetIterationTime(s);
            // Read before the item and the declaration are released, so the resident size still
            // includes them.
            picoFim = memoriaKb("VmHWM");
            rssFim = memoriaKb("VmRSS");
            // The item was built on d's declaration, so it goes first; the databases are closed
            // last, before the baseline reads the file.
            item.reset();
            d.reset();
            zorv::TServicoBancos::EmUso().FechaBancos();
        }
        // The fair baseline: every row the collection stored, stored again
        // the cheapest way in place into a fresh declaration, forced writes on.
        {
            QString modelo;
            {
                // A declaration without items, made in the same way as the one the collection
                // wrote to. Only its file is used, as the starting point of the copy.
                auto d = novaDeclaracao(kCnpjJusta);
                modelo = ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName();
            }
            zorv::TServicoBancos::EmUso().FechaBancos();
            const zorv::bench::TContagens esperadas = zorv::bench::TCopiaJusta::Contagens(arquivoColecao);
            const zorv::bench::TCopiaJusta copia(arquivoColecao, modelo);
            const QString destino = QDir(casa).filePath(QStringLiteral("JUSTA.FDB"));
            // Takes the collection's own commit period, so the number of commits does not favour
            // either side.
            sJusta += copia.GravaNoLugar(destino, zorv::TColecaoZorvItem::PeriodoCommit);
            const std::string diferenca =
                zorv::bench::ComparaContagens(esperadas, zorv::bench::TCopiaJusta::Contagens(destino));
            // Differing counts end the run: a copy with other rows is no measure for the
            // collection.
            if (!diferenca.empty()) {
                state.SkipWithError(("the fair baseline stored other rows: " + diferenca).c_str());
                return;
            }
        }
        // The same rows through a plain prepared INSERT.
        {
            QString arquivo;
            {
                auto d = novaDeclaracao(kCnpjSimples);
                arquivo = ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName();
            }
            zorv::TServicoBancos::EmUso().FechaBancos();
            // A connection of its own, opened after the program's have been closed, so that
            // nothing of the collection takes part.
            zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
            c.setDatabaseName(arquivo);
            c.connect();
            // These five take positions 0 to 4; the loop adds 8 * 13 = 104 amounts, which makes
            // 109 parameters.
            QString colunas = QStringLiteral("ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
            QString valores = QStringLiteral("?, ?, ?, ?, ?");
            static const char* kPrefixos[] = {"VL_RENDIME_",    "VL_DEDUCAO_",    "VL_DEDUCAO_PO_",
                                              "VL_DEDUCAO_PP_", "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_",
                                              "VL_RETIDO_",     "VL_MOLESTIA_"};
            static const char* kMesesNome[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                               "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
            for (const char* p : kPrefixos)
                for (const char* m : kMesesNome) {
                    colunas += QStringLiteral(", ") + QLatin1String(p) + QLatin1String(m);
                    valores += QStringLiteral(", ?");
                }
            QElapsedTimer relogio;
            // The declaration, the connection and the SQL text are ready by now; preparing the
            // statement is part of the time.
            relogio.start();
            {
                zorv::fb::Transaction t(&c, zorv::fb::TransactionOptions::readCommitted());
                zorv::fb::Query q(&t);
                q.setSql(QStringLiteral("INSERT INTO ZORV_ITENS (%1) VALUES (%2)").arg(colunas, valores));
                q.prepare();
                int contador = 0;
                for (int k = 0; k < quantidade; ++k) {
                    const Linha& l = linhas[std::size_t(k)];
                    q.param(0).setInt(k + 1);
                    q.param(1).setInt(1);
                    q.param(2).setString(l.codigo);
                    q.param(3).setString(QStringLiteral("1"));
                    q.param(4).setString(l.base);
                    // Series 6, month 1 goes to 5 + 6 * 13 + 1 = 84, the place of VL_RETIDO_FEV in
                    // the column list.
                    for (int s = 0; s < kSeries; ++s)
                        for (int mes = 0; mes < kMeses; ++mes)
                            q.param(5 + s * kMeses + mes)
                                .setMoney(l.valores[std::size_t(s)][std::size_t(mes)]);
                    q.execute();
                    // The count is raised before the comparison, so a commit follows every
                    // PeriodoCommit + 1 rows: a period of 3 would commit after rows 4, 8 and 12.
                    // commitRetaining keeps the transaction's context, so the prepared statement
                    // goes on being used.
                    if (++contador > zorv::TColecaoZorvItem::PeriodoCommit) {
                        contador = 0;
                        t.commitRetaining();
                    }
                }
                // Stores the rows added since the last periodic commit.
                t.commit();
            }
            sSimples += segundos(relogio);
            c.disconnect();
        }
        // The store procedure alone, called through the access layer: what
        // the collection adds to it is the difference.
        {
            QString arquivo;
            {
                auto d = novaDeclaracao(kCnpjProcedure);
                arquivo = ::zorv::test::ConexoesDeTeste::BancoDeclaracao()->databaseName();
            }
            zorv::TServicoBancos::EmUso().FechaBancos();
            zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
            c.setDatabaseName(arquivo);
            c.connect();
            QElapsedTimer relogio;
            relogio.start();
            {
                zorv::fb::Transaction t(&c, zorv::fb::TransactionOptions::readCommitted());
                zorv::fb::StoredProc p(&t, QStringLiteral("INCLUI_ATU_ZORV_ITEM"));
                p.prepare();
                int contador = 0;
                for (int k = 0; k < quantidade; ++k) {
                    const Linha& l = linhas[std::size_t(k)];
                    // The same fixed values go in for every item; code, number and amounts are
                    // what varies. Looking parameters up by name on each pass is part of this
                    // variant's time.
                    p.param(QStringLiteral("ACAO")).setInt(2);
                    p.param(QStringLiteral("CONTROLA_DUPLICATAS")).setInt(1);
                    p.param(QStringLiteral("E_FONTE_DK")).setInt(1);
                    p.param(QStringLiteral("TRIB_TRIBU")).setString(l.codigo);
                    p.param(QStringLiteral("E_IN_PF_PJ")).setString(QStringLiteral("1"));
                    p.param(QStringLiteral("E_NR_PF_PJ")).setString(l.base);
                    p.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("BENEFICIARIO DE TESTE"));
                    p.param(QStringLiteral("DEDUCAO_ESPECIALIZADA")).setString(QStringLiteral("T"));
                    // Amounts are set by position, starting at 7, after the seven parameters from
                    // ACAO to NM_NM_EMPR. A parameter added ahead of them in the procedure would
                    // shift every amount, while the ones set by name would still be right.
                    for (int s = 0; s < kSeries; ++s)
                        for (int mes = 0; mes < kMeses; ++mes)
                            p.param(7 + s * kMeses + mes)
                                .setMoney(l.valores[std::size_t(s)][std::size_t(mes)]);
                    p.execute();
                    // The same commit rhythm as the plain insert, so the two differ in the
                    // statement and not in the number of commits.
                    if (++contador > zorv::TColecaoZorvItem::PeriodoCommit) {
                        contador = 0;
                        t.commitRetaining();
                    }
                }
                t.commit();
            }
            sProcedure += segundos(relogio);
            c.disconnect();
        }
    }
    const double it = double(state.iterations());
    state.counters["itens/s colecao"] = double(quantidade) * it / sColecao;
    state.counters["itens/s insert"] = double(quantidade) * it / sSimples;
    state.counters["itens/s justa"] = double(quantidade) * it / sJusta;
    // Both sides handle the same items, so the ratio of rates is the inverse ratio of times: 4 s
    // for the copy against 8 s for the collection gives 0.5.
    state.counters["razao colecao/justa"] = sJusta / sColecao;
    state.counters["itens/s procedure"] = double(quantidade) * it / sProcedure;
    state.counters["razao colecao/insert"] = sSimples / sColecao;
    // With 0.8, a fifth of the collection's time is spent beyond the procedure calls, the judicial
    // values included.
    state.counters["razao colecao/procedure"] = sProcedure / sColecao;
    // Memory figures come from the last iteration and are not averaged.
    state.counters["pico KB 10k"] = double(picoMedicao);
    state.counters["pico KB fim"] = double(picoFim);
    state.counters["RSS KB 10k"] = double(rssMedicao);
    state.counters["RSS KB fim"] = double(rssFim);
}

// Runs at static initialisation. The first name is the benchmark function's and the others are
// counter keys, so they must stay equal to the strings used above.
const bool kResumo =
    zorv::bench::RegistraResumo({"itensLote", "itens em lote", "itens/s colecao", "itens/s insert",
                                 " itens/s", "pico KB fim", "pico KB 10k", "itens/s justa"});

} // namespace

// One iteration for each of the three repetitions, since a single pass already stores the full
// set. Manual time makes the reported figure the one given to SetIterationTime, without the
// baselines.
BENCHMARK(itensLote)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
