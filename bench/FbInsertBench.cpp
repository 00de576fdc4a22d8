// Inserting 100,000 amount-heavy rows in one transaction: through the access
// layer (by position and by name) beside the same inserts written directly
// against the engine's API with a prepared statement and a message buffer.
// Each is a benchmark of its own: with the direct API's attachment and the
// layer's alternating in one repetition a run hung in the layer's attach.

#include "ApoioBench.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

constexpr int kRows = 100000;
// With ID first, then the amounts, then the texts, a row has 45 columns. Amount i sits at position
// 1 + i and text i at 41 + i, and both insert paths rely on that order.
constexpr int kAmounts = 40;
constexpr int kTexts = 4;

// Loops and rates both take the count from here, so a run with an adjusted size still reports a
// true rate.
int linhas() {
    return int(zorv::bench::tamanho(kRows));
}

// The engine keeps numeric(18,4) as a 64-bit integer scaled by 10,000, which is what lets the
// direct path copy a qint64 straight into the message.
QString tableDdl() {
    QString cols = "ID integer not null";
    for (int i = 0; i < kAmounts; ++i)
        cols += QString(", V%1 numeric(18,4)").arg(i);
    for (int i = 0; i < kTexts; ++i)
        cols += QString(", S%1 varchar(60)").arg(i);
    return "create table ITENS (" + cols + ")";
}

// Lists the columns in the order of tableDdl. The named form gives "values (:ID, :V0, ...)" for
// the access layer, the other "values (?, ?, ...)" for the engine, which takes only positional
// markers.
QString insertSql(bool named) {
    QString cols = "ID", vals = named ? ":ID" : "?";
    for (int i = 0; i < kAmounts; ++i) {
        cols += QString(", V%1").arg(i);
        vals += named ? QString(", :V%1").arg(i) : QString(", ?");
    }
    for (int i = 0; i < kTexts; ++i) {
        cols += QString(", S%1").arg(i);
        vals += named ? QString(", :S%1").arg(i) : QString(", ?");
    }
    return "insert into ITENS (" + cols + ") values (" + vals + ")";
}

// Creates the file and commits the table before returning, since another attachment sees it only
// once committed. Each n names a different file, and a repeated n in one folder would meet an
// existing database.
QString makeDatabase(const QTemporaryDir& dir, int n) {
    const QString path = dir.filePath(QString("BENCH%1.FDB").arg(n));
    zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(path);
    c.create();
    zorv::fb::Transaction t(&c);
    zorv::fb::runScript(t, {tableDdl()}, true);
    t.commit();
    return path;
}

// Needs one entry per text column. The first holds accented letters on purpose of the count: its
// 24 characters take 27 bytes in UTF-8, so lengths must be taken after conversion.
const QString kNames[] = {QString::fromUtf8("João da Silva Informação"), "Maria Souza", "Empresa Ltda",
                          "Rua A, 100"};

// Repeatable values, so both paths store the same data: row 2, column 3 gives 15838 + 314187 =
// 330025, stored by the direct path as 33.0025. The cast comes before the product, which would
// pass the int range from about row 271,000.
qint64 amount(int row, int col) {
    return qint64(row) * 7919 + col * 104729;
}

// Both variants prepare the same named statement and differ only in how each parameter is found.
// Creating and connecting the database is untimed; starting the transaction, preparing, inserting
// and committing are timed.
void layerInsert(benchmark::State& state, bool byName) {
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zorv::fb::Connection c = zorv::test::ConexoesDeTeste::Propria();
        // A new file per iteration, so every run fills an empty table.
        c.setDatabaseName(makeDatabase(dir, run++));
        c.connect();
        state.ResumeTiming();
        zorv::fb::Transaction t(&c, zorv::fb::TransactionOptions::readCommitted());
        zorv::fb::Query q(&t);
        q.setSql(insertSql(true));
        q.prepare();
        // Built once outside the row loop, so the by-name figure carries the lookups and not the
        // formatting of 44 names per row.
        QString amountNames[kAmounts], textNames[kTexts];
        for (int i = 0; i < kAmounts; ++i)
            amountNames[i] = QStringLiteral("V%1").arg(i);
        for (int i = 0; i < kTexts; ++i)
            textNames[i] = QStringLiteral("S%1").arg(i);
        for (int r = 0; r < linhas(); ++r) {
            if (byName) {
                q.param("ID").setInt(r);
                for (int i = 0; i < kAmounts; ++i)
                    q.param(amountNames[i]).setMoney(amount(r, i));
                for (int i = 0; i < kTexts; ++i)
                    q.param(textNames[i]).setString(kNames[i]);
            } else {
                q.param(0).setInt(r);
                for (int i = 0; i < kAmounts; ++i)
                    q.param(1 + i).setMoney(amount(r, i));
                for (int i = 0; i < kTexts; ++i)
                    q.param(1 + kAmounts + i).setString(kNames[i]);
            }
            q.execute();
        }
        t.commit();
    }
    // This is the total of rows; kIsRate makes the library divide it by the measured time, so
    // 100,000 rows in 4 s show as 25,000.
    const double rate = double(linhas()) * double(state.iterations()) / 1.0;
    state.counters["rows/s"] = benchmark::Counter(rate, benchmark::Counter::kIsRate);
}

