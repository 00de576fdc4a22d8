// The import (analysis and store) of generated declaration files into a
// fresh declaration, timed in the same run beside two baselines: the fair one
// (every row the import stored, stored again the cheapest way with the same
// physical steps) and a plain prepared INSERT of the item rows alone through
// the access layer.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "support/ConexoesDeTeste.h"
#include "GeradorDeclaracao.h"
#include "ApoioBench.h"
#include "CopiaJusta.h"
#include "ResumoBench.h"
#include "support/AnaliseHarness.h"
#include "import/ImportacaoArquivo.h"
#include "import/TArquivoDados.h"
#include "import/TFachadaImportacao.h"
#include "import/TServicoImportacao.h"
#include "model/TErros.h"
#include "model/TServicosModelo.h"
#include "model/Util.h"
#include "model/TZorv.h"
#include "persistence/TServicoBancos.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace {

using zorv::bench::memoriaKb;
using zorv::bench::pasta;
using zorv::bench::reiniciaPico;

// With the thirteen months below these give 104 amount columns. Their order fixes the positions
// used both to read and to insert an item.
const char* const kSeries[] = {"VL_RENDIME",    "VL_DEDUCAO",    "VL_DEDUCAO_PO", "VL_DEDUCAO_PP",
                               "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_RETIDO",     "VL_MOLESTIA"};
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                              "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Series outside, months inside: column k is series * 13 + month, so VL_RETIDO_MAR is 6 * 13 + 2 =
// 80. leItens and insereItens both build their SQL from this list, which keeps a value in its
// column from one database to the other.
QStringList colunasValores() {
    QStringList c;
    for (const char* s : kSeries)
        for (const char* m : kMeses)
            c.append(QString::fromLatin1(s) + u'_' + QString::fromLatin1(m));
    return c;
}

// One ZORV_ITENS row held in memory, so that reading the imported database stays out of the
// insert's time.
struct TItem {
    qint32 chave = 0, fonte = 0;
    QString codigo, tipo, numero;
    // In the order of colunasValores, one entry for each column.
    std::vector<qint64> valores;
};

// Loads the whole table before returning, over a connection of its own. The caller closes the
// program's databases before this runs.
std::vector<TItem> leItens(const QString& banco) {
    const QStringList valores = colunasValores();
    std::vector<TItem> itens;
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    {
        zorv::fb::Transaction t(&c);
        zorv::fb::Query q(&t);
        // Sorted by key, so the baseline inserts the rows in ascending key order.
        q.setSql(QStringLiteral("select ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, ") +
                 valores.join(QStringLiteral(", ")) +
                 QStringLiteral(" from ZORV_ITENS order by ZORV_ITEM_DK"));
        q.open();
        for (; !q.eof(); q.next()) {
            TItem i;
            i.chave = qint32(q.field(0).asInt());
            i.fonte = qint32(q.field(1).asInt());
            i.codigo = q.field(2).asTrimmed();
            i.tipo = q.field(3).asTrimmed();
            i.numero = q.field(4).asTrimmed();
            i.valores.reserve(std::size_t(valores.size()));
            // The five key columns come first, so amount k is field 5 + k; VL_RETIDO_MAR is field
            // 85.
            for (int k = 0; k < valores.size(); ++k)
                i.valores.push_back(q.field(5 + k).asMoney());
            itens.push_back(std::move(i));
        }
        t.commit();
    }
    c.disconnect();
    return itens;
}

