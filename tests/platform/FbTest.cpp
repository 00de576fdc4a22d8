/*
 * Exercises the Firebird layer, mostly against real database files in a temporary folder. The
 * fixture creates and attaches a fresh file for each of its tests, and ddl puts tables and
 * procedures there in a committed transaction. From there the usual path is a Transaction on the
 * connection, Query or StoredProc objects on that transaction, values set through param, then
 * execute or open. Using a Query starts an inactive transaction, which is why many tests go on
 * with the same objects after a commit. Refusals arrive as FbError, while runScript gathers its
 * failures in a list.
 */
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Services.h"
#include "platform/fb/Transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QStringList>
#include <QFile>
#include <QTemporaryDir>

using namespace zorv::fb;

namespace local_FbTest {

// The folder is declared before the connection, so the connection is destroyed first and the
// database file is no longer held when the folder is removed.
class FbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("TESTE.FDB");
        m_db.setDatabaseName(m_path);
        // create both makes the file and leaves the connection attached to it, so no connect
        // follows.
        m_db.create();
        ASSERT_TRUE(m_db.connected());
    }

    // Each failed statement is reported as a test failure without stopping the test. The commit
    // makes the new tables visible to the transactions that the test opens afterwards.
    void ddl(const QString& script) {
        Transaction t(&m_db);
        const auto failures = runScript(t, splitScript(script));
        for (const auto& f : failures)
            ADD_FAILURE() << f.sql.toStdString() << ": " << f.message.toStdString();
        t.commit();
    }

    QTemporaryDir m_dir;
    QString m_path;
    Connection m_db = zorv::test::ConexoesDeTeste::Propria();
};

// Transactions made without options are snapshots; tests that name this constant see what others
// have committed since their start.
const TransactionOptions kReadCommitted = TransactionOptions::readCommitted();

} // namespace local_FbTest
using namespace local_FbTest;

TEST(FbParams, NamedParametersBecomePositional) {
    // The names list has one entry per question mark, in order: a repeated name appears twice and
    // a plain ? gets an empty name. Colons inside literals, quoted identifiers and both kinds of
    // comment stay as text, and a doubled quote does not end a literal.
    struct Case {
        const char* sql;
        QStringList names;
        const char* positional;
    } cases[] = {
        {"select * from t where a = :A and b = :b", {"A", "B"}, "select * from t where a = ? and b = ?"},
        {"select ':X' from t where c = :C", {"C"}, "select ':X' from t where c = ?"},
        {"select 'it''s :X' from t where c = :C", {"C"}, "select 'it''s :X' from t where c = ?"},
        {"select \"A:B\" from t -- :NOT\n where d = :D",
         {"D"},
         "select \"A:B\" from t -- :NOT\n where d = ?"},
        {"select /* :NO */ 1 from t where e = :E1_X", {"E1_X"}, "select /* :NO */ 1 from t where e = ?"},
        {"update t set a = :A where a = :A or b = ?",
         {"A", "A", ""},
         "update t set a = ? where a = ? or b = ?"},
        {"select 1 from t", {}, "select 1 from t"},
        {"execute procedure P(:ACAO, :NR_PF_PJ)", {"ACAO", "NR_PF_PJ"}, "execute procedure P(?, ?)"},
    };
    for (const auto& c : cases) {
        const ParsedSql p = parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.names, c.names) << c.sql;
        EXPECT_EQ(p.sql, QString::fromUtf8(c.positional)) << c.sql;
    }
}

TEST(FbScript, SplitsAtTerminatorsOutsideStringsAndHonoursSetTerm) {
    // SET TERM is obeyed but not returned, and the comment gives no statement. While ^ is the
    // terminator, the semicolons in the procedure body belong to its text; after the change back,
    // ; splits again, which makes four statements.
    const QStringList s =
        splitScript("create table a (x int); insert into a values (';');\n"
                    "-- a comment; with a semicolon\n"
                    "SET TERM ^ ;\ncreate procedure p as begin insert into a values (1); end^\n"
                    "SET TERM ; ^\ninsert into a values (2);");
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], "create table a (x int)");
    EXPECT_EQ(s[1], "insert into a values (';')");
    EXPECT_EQ(s[2], "create procedure p as begin insert into a values (1); end");
    EXPECT_EQ(s[3], "insert into a values (2)");
}