void directInsert(benchmark::State& state) {
    using namespace Firebird;
    QTemporaryDir dir;
    int run = 0;
    IMaster* master = fb_get_master_interface();
    IProvider* prov = master->getDispatcher();
    IUtil* util = master->getUtilInterface();
    IStatus* st = master->getStatus();
    // Turns an engine error into a C++ exception, which is why no call below checks its result.
    ThrowStatusWrapper status(st);
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray file = QFile::encodeName(makeDatabase(dir, 1000 + run++));
        IXpbBuilder* dpb = util->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        // Restricts this attachment to the embedded engine, so calls run inside the process with
        // no server between.
        dpb->insertString(&status, isc_dpb_config, "Providers=Engine12");
        IAttachment* att = prov->attachDatabase(&status, file.constData(), dpb->getBufferLength(&status),
                                                dpb->getBuffer(&status));
        dpb->dispose();
        state.ResumeTiming();

        IXpbBuilder* tpb = util->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_nowait);
        ITransaction* tra =
            att->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        const QByteArray sql = insertSql(false).toUtf8();
        // Length 0 tells the engine that the text ends at its null byte; 3 is the SQL dialect.
        IStatement* stmt = att->prepare(&status, tra, 0, sql.constData(), 3, 0);
        IMessageMetadata* meta = stmt->getInputMetadata(&status);
        // One buffer in the engine's own layout serves all rows. Offsets are asked for once, and
        // the null indicators are set to 0 (not null) once, because no row changes them.
        std::vector<unsigned char> buf(meta->getMessageLength(&status));
        const unsigned count = meta->getCount(&status);
        std::vector<unsigned> offsets(count), nulls(count);
        for (unsigned i = 0; i < count; ++i) {
            offsets[i] = meta->getOffset(&status, i);
            nulls[i] = meta->getNullOffset(&status, i);
            *reinterpret_cast<short*>(&buf[nulls[i]]) = 0;
        }
        QByteArray names[kTexts];
        for (int i = 0; i < kTexts; ++i)
            names[i] = kNames[i].toUtf8();
        for (int r = 0; r < linhas(); ++r) {
            const qint32 id = r;
            std::memcpy(&buf[offsets[0]], &id, sizeof id);
            for (int i = 0; i < kAmounts; ++i) {
                const qint64 v = amount(r, i);
                std::memcpy(&buf[offsets[1 + i]], &v, sizeof v);
            }
            for (int i = 0; i < kTexts; ++i) {
                // A varchar in the message is a two-byte length followed by its bytes. The first
                // name writes 27 and then 27 bytes; whatever follows in the field is ignored.
                const auto len = static_cast<unsigned short>(names[i].size());
                unsigned char* p = &buf[offsets[1 + kAmounts + i]];
                std::memcpy(p, &len, sizeof len);
                std::memcpy(p + 2, names[i].constData(), len);
            }
            stmt->execute(&status, tra, meta, buf.data(), nullptr, nullptr);
        }
        // A successful commit also releases the transaction interface, and free does the same for
        // the statement, so neither is released again. Both end before the detach.
        tra->commit(&status);
        meta->release();
        stmt->free(&status);
        state.PauseTiming();
        att->detach(&status);
        // The library expects the clock to be running when an iteration ends, so the pause around
        // the detach is closed here.
        state.ResumeTiming();
    }
    // The wrapper uses this status in every call, so it is disposed only after the loop.
    st->dispose();
    state.counters["rows/s"] =
        benchmark::Counter(double(linhas()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Each repetition calls the function anew, with its own temporary folder and file numbers
// restarting.
BENCHMARK(directInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(layerInsert, by_position, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(layerInsert, by_name, true)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