// The same item rows by one prepared INSERT in one transaction; seconds.
double insereItens(const QString& origem, const QString& destino, const std::vector<TItem>& itens) {
    // QFile::copy does not replace an existing file, so the result of an earlier repetition has to
    // go first. Each call then inserts into a fresh copy of the template.
    QFile::remove(destino);
    QFile::copy(zorv::TServicoBancos::CaminhoModelo(), destino);
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(destino);
    c.connect();
    {
        // The annexes the items refer to, untimed.
        zorv::fb::Connection o = zorv::test::ConexoesDeTeste::Propria();
        // Source and destination are open at the same time, each with its own transaction: rows
        // are read from one and written straight to the other.
        o.setDatabaseName(origem);
        o.connect();
        {
            zorv::fb::Transaction lt(&o);
            zorv::fb::Query fontes(&lt);
            fontes.setSql(QStringLiteral("select FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO from FONTES"));
            fontes.open();
            zorv::fb::Transaction t(&c);
            zorv::fb::Query ins(&t);
            // A FONTE_DK that the template copy already holds is updated rather than inserted a
            // second time.
            ins.setSql(
                QStringLiteral("update or insert into FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) "
                               "values (:FONTE_DK, :IN_PF_PJ, :NR_PF_PJ, :IN_TIPO) matching (FONTE_DK)"));
            for (; !fontes.eof(); fontes.next()) {
                ins.param(QStringLiteral("FONTE_DK")).setInt(fontes.field(0).asInt());
                ins.param(QStringLiteral("IN_PF_PJ")).setString(fontes.field(1).asTrimmed());
                ins.param(QStringLiteral("NR_PF_PJ")).setString(fontes.field(2).asTrimmed());
                ins.param(QStringLiteral("IN_TIPO")).setInt(fontes.field(3).asInt());
                ins.execute();
            }
            // Committed before the timed transaction begins, so the items find their annexes in
            // place.
            t.commit();
            lt.commit();
        }
        o.disconnect();
    }
    const QStringList valores = colunasValores();
    // Built from the same list as the column names, so names and markers stay in step and the
    // positional binding below holds.
    QStringList parametros;
    for (const QString& v : valores)
        parametros.append(u':' + v);
    QElapsedTimer relogio;
    // The clock covers preparing, inserting and committing. Copying the template, connecting and
    // filling in the annexes are over by now, and disconnecting comes after it is read.
    relogio.start();
    {
        zorv::fb::Transaction t(&c);
        zorv::fb::Query q(&t);
        q.setSql(
            QStringLiteral("insert into ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ, ") +
            valores.join(QStringLiteral(", ")) +
            QStringLiteral(") values (:ZORV_ITEM_DK, :E_FONTE_DK, :TRIB_TRIBU, :E_IN_PF_PJ, :E_NR_PF_PJ, ") +
            parametros.join(QStringLiteral(", ")) + u')');
        q.prepare();
        for (const TItem& i : itens) {
            // Positions follow the order of the markers in the SQL: 0 to 4 are the keys, and the
            // amounts start at 5.
            q.param(0).setInt(i.chave);
            q.param(1).setInt(i.fonte);
            q.param(2).setString(i.codigo);
            q.param(3).setString(i.tipo);
            q.param(4).setString(i.numero);
            for (std::size_t k = 0; k < i.valores.size(); ++k)
                q.param(int(5 + k)).setMoney(i.valores[k]);
            q.execute();
        }
        t.commit();
    }
    // Read after the block, so the commit and the end of the query and transaction are in the
    // result.
    const double s = double(relogio.nsecsElapsed()) / 1e9;
    c.disconnect();
    return s;
}