TEST_F(FbTest, ExactRoundTripsOfAmountsTextAndDates) {
    ddl("create table T (ID integer not null primary key, V numeric(18,4), S varchar(60), C char(5), "
        "D date, TS timestamp, F double precision, SM smallint, BG bigint)");
    Transaction t(&m_db, kReadCommitted);
    Query ins(&t);
    ins.setSql(
        "insert into T (ID, V, S, C, D, TS, F, SM, BG) values (:ID, :V, :S, :C, :D, :TS, :F, :SM, :BG)");
    // Money travels as a whole number of ten-thousandths, matching numeric(18,4): 12345678 is
    // 1234.5678. The second row carries 99999999999.9999.
    struct Row {
        int id;
        qint64 money;
        QString text;
        QDate date;
    } rows[] = {
        {1, 12345678, QString::fromUtf8("Informação D'Ávila"), QDate(1899, 12, 30)},
        {2, 999999999999999LL, QString::fromUtf8("AÇÃO €"), QDate(2012, 2, 29)},
        {3, 0, QString(), QDate()}, // an invalid date is stored as NULL
    };
    for (const auto& r : rows) {
        ins.param("ID").setInt(r.id);
        ins.param("V").setMoney(r.money);
        ins.param("S").setString(r.text);
        ins.param("C").setString("ab");
        ins.param("D").setDate(r.date);
        ins.param("TS").setDateTime(QDateTime(QDate(2013, 1, 2), QTime(3, 4, 5)));
        ins.param("F").setDouble(0.1);
        // The value for BG on the next line does not fit in 32 bits, so it shows that setInt and
        // asInt carry 64.
        ins.param("SM").setInt(-7);
        ins.param("BG").setInt(9000000000LL);
        ins.execute();
    }
    t.commit();

    // The commit ended the transaction; opening this query starts it again.
    Query q(&t);
    q.setSql("select ID, V, S, C, D, TS, F, SM, BG from T order by ID");
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    for (const auto& r : rows) {
        EXPECT_EQ(q.field("ID").asInt(), r.id);
        EXPECT_EQ(q.field("V").asMoney(), r.money);
        EXPECT_EQ(q.field("S").asString(), r.text);
        EXPECT_FALSE(q.field("S").isNull()); // an empty text is stored as "", not NULL
        // The column is char(5) and the engine pads it, yet asString gives the text without the
        // padding.
        EXPECT_EQ(q.field("C").asString(), "ab");
        EXPECT_EQ(q.field("D").asDate(), r.date);
        EXPECT_EQ(q.field("TS").asDateTime(), QDateTime(QDate(2013, 1, 2), QTime(3, 4, 5)));
        EXPECT_DOUBLE_EQ(q.field("F").asDouble(), 0.1);
        // Fields are found by position as well as by name, and names ignore case, as "bg" shows.
        EXPECT_EQ(q.field(7).asInt(), -7);
        EXPECT_EQ(q.field("bg").asInt(), 9000000000LL);
        q.next();
    }
    EXPECT_TRUE(q.eof());

    // The text is stored as WIN1252 bytes, not as something wider.
    Query len(&t);
    len.setSql("select octet_length(cast(S as varchar(60) character set octets)) from T where ID = 1");
    len.open();
    // The text has 18 characters, three of them accented. In WIN1252 each takes one byte; UTF-8
    // would give 21.
    EXPECT_EQ(len.field(0).asInt(), 18);
    t.commit();
}

TEST_F(FbTest, OutOfRangeValuesAreRefused) {
    ddl("create table T (V numeric(18,4), S varchar(3), SM smallint)");
    Transaction t(&m_db, kReadCommitted);
    Query ins(&t);
    ins.setSql("insert into T (V, S, SM) values (:V, :S, :SM)");
    // Each bad value is corrected before the next is tried, so each exception belongs to one
    // column. Parameters not yet set go in as NULL.
    ins.param("S").setString("abcd");
    EXPECT_THROW(ins.execute(), FbError);
    ins.param("S").setString("abc");
    // A smallint ends at 32767.
    ins.param("SM").setInt(40000);
    EXPECT_THROW(ins.execute(), FbError);
    ins.param("SM").setInt(1);
    // The column keeps four decimals, so a whole number is multiplied by 10000 to be stored; this
    // one would then pass the 64-bit range.
    ins.param("V").setInt(std::numeric_limits<qint64>::max() / 100);
    EXPECT_THROW(ins.execute(), FbError);
    t.rollback();
}

TEST_F(FbTest, NameUsedTwiceIsSetAtItsFirstOccurrenceOnly) {
    ddl("create table T (A integer, B integer)");
    Transaction t(&m_db);
    Query ins(&t);
    ins.setSql("insert into T (A, B) values (:X, :X)");
    // Access by name reaches only the first of the two positions, and the second stays NULL. A
    // statement that repeats a name has to set the later ones by position.
    ins.param("X").setInt(5);
    ins.execute();
    Query q(&t);
    q.setSql("select A, B from T");
    q.open();
    EXPECT_EQ(q.field("A").asInt(), 5);
    EXPECT_TRUE(q.field("B").isNull());
    t.rollback();
}

