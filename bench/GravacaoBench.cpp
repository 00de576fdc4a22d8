// Writing a company's declaration of many beneficiaries for delivery, timed
// beside a plain read of the same rows in the same run; and the hashing the
// envelope does over the written file (MD5 and CRC-32) beside md5sum of the
// same file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ApoioBench.h"
#include "ResumoBench.h"
#include "persistence/ConstrutorBancos.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "submission/Md5Arquivo.h"
#include "submission/TfoGravacao.h"

namespace {

// $ZORV_BENCH_PASTA keeps the databases and the written files for a look.
QDir pastaGravacao() {
    // mkpath succeeds when the folder is already there, so this may be called again at any point
    // and returns the same place.
    const QDir pasta = zorv::bench::pasta();
    pasta.mkpath(QStringLiteral("gravacao"));
    return QDir(pasta.filePath(QStringLiteral("gravacao")));
}

// The template, built once per run.
QString modelo() {
    // The static initialiser runs on the first call; later sizes and repetitions get the stored
    // path and copy the same template file. The old file goes first, so constroiModelo starts from
    // a path with no file on it.
    static const QString caminho = [] {
        const QString c = pastaGravacao().filePath(QStringLiteral("MODELO_GRAVACAO.FDB"));
        QFile::remove(c);
        zorv::ConstrutorBancos::constroiModelo(c);
        return c;
    }();
    return caminho;
}

// Column suffixes in binding order. semeia joins them to the series names and later binds by the
// index in this array, so a changed order moves amounts to other months.
const char* const kMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                              "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Amounts in ten-thousandths, varied by beneficiary and month.
qint64 valor(int beneficiario, int mes, int serie) {
    // Beneficiary 1, month 0, series 0 gives (131 + 0 + 0 + 100) * 10000 + 100 = 2310100, which is
    // 231.01. The constant 100 keeps the result above zero, so a zero in the table comes from the
    // skipping rule in semeia. Numbers 977 apart share the first term and still differ in the
    // second.
    return (qint64(beneficiario % 977) * 131 + mes * 7 + serie * 3 + 100) * 10000 +
           (beneficiario % 100) * 100;
}

// A company declarant with `n` beneficiaries of its own: nine in ten persons
// under 0561 (income, social security and withheld tax each month, judicial
// values looked up for each), one in ten companies under 1708. Prepared
// inserts in one transaction.
QString semeia(int n) {
    // One database for each size, made again on each call, so rows of an earlier repetition never
    // add to this one.
    const QString banco = pastaGravacao().filePath(QStringLiteral("DECL_%1.FDB").arg(n));
    QFile::remove(banco);
    // QFile::copy refuses to overwrite, hence the removal above. On failure the null string tells
    // gravacao to stop before it measures.
    if (!QFile::copy(modelo(), banco))
        return {};
    // The copy takes over the template's permissions; the owner needs write access for the inserts
    // below.
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    {
        // The transaction and its queries live in this inner block, so they are gone before the
        // connection is closed.
        zorv::fb::Transaction t(&c);
        zorv::fb::Query zorvs(&t);
        zorvs.setSql(QStringLiteral(
            "INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, "
            "IN_ADM_FC, IN_ADVOGADO, IN_PLANOSAUDE, IN_COPA, IN_REMESSA, IN_OSTENSIVO, IN_ENCERRA, "
            "RESP_NO_CNPJ, "
            "RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE) VALUES (1, '2', '112223330001', '2012', 'Empresa "
            "Grande', 0, "
            "0, 0, 0, 0, 'N', 'N', '0', '987654321', '123456789', 'Responsavel', '61', '33334444')"));
        zorvs.execute();

        zorv::fb::Query benef(&t);
        benef.setSql(
            QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (?, ?, ?)"));
        benef.prepare();
        // Names and placeholders grow in the same loop, so they match one for one: 3 series of 13
        // months make 39 amounts. Each piece starts with a comma because it is appended to a list
        // that already has its key columns.
        QString colunas, marcas;
        for (const char* serie : {"VL_RENDIME", "VL_DEDUCAO_PO", "VL_RETIDO"})
            for (const char* mes : kMeses) {
                colunas += QStringLiteral(", %1_%2").arg(QLatin1StringView(serie), QLatin1StringView(mes));
                marcas += QStringLiteral(", ?");
            }
        zorv::fb::Query item(&t);
        item.setSql(
            QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ%1) VALUES (?, 1, ?, ?, ?%2)")
                .arg(colunas, marcas));
        item.prepare();
        const QString pf = QStringLiteral("1"), pj = QStringLiteral("2");
        for (int i = 0; i < n; ++i) {
            // Index 9, 19, 29 and so on are companies: 1,000 of 10,000. Their number is eight
            // digits plus 0001, so index 9 gives 100000090001.
            const bool empresa = i % 10 == 9;
            // Distinct numbers spread over every first digit.
            const QString ni = empresa ? QStringLiteral("%1").arg(10000000 + i, 8, 10, QLatin1Char('0')) +
                                             QStringLiteral("0001")
                                       : QString::number((qint64(i) * 1000003) % 900000000 + 100000000);
            benef.param(0).setString(empresa ? pj : pf);
            // A person's number is i * 1000003 modulo 900000000, plus 100000000: index 1 gives
            // 101000003. The factor shares no divisor with the modulus, so no number repeats below
            // 900 million persons, and the result has nine digits. The product is taken in 64 bits
            // because it passes the int range from index 2148.
            benef.param(1).setString(ni);
            benef.param(2).setString(QStringLiteral("Beneficiário Número %1").arg(i));
            benef.execute();
            item.param(0).setInt(i + 1);
            item.param(1).setString(empresa ? QStringLiteral("1708") : QStringLiteral("0561"));
            item.param(2).setString(empresa ? pj : pf);
            item.param(3).setString(ni);
            for (int s = 0; s < 3; ++s)
                for (int m = 0; m < 13; ++m) {
                    // Companies carry income and tax only; persons skip some months.
                    const bool vazio = (empresa && s == 1) || (!empresa && (i + m) % 5 == 0);
                    // Four parameters come before the amounts, as E_FONTE_DK is a literal in the
                    // SQL. Series 2, month 12 lands on 4 + 26 + 12 = 42, the last one. Person 0
                    // gets zeros in months 0, 5 and 10 in all three series; deductions and
                    // withheld tax are a tenth of the generated amount.
                    item.param(4 + s * 13 + m).setMoney(vazio ? 0 : valor(i, m, s) / (s == 0 ? 1 : 10));
                }
            item.execute();
        }
        t.commit();
    }
    c.disconnect();
    return banco;
}

// Every column of every beneficiary row the writer reads, forward only.
qint64 leituraSimples(const QString& banco) {
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    // The sum has no meaning of its own: it makes each value read count, and the caller hands it
    // to DoNotOptimize so the reads cannot be dropped.
    qint64 soma = 0;
    {
        zorv::fb::Transaction t(&c);
        // The amounts start after the code column: 6 for persons, 5 for companies.
        for (const auto& [sql, primeiroValor] :
             {std::pair{"select * from V_ZORV_ITENS_FONTE1 order by TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ", 6},
              std::pair{"select * from V_ZORV_ITENS_FONTE1_PJ order by TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ",
                        5}}) {
            zorv::fb::Query q(&t);
            q.setMode(zorv::fb::Query::Mode::Unidirectional);
            q.setSql(QString::fromLatin1(sql));
            q.open();
            const int colunas = q.fieldCount();
            for (; !q.eof(); q.next()) {
                // Text counts by its trimmed length and amounts by their value, so both
                // conversions are part of the measured read.
                soma += q.field(1).asTrimmed().size() + q.field(2).asTrimmed().size();
                for (int i = primeiroValor; i < colunas; ++i)
                    soma += q.field(i).asMoney();
            }
        }
        // Nothing was written, so there is nothing to commit.
        t.rollback();
    }
    c.disconnect();
    return soma;
}

double segundos(const QElapsedTimer& r) {
    return double(r.nsecsElapsed()) / 1e9;
}

// Seeding happens once per call, ahead of the loop. Only GravaDeclaracao feeds the reported time;
// the read, the hashing and md5sum add to sums of their own that end up as counters.
void gravacao(benchmark::State& state) {
    const int beneficiarios = int(zorv::bench::tamanho(state.range(0)));
    qputenv("ZORV2013_HOME", pastaGravacao().absolutePath().toLocal8Bit());
    QElapsedTimer relogio;
    relogio.start();
    const QString banco = semeia(beneficiarios);
    // The first call of a run also builds the template inside this time, so its figure includes
    // work that later calls skip.
    const double segundosSemente = segundos(relogio);
    if (banco.isEmpty()) {
        state.SkipWithError("template copy failed");
        return;
    }
    // Empty when the tool is not installed; its run is then left out and its counter stays 0.
    const QString md5sum = QStandardPaths::findExecutable(QStringLiteral("md5sum"));

    double sGravacao = 0, sLeitura = 0, sHash = 0, sMd5sum = 0;
    qint64 bytes = 0, pf = 0, pj = 0, pico = 0;
    bool erro = false;
    for (auto _ : state) {
        relogio.restart();
        benchmark::DoNotOptimize(leituraSimples(banco));
        sLeitura += segundos(relogio);

        QString arquivo = pastaGravacao().filePath(QStringLiteral("decl_%1.DEC").arg(beneficiarios));
        QFile::remove(arquivo);
        zorv::TfoGravacao g;
        g.SetAnoCalendario(2012);
        g.SetTipo(QStringLiteral("O"));
        g.SetArquivoBanco(banco);
        g.SetUf(QStringLiteral("DF"));
        g.SetMaximoGauge(beneficiarios);
        // Memory is given back before the peak is reset, so what the plain read used does not
        // count towards the writer's peak.
        zorv::bench::devolveMemoriaLivre();
        zorv::bench::reiniciaPico();
        relogio.restart();
        const qint16 r = g.GravaDeclaracao(arquivo, false);
        // Taken straight after the call, so reading the memory figures stays out of the time.
        const double s = segundos(relogio);
        pico = std::max(pico, zorv::bench::memoriaKb("VmHWM"));
        sGravacao += s;
        state.SetIterationTime(s);
        // Once set, the flag stays set: a non-zero result or ErroGravacao in one iteration marks
        // the whole run.
        erro = erro || r != 0 || g.ErroGravacao();
        pf = g.QtdBeneficiariosPF();
        pj = g.QtdBeneficiariosPJ();
        bytes = QFileInfo(arquivo).size();

        // What the envelope reads of the file: its MD5 and its CRC-32, in one pass.
        relogio.restart();
        zorv::md5::Digest d{};
        quint32 crc = 0;
        zorv::md5dll::CalculaMD5ECrc32(arquivo, d, crc);
        benchmark::DoNotOptimize(crc);
        sHash += segundos(relogio);

        if (!md5sum.isEmpty()) {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            relogio.restart();
            p.start(md5sum, {arquivo});
            // Waits without a time limit. The time includes starting the process, which weighs
            // more on a small file.
            p.waitForFinished(-1);
            sMd5sum += segundos(relogio);
        }
    }
    const double it = double(state.iterations());
    const double mb = double(bytes) / 1e6;
    state.counters["semente s"] = segundosSemente;
    state.counters["MB"] = mb;
    state.counters["benef escritos"] = double(pf + pj);
    // Counts are per iteration and times are sums over iterations, hence the factor. This rate
    // uses the beneficiaries the writer reports, while the select rate uses the number seeded.
    state.counters["benef/s gravacao"] = double(pf + pj) * it / sGravacao;
    state.counters["benef/s select"] = double(beneficiarios) * it / sLeitura;
    // Speed against speed: the share of the plain read's rate reached.
    state.counters["razao gravacao/select"] = sLeitura / sGravacao;
    state.counters["MB/s md5+crc"] = mb * it / sHash;
    // Without md5sum the sum is zero, and the test avoids dividing by it.
    state.counters["MB/s md5sum"] = sMd5sum > 0 ? mb * it / sMd5sum : 0;
    state.counters["erro"] = erro ? 1 : 0;
    state.counters["pico KB"] = double(pico);
    if (erro)
        state.SkipWithError("the writer failed");
}

// Registered during static initialisation, before main. The counter names must equal the keys set
// in gravacao letter for letter, so rename both together.
const bool kResumo[] = {
    zorv::bench::RegistraResumo(
        {"gravacao", "gravacao", "benef/s gravacao", "benef/s select", " benef/s", "pico KB", {}, {}}),
    zorv::bench::RegistraResumo(
        {"gravacao", "hash do envelope", "MB/s md5+crc", "MB/s md5sum", " MB/s", {}, {}, {}}),
};

} // namespace

// Argument: beneficiaries.
BENCHMARK(gravacao)
    ->Arg(10000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