// Each iteration makes a fresh declaration, times analysis and store together, then measures the
// baselines on the database the import left. The baselines must come after it, because their rows
// are taken from that database.
void importacao(benchmark::State& state) {
    const int beneficiarios = int(zorv::bench::tamanho(state.range(0)));
    qputenv("ZORV2013_HOME", pasta().absolutePath().toLocal8Bit());
    // Both live until the process ends. uso points to fabrica, so fabrica is declared first and
    // destroyed last.
    static zorv::TFabricaColecoesBanco fabrica;
    static const zorv::TUsoServicos uso{zorv::TServicosModelo{.Fabrica = &fabrica}};
    const QString arquivo = pasta().filePath(QStringLiteral("decl_%1.txt").arg(beneficiarios));
    // Written before the loop and without planted faults, so generating the file is not part of
    // any time.
    const GeradorDeclaracao::TResultado gerado = GeradorDeclaracao::Gera(arquivo, beneficiarios, false);

    // Declared outside the loop because the import state receives a pointer to it and must not
    // outlive it.
    zorv::test::ConsultasFake consultas;
    zorv::bench::preencheConsultasGeradas(consultas);

    double segundosImportacao = 0, segundosInsercao = 0, segundosAnalise = 0, segundosJusta = 0,
           segundosCrua = 0;
    qint64 itens = 0, situacao = -1, erros = 0, pico = 0;
    for (auto _ : state) {
        // A fresh declaration of the generated declarant.
        zorv::TServicoBancos::EmUso().FechaBancos();
        // zorv keeps a pointer to this object; declared first, it is destroyed after zorv.
        zorv::TErros errosZorv(false);
        zorv::TZorv zorv;
        zorv.SetErros(&errosZorv);
        zorv.GetContribuinte().AtribuiNi(QStringLiteral("11222333000181"));
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        zorv.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
        // The file name is derived from the declaration, so this comes after its number and year
        // have been set.
        const QString banco = QDir(zorv::DiretorioDados()).filePath(zorv::TColecaoZorv::NomeArquivo(zorv));
        {
            zorv::TColecaoZorv catalogo;
            // The home folder is shared by the repetitions, so from the second one on the
            // declaration is already listed and has to be removed before it can be included
            // afresh.
            if (catalogo.Existe(zorv))
                catalogo.Exclui(zorv);
            catalogo.Inclui(zorv);
        }
        // Closes what the catalogue work opened, so the timed import begins without those
        // databases open.
        zorv::TServicoBancos::EmUso().FechaBancos();

        zorv::bench::devolveMemoriaLivre();
        // Resets the peak after free memory has been returned; the other way round, memory about
        // to be released would count.
        reiniciaPico();
        QElapsedTimer relogio;
        // Runs without a restart to the end of the block, so it also takes in creating, releasing
        // and destroying the service.
        relogio.start();
        {
            // The stores work on the run state of the import service in use.
            zorv::TServicoImportacao importacao;
            const zorv::TUsoImportacao usoImportacao(importacao);
            zorv::TArquivoDados& e = importacao.Inicia();
            e.SetConsultas(&consultas);
            e.AbreLog(pasta().filePath(QStringLiteral("dec.log")));
            e.DeclaracaoExistente = true;
            zorv::test::AnalisaArquivoCompleto(arquivo, e);
            // The same clock read midway: this is the analysis part, and the final reading minus
            // this one is the store. With 2 s here and 8 s at the end, the store took 6 s.
            segundosAnalise += double(relogio.nsecsElapsed()) / 1e9;
            // When the analysis does not complete, nothing is stored. The counters for the
            // situation and the errors then tell such a run from a normal one.
            if (e.Concluido) {
                zorv::TFachadaImportacao fachada(e);
                e.DefineGauge({});
                // The store goes through the same file again, between Abre and Fecha, with the
                // state the analysis left in e.
                fachada.Abre(arquivo);
                zorv::ImportaArquivo(fachada);
                fachada.Fecha();
            }
            // Taken before Libera, as e is a reference into the service and ends with this block.
            situacao = qint64(e.SituacaoFinal());
            erros = e.QtdErros;
            importacao.Libera();
        }
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        // Read before the baselines run: they load the imported rows into memory and would raise
        // the peak.
        pico = memoriaKb("VmHWM");
        segundosImportacao += s;
        state.SetIterationTime(s);
        // The baselines open the imported file over their own connections, so the program's are
        // closed first.
        zorv::TServicoBancos::EmUso().FechaBancos();

        {
            // The import commits about every this many rows.
            constexpr long long kLinhasPorCommit = 10004;
            // Counts from the imported database, compared further down with those of the copy. A
            // baseline that stored other rows would make the ratios meaningless.
            const zorv::bench::TContagens esperadas = zorv::bench::TCopiaJusta::Contagens(banco);
            const zorv::bench::TCopiaJusta copia(banco, zorv::TServicoBancos::CaminhoModelo());
            const QString justa = pasta().filePath(QStringLiteral("JUSTA.FDB"));
            // Adds the seconds the call returns, so building copia and counting rows stay out of
            // the baseline.
            segundosJusta += copia.GravaComoNova(justa, kLinhasPorCommit);
            QElapsedTimer crua;
            crua.start();
            qint64 campos = 0;
            // The plain pass over the same text file. Its time is added to the fair baseline to
            // give a counterpart for analysis and store together.
            zorv::bench::divisaoCrua(arquivo, campos);
            benchmark::DoNotOptimize(campos);
            segundosCrua += double(crua.nsecsElapsed()) / 1e9;
            const std::string diferenca =
                zorv::bench::ComparaContagens(esperadas, zorv::bench::TCopiaJusta::Contagens(justa));
            // An empty text means the counts agree.
            if (!diferenca.empty())
                state.SkipWithError(("the fair baseline stored other rows: " + diferenca).c_str());
            state.counters["linhas justa"] = double(copia.Linhas());
            state.counters["tabelas justa"] = double(copia.Tabelas());
        }
        {
            // Loading is outside the insert's time, which insereItens measures itself.
            const std::vector<TItem> linhas = leItens(banco);
            itens = qint64(linhas.size());
            segundosInsercao += insereItens(banco, pasta().filePath(QStringLiteral("INSERCAO.FDB")), linhas);
        }
        // The rows read back go to the system again, so the next repetition's
        // peak starts from what the program itself holds.
        zorv::bench::devolveMemoriaLivre();
    }
    const double it = double(state.iterations());
    // Both rates count the same item rows, so their ratio is the insert's
    // time over the import's.
    const double taxaImportacao = double(itens) * it / segundosImportacao;
    // Times are summed over the iterations while the item count is that of one iteration, hence
    // the factor.
    const double taxaInsercao = double(itens) * it / segundosInsercao;
    state.counters["linhas"] = double(gerado.linhas);
    state.counters["itens"] = double(itens);
    // Counts beneficiaries, whereas the next rate counts ZORV_ITENS rows. The two need not agree,
    // as the file also holds other kinds of records.
    state.counters["benef/s importacao"] = double(beneficiarios) * it / segundosImportacao;
    state.counters["itens/s importacao"] = taxaImportacao;
    state.counters["parte analise"] = segundosAnalise / segundosImportacao;
    state.counters["itens/s insert"] = taxaInsercao;
    // A value of 0.5 means the import took twice as long as the bare insert.
    state.counters["razao importacao/insert"] = taxaImportacao / taxaInsercao;
    // The store phase against the fair baseline; analysis and store against
    // the fair baseline plus a plain read of the file.
    state.counters["itens/s armazenamento"] = double(itens) * it / (segundosImportacao - segundosAnalise);
    // Here the rate is still per item row, although the fair copy stores the rows of the other
    // tables too; that keeps it comparable with the store rate above.
    state.counters["itens/s justa"] = double(itens) * it / segundosJusta;
    state.counters["itens/s justa+crua"] = double(itens) * it / (segundosJusta + segundosCrua);
    state.counters["razao armazenamento/justa"] = segundosJusta / (segundosImportacao - segundosAnalise);
    // Baseline time over import time: 1 means equal speed, and lower values mean a slower import.
    state.counters["razao importacao/justa+crua"] = (segundosJusta + segundosCrua) / segundosImportacao;
    // From the last iteration; -1 would mean that no iteration got that far.
    state.counters["situacao"] = double(situacao);
    state.counters["erros"] = double(erros);
    state.counters["pico KB"] = double(pico);
}

// The second registration runs only if the first returns true. The names must equal the counter
// keys set above, or the summary has no value to look up.
const bool kResumo = zorv::bench::RegistraResumo({"importacao",
                                                  "analise+importacao",
                                                  "itens/s importacao",
                                                  "itens/s insert",
                                                  " itens/s",
                                                  "pico KB",
                                                  {},
                                                  "itens/s justa+crua"}) &&
                     zorv::bench::RegistraResumo({"importacao",
                                                  "importacao armazenamento",
                                                  "itens/s armazenamento",
                                                  "itens/s insert",
                                                  " itens/s",
                                                  {},
                                                  {},
                                                  "itens/s justa"});

} // namespace

// Argument: beneficiaries.
BENCHMARK(importacao)
    ->Arg(10000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