TEST_F(FbTest, NavigationOverZeroOneAndThreeRows) {
    ddl("create table T (N integer)");
    Transaction t(&m_db);
    Query ins(&t);
    ins.setSql("insert into T values (:N)");
    Query q(&t);
    q.setSql("select N from T order by N");

    // With no rows both ends are true at once, and next reports that it did not move.
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.next());

    // One row: a move that fails still clears the other end's flag.
    ins.param("N").setInt(0);
    ins.execute();
    // Opening again runs the select anew, and it sees the insert because both queries share the
    // transaction.
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    // eof is set by the move that fails, not by arriving on the last row: a loop that tests eof
    // before reading therefore sees every row.
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.prior());
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    Query del(&t);
    del.setSql("delete from T");
    del.execute();

    // Rows are not deleted between rounds, so round n has the rows 1 to n.
    for (int n : {1, 2, 3}) {
        ins.param("N").setInt(n);
        ins.execute();
        q.open();
        EXPECT_FALSE(q.eof());
        EXPECT_TRUE(q.bof());
        QList<qint64> forward;
        while (!q.eof()) {
            forward.append(q.field(0).asInt());
            q.next();
        }
        EXPECT_EQ(forward.size(), n);
        QList<qint64> backward;
        // last stands on the final row and sets eof at the same time, so the backward loop still
        // begins with a row to read and tests bof instead.
        q.last();
        EXPECT_TRUE(q.eof());
        while (!q.bof()) {
            backward.prepend(q.field(0).asInt());
            q.prior();
        }
        EXPECT_EQ(backward, forward);
    }

    // The mode is set before opening. The three rows of the last round are still there.
    q.setMode(Query::Mode::Unidirectional);
    q.open();
    int seen = 0;
    while (!q.eof()) {
        ++seen;
        q.next();
    }
    EXPECT_EQ(seen, 3);
    // Going back is an error on this kind of cursor, not a move that returns false.
    EXPECT_THROW(q.prior(), FbError);
    t.rollback();
}

// A forward-only cursor reads each row where the engine left it: every kind
// of column, nulls and the row after the last fetch read as the buffered
// cursor's copies do, with and without a blob among the columns.
TEST_F(FbTest, ForwardOnlyRowsReadAsBufferedRows) {
    ddl("create table T (K integer, C char(6), V varchar(10) character set octets, U varchar(10), "
        "N numeric(15,4), S smallint, D date, TS timestamp, F double precision, B blob sub_type 1)");
    {
        Transaction t(&m_db);
        Query ins(&t);
        ins.setSql("insert into T values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        ins.execute(); // all nulls but the key
        ins.param(0).setInt(1);
        ins.execute();
        ins.param(0).setInt(2);
        // The second row has text shorter than its char column, a trailing space in the octets
        // column, accents, a negative amount of -12.3456 and a time with milliseconds.
        ins.param(1).setString(QStringLiteral("ab"));
        ins.param(2).setString(QStringLiteral("x y "));
        ins.param(3).setString(QStringLiteral("ação"));
        ins.param(4).setMoney(-123456);
        ins.param(5).setInt(-7);
        ins.param(6).setDate(QDate(2012, 2, 29));
        ins.param(7).setDateTime(QDateTime(QDate(2012, 12, 31), QTime(23, 59, 58, 120)));
        ins.param(8).setDouble(2.5);
        ins.param(9).setString(QStringLiteral("texto longo"));
        ins.execute();
        t.commit();
    }
    // The same checks run twice, as the blob column is the only difference between the two
    // selects.
    for (const char* colunas : {"K, C, V, U, N, S, D, TS, F", "K, C, V, U, N, S, D, TS, F, B"}) {
        SCOPED_TRACE(colunas);
        const QString sql = QStringLiteral("select %1 from T where K is not null order by K").arg(colunas);
        Transaction t(&m_db);
        Query buffered(&t);
        buffered.setSql(sql);
        buffered.open();
        Query forward(&t);
        forward.setMode(Query::Mode::Unidirectional);
        forward.setSql(sql);
        forward.open();
        int rows = 0;
        // Both cursors advance in step, so each forward-only value is compared with the buffered
        // copy of the same row.
        for (; !forward.eof(); forward.next(), buffered.next(), ++rows) {
            ASSERT_FALSE(buffered.eof());
            for (int i = 0; i < forward.fieldCount(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(forward.field(i).value(), buffered.field(i).value());
                EXPECT_EQ(forward.field(i).isNull(), buffered.field(i).isNull());
                EXPECT_EQ(forward.field(i).asTrimmed(), buffered.field(i).asTrimmed());
                EXPECT_EQ(forward.field(i).asMoney(), buffered.field(i).asMoney());
            }
            // A series read at once, a missing position among them.
            const std::vector<int> serie = {4, -1, 5, 0, 8};
            // Filled with -1 so that a slot the call leaves alone is noticed: position -1 must be
            // written as 0, and the others must equal asMoney of their column.
            std::vector<qint64> juntos(serie.size(), -1);
            forward.money(serie, juntos.data());
            for (size_t k = 0; k < serie.size(); ++k)
                EXPECT_EQ(juntos[k], serie[k] < 0 ? 0 : buffered.field(serie[k]).asMoney()) << k;
        }
        // Three rows were inserted, but the first has a null K and the select leaves it out.
        EXPECT_EQ(rows, 2);
        // The last row stays readable past the end and after the transaction.
        t.rollback();
        EXPECT_EQ(forward.field(1).asString(), QStringLiteral("ab"));
        EXPECT_EQ(forward.field(4).asMoney(), -123456);
    }
}

TEST_F(FbTest, CommitRetainingKeepsAnOpenCursorReadable) {
    ddl("create table T (N integer)");
    Transaction t(&m_db, kReadCommitted);
    Query ins(&t);
    ins.setSql("insert into T values (:N)");
    // Enough rows that the cursor is still in use over several commits.
    for (int n = 1; n <= 500; ++n) {
        ins.param("N").setInt(n);
        ins.execute();
    }
    t.commit();
    Query q(&t);
    q.setMode(Query::Mode::Unidirectional);
    q.setSql("select N from T order by N");
    q.open();
    Query upd(&t);
    upd.setSql("update T set N = N where N = :N");
    qint64 sum = 0;
    int rows = 0;
    while (!q.eof()) {
        sum += q.field(0).asInt();
        ++rows;
        // Commits happen at rows 100, 200, 300, 400 and 500 while q is open. The update writes N
        // back unchanged, so it gives the commit something to do without disturbing the sum.
        if (rows % 100 == 0) {
            upd.param("N").setInt(rows);
            upd.execute();
            // A plain commit would end the transaction and close the cursor with it; the retaining
            // form keeps both, and the next call after it must still fetch.
            t.commitRetaining();
        }
        q.next();
    }
    EXPECT_EQ(rows, 500);
    // 1 + 2 + ... + 500 = 125250, so no row was lost or read twice around a commit.
    EXPECT_EQ(sum, 500 * 501 / 2);
    t.commit();
}

TEST_F(FbTest, ProcedureWith120InputsByPositionAndByName) {
    QString params, sum;
    // Builds "P0 numeric(18,4), P1 numeric(18,4), ..." and the matching sum. coalesce keeps one
    // NULL input from turning the whole total into NULL.
    for (int i = 0; i < 120; ++i) {
        params += QString("%1P%2 numeric(18,4)").arg(i ? ", " : "").arg(i);
        sum += QString("%1 coalesce(:P%2, 0)").arg(i ? " +" : "").arg(i);
    }
    ddl("SET TERM ^ ;\ncreate procedure P120 (" + params +
        ") returns (TOTAL_OUT numeric(18,4), PRIMEIRO_OUT numeric(18,4)) as begin TOTAL_OUT = " + sum +
        "; PRIMEIRO_OUT = :P0; end^\nSET TERM ; ^");
    Transaction t(&m_db, kReadCommitted);
    StoredProc p(&t, "P120");
    EXPECT_EQ(p.inputCount(), 120);
    qint64 expected = 0;
    // Input i gets i * 10001, so the total is 7140 * 10001 = 71407140 ten-thousandths, and P0 gets
    // zero.
    for (int i = 0; i < 120; ++i) {
        p.param(i).setMoney(qint64(i) * 10001);
        expected += qint64(i) * 10001;
    }
    p.execute();
    EXPECT_EQ(p.output("TOTAL_OUT").asMoney(), expected);
    EXPECT_EQ(p.output("PRIMEIRO_OUT").asMoney(), 0);

    p.param("P0").setMoney(12345678);
    p.param("p119").clear();
    p.execute();
    // The other 118 inputs keep their values from the first run. P0 adds 12345678 and the cleared
    // P119 takes away 1190119, which gives 82562699.
    EXPECT_EQ(p.output("TOTAL_OUT").asMoney(), expected + 12345678 - 119 * 10001);
    EXPECT_EQ(p.output("PRIMEIRO_OUT").asMoney(), 12345678);
    EXPECT_THROW(p.param("NOPE"), FbError);

    // Building the object does not look the procedure up; the refusal comes with prepare.
    StoredProc missing(&t, "NAO_EXISTE");
    EXPECT_THROW(missing.prepare(), FbError);
    t.rollback();
}

// Inputs read from the catalogue in order, whatever their types, and what
// each holds; a procedure without inputs prepares too.
TEST_F(FbTest, ProcedureInputsAndTheirKinds) {
    ddl("SET TERM ^ ;\n"
        "create procedure TIPOS (T varchar(5), C char(2), N integer, M numeric(18,4), D date, S timestamp, "
        "H time, B boolean) returns (R integer) as begin R = 1; end^\n"
        "create procedure SEM_ENTRADAS returns (R integer) as begin R = 7; end^\n"
        "SET TERM ; ^");
    Transaction t(&m_db, kReadCommitted);
    // The name is found whatever its case, and asking for the input count is enough to have the
    // inputs read.
    StoredProc tipos(&t, "tipos");
    ASSERT_EQ(tipos.inputCount(), 8);
    using K = Query::ParamKind;
    // Kinds are coarser than column types: both texts are Text, integer and numeric are Number,
    // date and timestamp are Date, and time and boolean fall under Other.
    const K esperados[] = {K::Text, K::Text, K::Number, K::Number, K::Date, K::Date, K::Other, K::Other};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(tipos.query().paramKind(i), esperados[i]) << i;
    EXPECT_EQ(tipos.query().paramNames().join(','), "T,C,N,M,D,S,H,B");
    // The inputs are numbered 0 to 7, so 8 is the first position out of range.
    EXPECT_THROW(tipos.query().paramKind(8), FbError);

    StoredProc semEntradas(&t, "SEM_ENTRADAS");
    EXPECT_EQ(semEntradas.inputCount(), 0);
    semEntradas.execute();
    EXPECT_EQ(semEntradas.output("R").asInt(), 7);

    // One reader for many preparations: the same inputs, a missing procedure
    // refused by name, and the reader still good after a failure and a commit.
    ProcedureInputs entradas(&t);
    // The name is trimmed and its case ignored. The list comes with colons, ready to be placed in
    // a statement, whereas paramNames gives the names without them.
    EXPECT_EQ(entradas.of(" tipos ").join(','), ":T,:C,:N,:M,:D,:S,:H,:B");
    EXPECT_TRUE(entradas.of("SEM_ENTRADAS").isEmpty());
    QString mensagem;
    // If nothing is thrown, mensagem stays empty and the comparison after the block fails, so no
    // separate check is needed.
    try {
        StoredProc(&t, "NAO_EXISTE").prepare(entradas);
    } catch (const FbError& e) {
        mensagem = e.message();
    }
    EXPECT_EQ(mensagem, "Procedimento NAO_EXISTE não existe");
    // The retaining commit keeps the transaction alive, and the reader must go on working in it
    // for the two preparations that follow.
    t.commitRetaining();
    StoredProc outra(&t, "TIPOS");
    outra.prepare(entradas);
    EXPECT_EQ(outra.query().paramNames(), tipos.query().paramNames());
    StoredProc semEntradas2(&t, "SEM_ENTRADAS");
    semEntradas2.prepare(entradas);
    semEntradas2.execute();
    EXPECT_EQ(semEntradas2.output("R").asInt(), 7);
    t.rollback();
}

TEST_F(FbTest, SelectableProcedureAndLocateOverThreeFields) {
    ddl("create table B (TIPO char(1), NR varchar(14), NOME varchar(60), VALOR numeric(18,4))");
    Transaction t(&m_db, kReadCommitted);
    Query ins(&t);
    ins.setSql("insert into B values (:T, :N, :NOME, :V)");
    const struct {
        const char* tipo;
        const char* nr;
        const char* nome;
    } rows[] = {{"1", "123", "Maria"}, {"1", "124", "MARIANA"}, {"2", "123", "José"}, {"2", "999", "maria"}};
    // The select orders by TIPO and NR, and the rows are inserted in that same order, so the index
    // in this table is also the row number after opening.
    for (const auto& r : rows) {
        ins.param("T").setString(r.tipo);
        ins.param("N").setString(r.nr);
        ins.param("NOME").setString(QString::fromUtf8(r.nome));
        ins.param("V").setMoney(15000);
        ins.execute();
    }
    Query q(&t);
    q.setSql("select TIPO, NR, NOME, VALOR from B order by TIPO, NR");
    q.open();
    // Row numbers start at 0. The partial option accepts a prefix, so "12" and "Mar" find the row
    // of "123" and "Maria"; without the case option "mariana" does not match "MARIANA". All fields
    // must match: TIPO "3" fails the last case although its other two values exist.
    struct Case {
        QVariantList values;
        int options;
        int expectedRow; // -1: not found
    } cases[] = {
        {{"2", "123", QString::fromUtf8("José")}, 0, 2},
        {{"1", "12", "Mar"}, Query::LocatePartialKey, 0},
        {{"1", "124", "mariana"}, 0, -1},
        {{"1", "124", "mariana"}, Query::LocateCaseInsensitive, 1},
        {{"2", "9", "MAR"}, Query::LocateCaseInsensitive | Query::LocatePartialKey, 3},
        {{"3", "123", "Maria"}, Query::LocatePartialKey | Query::LocateCaseInsensitive, -1},
    };
    for (const auto& c : cases) {
        // Each search begins from the first row, so no case depends on where the previous one
        // stopped.
        q.first();
        // Blanks around the separators in the field list are ignored.
        const bool found = q.locate("TIPO; NR ;NOME", c.values, c.options);
        EXPECT_EQ(found, c.expectedRow >= 0) << c.values[2].toString().toStdString();
        if (found) {
            EXPECT_EQ(q.recNo(), c.expectedRow);
        }
    }
    // The amount was set as 15000 ten-thousandths and is searched for by its plain value, 1.5.
    EXPECT_TRUE(q.locate("VALOR", {1.5}));
    // Two fields with one value is an error, not a search that finds nothing.
    EXPECT_THROW(q.locate("TIPO;NR", {"1"}), FbError);
    t.rollback();
}

TEST_F(FbTest, LocalRowBufferEditsNeverReachTheDatabase) {
    ddl("create table T (K integer, S varchar(10))");
    Transaction t(&m_db);
    Query ins(&t);
    ins.setSql("insert into T values (:K, :S)");
    for (int k : {1, 2}) {
        ins.param("K").setInt(k);
        ins.param("S").setString(QString::number(k));
        ins.execute();
    }
    Query q(&t);
    q.setSql("select K, S from T order by K");
    q.open();
    // Changes the current row, which is the first after open.
    q.setValue(1, QString("um"));
    // The appended row becomes the current one, so the two values that follow go into it.
    q.appendRow();
    q.setValue(0, qint64(7));
    q.setValue("S", QString("sete"));
    EXPECT_EQ(q.recordCount(), 3);
    ASSERT_TRUE(q.locate("K", {7}));
    EXPECT_EQ(q.field("S").asString(), "sete");
    q.first();
    q.deleteRow();
    // After a deletion the cursor stands on the row that followed the deleted one.
    EXPECT_EQ(q.field("K").asInt(), 2);
    EXPECT_EQ(q.recordCount(), 2);

    Query check(&t);
    // max(S) would be "um" if the edit had reached the table, and the count would differ with the
    // appended or the deleted row.
    check.setSql("select count(*), max(S) from T");
    check.open();
    EXPECT_EQ(check.field(0).asInt(), 2);
    EXPECT_EQ(check.field(1).asString(), "2");
    t.rollback();
}

TEST_F(FbTest, TransactionsCommitRollBackAndReportState) {
    ddl("create table T (N integer)");
    Transaction t(&m_db, kReadCommitted);
    EXPECT_FALSE(t.inTransaction());
    t.start();
    EXPECT_TRUE(t.inTransaction());
    // Starting twice is refused, and the transaction already open goes on.
    EXPECT_THROW(t.start(), FbError);
    Query ins(&t);
    ins.setSql("insert into T values (1)");
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1);
    // The insert is undone but the transaction stays active, and the prepared statement can run
    // again at once.
    t.rollbackRetaining();
    EXPECT_TRUE(t.inTransaction());
    ins.execute();
    t.commit();
    EXPECT_FALSE(t.inTransaction());
    // After commit there is nothing to end, so a second commit is an error.
    EXPECT_THROW(t.commit(), FbError);
    {
        Transaction scoped(&m_db);
        Query i2(&scoped);
        i2.setSql("insert into T values (2)");
        i2.execute();
    } // destroyed while active: rolled back
    Query q(&t);
    q.setSql("select count(*) from T");
    q.open();
    // Three inserts ran: the first was rolled back, the second committed, and the third lost with
    // its transaction, which leaves one row.
    EXPECT_EQ(q.field(0).asInt(), 1);
    t.commit();
}

// Each option reaches the engine: what the transaction may do and what it
// meets of a second one.
TEST_F(FbTest, TransactionOptionsReachTheEngine) {
    ddl("create table T (N integer)");
    // Both lambdas start the transaction when it is not active and leave it open, so the caller
    // decides when it ends.
    const auto conta = [](Transaction& t) {
        Query q(&t);
        q.setSql("select count(*) from T");
        q.open();
        return q.field(0).asInt();
    };
    const auto insere = [](Transaction& t) {
        Query q(&t);
        q.setSql("insert into T values (1)");
        q.execute();
    };
    Transaction escrita(&m_db, kReadCommitted);
    insere(escrita);
    escrita.commit();

    Transaction leitura(&m_db, TransactionOptions::readCommitted(Access::ReadOnly));
    Query altera(&leitura);
    altera.setSql("update T set N = 2");
    EXPECT_THROW(altera.execute(), FbError) << "a read-only transaction refuses a write";
    leitura.rollback();

    Transaction instantanea(&m_db, {.wait = WaitMode::NoWait});
    Transaction confirmada(&m_db, kReadCommitted);
    // These first counts start both transactions before the next insert. Without them the snapshot
    // would begin later and see two rows.
    EXPECT_EQ(conta(instantanea), 1);
    EXPECT_EQ(conta(confirmada), 1);
    insere(escrita);
    escrita.commit();
    EXPECT_EQ(conta(instantanea), 1) << "a snapshot keeps what it saw at its start";
    EXPECT_EQ(conta(confirmada), 2) << "read committed sees the commit";
    instantanea.commit();
    confirmada.commit();

    // Another transaction's pending change: no wait fails at once, a lock
    // timeout after its wait.
    Transaction dona(&m_db, kReadCommitted);
    // The update stays uncommitted through the loop, so its rows are held while the two other
    // transactions try to change them.
    Query pendente(&dona);
    pendente.setSql("update T set N = 3");
    pendente.execute();
    for (const TransactionOptions& opcoes :
         {TransactionOptions::readCommitted(), TransactionOptions{.isolation = Isolation::ReadCommitted,
                                               .wait = WaitMode::LockTimeout,
                                               .lockTimeout = 1}}) {
        // The transaction lives for one round and is rolled back on leaving it, so neither attempt
        // holds anything for the next.
        Transaction t(&m_db, opcoes);
        Query q(&t);
        q.setSql("update T set N = 4");
        EXPECT_THROW(q.execute(), FbError);
    }
    // The rows are released here; the last check needs the table free of pending changes.
    dona.rollback();

    // Consistency keeps writers off the tables it read.
    Transaction estavel(&m_db, {.isolation = Isolation::Consistency, .wait = WaitMode::NoWait});
    // The count is what makes the transaction read the table, and with that keep others from
    // writing to it until its commit.
    EXPECT_EQ(conta(estavel), 2);
    Transaction outra(&m_db, kReadCommitted);
    EXPECT_THROW(insere(outra), FbError);
    outra.rollback();
    estavel.commit();

    EXPECT_THROW(Transaction(&m_db, {.wait = WaitMode::LockTimeout}).start(), FbError)
        << "a lock timeout needs its seconds";
}

namespace local_FbTest {
// Qt takes a plain function as message handler, which cannot capture anything, so the warnings are
// gathered in a global list. Other kinds of message are dropped while the handler is in place.
QStringList g_avisos;
void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtWarningMsg)
        g_avisos << texto;
}
} // namespace local_FbTest

// A clean-up that cannot throw still leaves the engine's reason in the log.
TEST_F(FbTest, FailedCleanUpIsLoggedNotSwallowed) {
    ddl("create table T (N integer)");
    // Held by pointer so that the test chooses the moment of destruction. The query works on the
    // transaction and has to go first.
    auto t = std::make_unique<Transaction>(&m_db);
    auto q = std::make_unique<Query>(t.get());
    q->setSql("select N from T");
    q->open();
    {
        // A second attachment ends the first one under its feet.
        Connection outra = zorv::test::ConexoesDeTeste::Propria();
        outra.setDatabaseName(m_path);
        outra.connect();
        Transaction k(&outra);
        Query del(&k);
        // Deleting rows from this monitoring table makes the engine end those attachments; the
        // condition spares the one that runs the statement.
        del.setSql("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        del.execute();
        k.commit();
    }
    g_avisos.clear();
    // The handler is installed just around the two destructions and the former one put back before
    // any check, so a failing assertion cannot leave it in place.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    q.reset();
    t.reset();
    qInstallMessageHandler(anterior);
    ASSERT_FALSE(g_avisos.isEmpty());
    EXPECT_TRUE(g_avisos.join(u'\n').contains(QStringLiteral("rollback of an abandoned transaction failed")))
        << g_avisos.join(u'\n').toStdString();
}

TEST_F(FbTest, ScriptCapturesEachFailure) {
    Transaction t(&m_db);
    // The table made by the first statement is already usable by the second, and a failed
    // statement does not stop the ones after it.
    const auto failures = runScript(t, splitScript("create table T (N integer);\n"
                                                   "insert into T values (1);\n"
                                                   "insert into NOPE values (1);\n"
                                                   "insert into T values ('x');\n"
                                                   "insert into T values (2);"));
    ASSERT_EQ(failures.size(), 2);
    // Statements are numbered from 0: number 2 names a missing table and number 3 puts a text into
    // an integer column.
    EXPECT_EQ(failures[0].statement, 2);
    EXPECT_TRUE(failures[0].message.contains("NOPE")) << failures[0].message.toStdString();
    EXPECT_EQ(failures[1].statement, 3);
    t.commit();
    Query q(&t);
    q.setSql("select sum(N) from T");
    q.open();
    // 1 + 2: the good inserts on both sides of the failures were kept.
    EXPECT_EQ(q.field(0).asInt(), 3);
    t.commit();
}

TEST_F(FbTest, ReconnectingToAnotherFileDropsOpenStatements) {
    ddl("create table T (N integer)");
    Transaction t(&m_db);
    Query q(&t);
    q.setSql("select count(*) from T");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);

    const QString other = m_dir.filePath("OUTRO.FDB");
    {
        Connection c = zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(other);
        c.create();
    }
    // A new file name detaches the connection, and the transaction on it is over too.
    m_db.setDatabaseName(other);
    EXPECT_FALSE(m_db.connected());
    EXPECT_FALSE(t.inTransaction());
    m_db.connect();
    // The query drops its prepared statement but keeps its SQL, so opening prepares it again
    // against the file attached now.
    EXPECT_THROW(q.open(), FbError); // table T is not in the other file
    m_db.setDatabaseName(m_path);
    m_db.connect();
    // Back on the first file the same object works without setSql being called again.
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);
    t.commit();
}

TEST_F(FbTest, ReconnectOnUseAttachesAgainToTheFileNowAtThatName) {
    ddl("create table T (N integer)");
    Transaction t(&m_db, kReadCommitted);
    Query q(&t);
    q.setSql("select count(*) from T");
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 0);
    // The cursor and the transaction are closed before detaching, so that what follows tests
    // reattachment alone.
    q.close();
    t.commit();

    // Detached, the file replaced by another holding one row.
    m_db.disconnect();
    EXPECT_THROW(q.open(), FbError) << "without the option a detached connection stays detached";
    {
        Connection c = zorv::test::ConexoesDeTeste::Propria();
        c.setDatabaseName(m_dir.filePath("NOVO.FDB"));
        c.create();
        Transaction ct(&c);
        const auto falhas =
            runScript(ct, splitScript("create table T (N integer); insert into T values (7);"));
        EXPECT_TRUE(falhas.isEmpty());
        ct.commit();
        // Detached before the file is renamed, so the engine no longer holds it under its old
        // name.
        c.disconnect();
    }
    // QFile::rename does not overwrite, so the old file is removed first.
    ASSERT_TRUE(QFile::remove(m_path));
    ASSERT_TRUE(QFile::rename(m_dir.filePath("NOVO.FDB"), m_path));

    m_db.setReconnectOnUse(true);
    q.open();
    EXPECT_TRUE(m_db.connected());
    // The old file had no rows, so the count of 1 shows that the new file is the one attached.
    EXPECT_EQ(q.field(0).asInt(), 1);
    q.close();
    t.commit();

    // A connection without a file name is never attached on its own.
    m_db.disconnect();
    m_db.setDatabaseName(QString());
    // The option needs a name to attach to; with none, opening fails and the connection stays
    // detached.
    EXPECT_THROW(q.open(), FbError);
    EXPECT_FALSE(m_db.connected());
}

TEST(FbConnection, MissingFileGivesTheEngineMessageWithoutTryingAServer) {
    QTemporaryDir dir;
    Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(dir.filePath("NAO_EXISTE.FDB"));
    try {
        c.connect();
        FAIL() << "opened a missing file";
    } catch (const FbError& e) {
        // The message must name the file, and neither "network" nor Firebird's usual port 3050 may
        // appear, as they would if a server had been tried after the local failure.
        EXPECT_TRUE(e.message().contains("NAO_EXISTE.FDB")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("network", Qt::CaseInsensitive)) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("3050")) << e.message().toStdString();
        EXPECT_NE(e.code(), 0);
        EXPECT_FALSE(e.outOfMemory());
    }
    EXPECT_FALSE(c.connected());
}

TEST_F(FbTest, BackupRestoreAndValidationThroughTheServices) {
    ddl("create table T (N integer, S varchar(20))");
    {
        Transaction t(&m_db);
        Query ins(&t);
        ins.setSql("insert into T values (:N, :S)");
        for (int n = 0; n < 50; ++n) {
            ins.param("N").setInt(n);
            ins.param("S").setString(QString::fromUtf8("Ação %1").arg(n));
            ins.execute();
        }
        t.commit();
    }
    // Services works on files by path and needs no Connection: the backup below runs while m_db is
    // attached.
    Services svc("SYSDBA", QString());
    const QString fbk = m_dir.filePath("TESTE.FBK");
    QStringList lines;
    // The callback gets the service's output line by line; returning true lets the work go on.
    svc.backup(m_path, fbk, [&](const QString& l) {
        lines.append(l);
        return true;
    });
    EXPECT_TRUE(QFile::exists(fbk));
    EXPECT_FALSE(lines.isEmpty());

    const QString restored = m_dir.filePath("RESTAURADO.FDB");
    lines.clear();
    svc.restore(fbk, restored, false, 0, [&](const QString& l) {
        lines.append(l);
        return true;
    });
    EXPECT_FALSE(lines.isEmpty());
    Connection c = zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(restored);
    c.connect();
    {
        Transaction t(&c);
        Query q(&t);
        q.setSql("select count(*), max(S) from T");
        q.open();
        EXPECT_EQ(q.field(0).asInt(), 50);
        // The maximum is taken as text, where "Ação 9" comes after "Ação 49".
        EXPECT_EQ(q.field(1).asString(), QString::fromUtf8("Ação 9"));
    }
    // The restored file is let go here because the second restore below replaces it.
    c.disconnect();

    // Restoring over an existing file needs "replace".
    EXPECT_THROW(svc.restore(fbk, restored, false), FbError);
    svc.restore(fbk, restored, true, 2048);

    lines.clear();
    svc.validate(m_path, [&](const QString& l) {
        lines.append(l);
        return true;
    });
    EXPECT_TRUE(lines.join('\n').contains("Validation finished", Qt::CaseInsensitive))
        << lines.join('\n').toStdString();

    // Repair needs the file to itself.
    m_db.disconnect();
    lines.clear();
    // The connection was closed just before and is opened again just after, since this call cannot
    // share the file.
    EXPECT_NO_THROW(svc.repair(m_path, [&](const QString& l) {
        lines.append(l);
        return true;
    }));
    m_db.connect();

    // Cancelling between lines ends the service with an error.
    int seen = 0;
    // The first line returns true and the second false, so the backup is interrupted after it has
    // really begun.
    EXPECT_THROW(
        svc.backup(m_path, m_dir.filePath("CANCELADO.FBK"), [&](const QString&) { return ++seen < 2; }),
        FbError);
    EXPECT_THROW(svc.backup(m_dir.filePath("NAO_EXISTE.FDB"), m_dir.filePath("X.FBK")), FbError);
}

TEST(FbConnection, CredentialsComeFromTheShippedSettings) {
    const Credentials& c = databaseCredentials();
    EXPECT_EQ(c.userName, "SYSDBA");
    EXPECT_FALSE(c.password.isEmpty());
    // An error text never carries the password.
    Connection conn = zorv::test::ConexoesDeTeste::Propria();
    conn.setDatabaseName("/nonexistent/folder/X.FDB");
    try {
        conn.connect();
        FAIL();
    } catch (const FbError& e) {
        // The folder does not exist, so connect has to fail and give a real message to search.
        EXPECT_FALSE(e.message().contains(c.password));
    }
}

TEST_F(FbTest, ForcedWritesCanBeSwitchedAtAttachment) {
    // The transaction is local, so each call begins a new one and reads the monitoring tables
    // afresh, and it is gone before the connection is closed.
    auto mode = [&] {
        Transaction t(&m_db);
        Query q(&t);
        q.setSql("select MON$FORCED_WRITES from MON$DATABASE");
        q.open();
        return q.field(0).asInt();
    };
    EXPECT_EQ(mode(), 1); // new files write through
    // Off comes first because a new file starts with the setting on; each step thus changes the
    // value. The option is set while detached and takes effect with the next connect.
    for (bool on : {false, true}) {
        m_db.disconnect();
        m_db.setForcedWrites(on);
        m_db.connect();
        EXPECT_EQ(mode(), on ? 1 : 0);
    }
}
