// The stored procedures of the declaration template, on a fresh copy of the
// built template: positions, browsing windows, ACAO answers, annex deletion
// and the upkeep of BENEFICIARIOS.

#include "BancosConstruidos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

using namespace zorv;

namespace local_ProcedimentosModeloTest {

// Runs the stored procedures of a Firebird template against a private copy of it, one temporary
// directory per test. The fixture connects and opens one read-committed transaction, and the
// helpers and tests read and write through it without committing, so later steps see what earlier
// ones stored. Most tests store items with gravaItem, then check the returned key and RESULTADO,
// or query the tables directly. Amounts travel by parameter or column number as well as by name,
// so the first tests pin the positions that the later arithmetic depends on.
const QStringList kMeses = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                            "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Each test gets a new fixture object, hence a new copy of the template. Keys, names and totals
// left by one test cannot reach another, and tests can reuse the same identification numbers.
class ProcedimentosModelo : public ::testing::Test {
protected:
    // The order matters: the directory must exist before the copy, the copy before the connection,
    // and the connection before the transaction. A failed ASSERT here returns at once and gtest
    // then skips the test body, so no test runs with a null m_t.
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        const QString caminho = QDir(m_pasta.path()).filePath("ZORV2013111111111112012.FDB");
        test::copiaModelo(caminho);
        m_banco.setDatabaseName(caminho);
        m_banco.connect();
        m_t = std::make_unique<fb::Transaction>(&m_banco, fb::TransactionOptions::readCommitted());
    }
    // The transaction was built on a pointer to m_banco, so it is destroyed before the connection
    // is closed. Resetting an empty pointer does nothing, which matters when SetUp stopped early,
    // because gtest still calls TearDown.
    void TearDown() override {
        m_t.reset();
        m_banco.disconnect();
    }

    // Gives the first column of the first row as an integer, or -1 when the query has no row. A
    // COUNT returns a row even for nothing, so 0 means "none counted" and -1 means "no such row".
    qint64 umValor(const QString& sql) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? -1 : q.field(0).asInt();
    }

    // The two outputs of a store. As the ACAO test shows, resultado is 0 when the existing item
    // was kept, 1 when a new one was inserted, 2 when it was replaced and 3 when the amounts were
    // added to it.
    struct Resposta {
        qint64 chave;
        qint64 resultado;
    };
    /// Stores an item; `base` fills the 104 monthly values (position p gets base + p).
    Resposta gravaItem(int acao, int fonte, const QString& codigo, const QString& tipo, const QString& ni,
                       const QString& nome, qint64 base, const QVariant& chave = {},
                       const QVariant& controla = 0) {
        fb::StoredProc sp(m_t.get(), "INCLUI_ATU_ZORV_ITEM");
        sp.param("ACAO").setInt(acao);
        // A null QVariant is sent as an explicit SQL NULL, which the procedure treats differently
        // from 2 and like the other values. The default argument is 0, so ordinary callers get the
        // duplicate lookup.
        if (controla.isNull())
            sp.param("CONTROLA_DUPLICATAS").clear();
        else
            sp.param("CONTROLA_DUPLICATAS").setInt(controla.toLongLong());
        // The default QVariant is invalid and leaves the key parameter unset, so the item is found
        // by its identifying fields. Passing a key addresses one stored item directly, as the
        // editor case does.
        if (chave.isValid())
            sp.param("ZORV_ITEM_DK").setInt(chave.toLongLong());
        sp.param("E_FONTE_DK").setString(QString::number(fonte));
        sp.param("TRIB_TRIBU").setString(codigo);
        sp.param("E_IN_PF_PJ").setString(tipo);
        sp.param("E_NR_PF_PJ").setString(ni);
        sp.param("NM_NM_EMPR").setString(nome);
        sp.param("E_PROCESSO").setString("");
        sp.param("E_VARA").setString("");
        sp.param("E_MUNICIPIO").setString("");
        sp.param("IN_MOLESTIA").setString("N");
        sp.param("DATA_LAUDO").setDate(QDate(1899, 12, 30));
        sp.param("DEDUCAO_ESPECIALIZADA").setString("T");
        // Positions 7 to 110 are the 104 monthly amounts. Money is an integer with four decimals,
        // so base 3 at position 7 gives (3 + 7) * 10000 + 1234 = 101234, that is 10.1234.
        // Neighbouring positions differ by one whole unit, so a shifted column shows up, and the
        // odd fraction shows whether all four decimals survive.
        for (int p = 7; p <= 110; ++p)
            sp.param(p).setMoney((base + p) * 10000 + 1234);
        sp.execute();
        // The outputs exist only once the procedure has run, so they are read after execute.
        return {sp.output("ZORV_ITEM_DK_OUT").asInt(), sp.output("RESULTADO").asInt()};
    }

    // Expects a query already open and rewinds it first. The keys come out in the order the rows
    // arrive, because the window test compares order as well as content.
    QList<qint64> chaves(fb::Query& q) {
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out.append(q.field(0).asInt());
        return out;
    }

    // Members are destroyed in reverse order of declaration. The directory comes first so that it
    // is removed last, after the transaction and the connection that use the file inside it.
    QTemporaryDir m_pasta;
    fb::Connection m_banco = ::zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<fb::Transaction> m_t;
};

// Asks the Firebird system tables which parameter sits at a zero-based position. Names there are
// padded with blanks, hence the TRIM. A position that does not exist gives a null string, which
// the callers use to check where a list ends.
QString parametro(fb::Transaction* t, const QString& proc, int tipo, int posicao) {
    fb::Query q(t);
    // The package name tested for NULL lets the engine use the table's key.
    q.setSql("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS "
             "WHERE RDB$PACKAGE_NAME IS NULL AND RDB$PROCEDURE_NAME = :P AND RDB$PARAMETER_TYPE = :T "
             "AND RDB$PARAMETER_NUMBER = :N");
    q.param("P").setString(proc);
    q.param("T").setInt(tipo);
    q.param("N").setInt(posicao);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace local_ProcedimentosModeloTest
using namespace local_ProcedimentosModeloTest;

// The expected positions follow from blocks of 13 columns, JAN to DEZ plus 13. Item inputs start
// at 7, so the second block starts at 20, the third at 33 and the seventh at 7 + 6 * 13 = 85, and
// the eighth block ends at 110. In the judicial inputs, which start at 1, the eighth block starts
// at 1 + 7 * 13 = 92. Inserting a parameter in the middle would move every later one.
TEST_F(ProcedimentosModelo, ParameterAndRowPositionsAreThoseTheCollectionsUse) {
    struct Caso {
        const char* proc;
        int tipo; // 0 input, 1 output
        int posicao;
        const char* nome;
    } casos[] = {
        {"INCLUI_ATU_ZORV_ITEM", 0, 7, "VL_RENDIME_JAN"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 19, "VL_RENDIME_13"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 20, "VL_DEDUCAO_JAN"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 33, "VL_DEDUCAO_PO_JAN"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 85, "VL_RETIDO_JAN"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 110, "VL_MOLESTIA_13"},
        {"INCLUI_ATU_ZORV_ITEM", 0, 120, ""},
        {"INCLUI_ATU_JUDICIAL", 0, 0, "E_ZORV_ITEM_DK"},
        {"INCLUI_ATU_JUDICIAL", 0, 1, "VL_RENDIME_JAN"},
        {"INCLUI_ATU_JUDICIAL", 0, 92, "VL_DEPOSITO_JAN"},
        {"INCLUI_ATU_JUDICIAL", 0, 130, "VL_ANOANTERIOR_13"},
        {"INCLUI_ATU_ISENTO", 0, 78, "VL_COPA_13"},
        {"INCLUI_ATU_ISENTO", 0, 80, "VL_ANUAL_DESCOUTRO"},
        {"INCLUI_ATU_ISENTO", 0, 82, "VL_ANUAL_TITSOC"},
        {"BUSCA_ZORV_ITEM", 1, 0, "ZORV_ITEM_DK"},
        {"BUSCA_ZORV_ITEM", 1, 5, "VL_RENDIME_JAN"},
        {"BUSCA_ZORV_ITEM", 1, 108, "VL_MOLESTIA_13"},
        {"BUSCA_ZORV_ITEM", 1, 118, ""},
        {"BUSCA_ZORV_ITEM_PROX", 1, 117, "TEM_ISENTO"},
        {"BUSCA_ZORV_ITENS", 1, 118, "J_VL_RENDIME_JAN"},
        {"BUSCA_ZORV_ITENS", 1, 247, "J_VL_ANOANTERIOR_13"},
        {"BUSCA_ZORV_ITENS", 1, 248, "S_VL_RIP65_JAN"},
        {"BUSCA_ZORV_ITENS", 1, 327, "S_VL_ANUAL_DESCOUTRO"},
        {"BUSCA_ZORV_ITENS", 1, 330, ""},
        {"ZORV_ITENS_DO_BENEF", 1, 1, "E_FONTE_DK"},
    };
    // A null QString equals an empty one in Qt, so a case with the name "" asserts that nothing
    // exists at that position. Input 120, for instance, proves that the item procedure ends at
    // 119.
    for (const auto& c : casos)
        EXPECT_EQ(parametro(m_t.get(), c.proc, c.tipo, c.posicao), QString(c.nome))
            << c.proc << " " << c.posicao;
    // The sixteen named inputs fill positions 0-6 and 111-119.
    QStringList nomeados;
    for (int p : {0, 1, 2, 3, 4, 5, 6, 111, 112, 113, 114, 115, 116, 117, 118, 119})
        nomeados.append(parametro(m_t.get(), "INCLUI_ATU_ZORV_ITEM", 0, p));
    // These inputs are set by name, so their order among themselves is free. Sorting both lists
    // checks that the set is exactly this one, without a missing or an extra name, and leaves the
    // order open.
    nomeados.sort();
    QStringList esperados = {
        "ACAO",           "CONTROLA_DUPLICATAS", "ZORV_ITEM_DK", "E_IN_PF_PJ_ANT",
        "E_NR_PF_PJ_ANT", "E_FONTE_DK",          "TRIB_TRIBU",   "E_IN_PF_PJ",
        "E_NR_PF_PJ",     "NM_NM_EMPR",          "E_PROCESSO",   "E_VARA",
        "E_MUNICIPIO",    "IN_MOLESTIA",         "DATA_LAUDO",   "DEDUCAO_ESPECIALIZADA"};
    esperados.sort();
    EXPECT_EQ(nomeados, esperados);
}

// Each block gets its own base: 1000 for the item, 5000 for the judicial amounts and 7000 for the
// exempt ones. A value read from the wrong table is then as easy to tell as one read from the
// wrong column.
TEST_F(ProcedimentosModelo, ValuesStoredByPositionComeBackAtTheirRowPositions) {
    const Resposta r = gravaItem(2, 1, "0561", "1", "000000191", "Ana", 1000);
    ASSERT_EQ(r.resultado, 1);
    fb::StoredProc jud(m_t.get(), "INCLUI_ATU_JUDICIAL");
    jud.param("E_ZORV_ITEM_DK").setString(QString::number(r.chave));
    jud.param("ACAO").setInt(2);
    jud.param("EXCLUIR").setInt(0);
    // Position 0 is the item key, so the amounts start at 1. The ten blocks of 13 months end at
    // 130, and position 92 receives 5092.0000.
    for (int p = 1; p <= 130; ++p)
        jud.param(p).setMoney((5000 + p) * 10000);
    jud.execute();
    fb::StoredProc ise(m_t.get(), "INCLUI_ATU_ISENTO");
    ise.param("E_ZORV_ITEM_DK").setString(QString::number(r.chave));
    ise.param("ACAO").setInt(2);
    ise.param("EXCLUIR").setInt(0);
    for (int p = 1; p <= 82; ++p) {
        // Position 80 is VL_ANUAL_DESCOUTRO, which takes a text in spite of its prefix. The
        // read-back loop makes the same exception.
        if (p == 80)
            ise.param(p).setString("Bolsa de estudo");
        else
            ise.param(p).setMoney((7000 + p) * 10000);
    }
    ise.execute();

    // Editing row: monthly input p is at row position p - 2; children flagged 1.
    fb::Query item(m_t.get());
    // NumReg is left unset on purpose: the item is looked up by annex, code, beneficiary and
    // process fields, not by key.
    item.setSql(
        "Select * from BUSCA_ZORV_ITEM(:NumReg, :FONTE_DK, :TRIB_TRIBU_IN, :E_IN_PF_PJ_IN , :E_NR_PF_PJ_IN, "
        ":E_PROCESSO_IN, :E_VARA_IN, :E_MUNICIPIO_IN)\norder by ZORV_ITEM_DK");
    item.param("FONTE_DK").setString("1");
    item.param("TRIB_TRIBU_IN").setString("0561");
    item.param("E_IN_PF_PJ_IN").setString("1");
    item.param("E_NR_PF_PJ_IN").setString("000000191");
    item.param("E_PROCESSO_IN").setString("");
    item.param("E_VARA_IN").setString("");
    item.param("E_MUNICIPIO_IN").setString("");
    item.open();
    ASSERT_EQ(item.recordCount(), 1);
    // 118 columns means the last one is at 117. The ASSERT stops the test here, since a different
    // width would make the positional reads below meaningless.
    ASSERT_EQ(item.fieldCount(), 118);
    EXPECT_EQ(item.field(0).asInt(), r.chave);
    // Row position p holds input p + 2, so position 5 must show what was stored at input 7: (1000
    // + 5 + 2) * 10000 + 1234, or 1007.1234.
    for (int p = 5; p <= 108; ++p)
        ASSERT_EQ(item.field(p).asMoney(), (1000 + p + 2) * 10000 + 1234) << p;
    EXPECT_EQ(item.field("NM_NM_EMPR").asString(), "Ana");
    EXPECT_EQ(item.field("TEM_SUBJUDICE").asInt(), 1);
    EXPECT_EQ(item.field("TEM_ISENTO").asInt(), 1);

    // Joined row: JUDICIAIS p at p + 117, ISENTOS p at p + 247.
    fb::Query lista(m_t.get());
    lista.setSql("Select * from BUSCA_ZORV_ITENS(:FONTE_DK)");
    lista.param("FONTE_DK").setInt(1);
    lista.open();
    ASSERT_EQ(lista.recordCount(), 1);
    ASSERT_EQ(lista.fieldCount(), 330);
    // The list marks existing children with 2 where the single-item lookup above marks them with
    // 1. Code that tests these flags must know which of the two procedures filled the row.
    EXPECT_EQ(lista.field("TEM_SUBJUDICE").asInt(), 2);
    EXPECT_EQ(lista.field("TEM_ISENTO").asInt(), 2);
    // The joined row puts 118 item columns before the judicial amounts, whose own numbering starts
    // at 1, hence the offset of 117. The exempt amounts follow 130 positions later, at 247 plus
    // their number, and end at 329.
    for (int p = 1; p <= 130; ++p)
        ASSERT_EQ(lista.field(p + 117).asMoney(), (5000 + p) * 10000) << p;
    for (int p = 1; p <= 82; ++p) {
        if (p == 80)
            EXPECT_EQ(lista.field(p + 247).asString(), "Bolsa de estudo");
        else
            ASSERT_EQ(lista.field(p + 247).asMoney(), (7000 + p) * 10000) << p;
    }
    // The child tables read by position 1-130 and 1-82 too.
    fb::Query j(m_t.get());
    j.setSql("SELECT * FROM JUDICIAIS\nWHERE E_ZORV_ITEM_DK = :E_ZORV_ITEM_DK");
    j.param("E_ZORV_ITEM_DK").setInt(r.chave);
    j.open();
    EXPECT_EQ(j.field(92).asMoney(), (5000 + 92) * 10000);
}

TEST_F(ProcedimentosModelo, WindowsVisitThreeHundredItemsOnceInKeyOrderBothWays) {
    fb::StoredProc fonte(m_t.get(), "INCLUI_ATU_FONTE");
    fonte.param("IN_PF_PJ").setString("2");
    fonte.param("NR_PF_PJ").setString("333333330001");
    fonte.param("IN_TIPO").setInt(0);
    fonte.execute();
    // The key of the second annex comes from the procedure's output and is not assumed.
    const int outro = int(fonte.output("FONTE_DK_OUT").asInt());
    QList<qint64> gravadas;
    // Identification numbers run from 000000001 to 000000300, so each store makes a new item. The
    // returned keys are collected in storage order, and the comparisons below also require that
    // order to be the key order.
    for (int i = 0; i < 300; ++i) {
        gravadas.append(
            gravaItem(2, 1, "0561", "1", QString("%1").arg(i + 1, 9, 10, QChar('0')), "X", i).chave);
        if (i % 50 == 0) // another annex's items, interleaved, must never show up
            gravaItem(2, outro, "0561", "2", QString("%1").arg(i + 1, 12, 10, QChar('0')), "Y", i);
    }
    // The six items of the other annex, stored at i = 0, 50, 100, 150, 200 and 250, must not be in
    // this count.
    ASSERT_EQ(umValor("SELECT COUNT(*) FROM ZORV_ITENS WHERE E_FONTE_DK = 1"), 300);

    // The first and last windows take no NumReg, so an invalid QVariant skips that parameter. The
    // two moving windows need the key to continue from.
    auto janela = [&](const QString& sql, const QVariant& numReg) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        if (numReg.isValid())
            q.param("NumReg").setInt(numReg.toLongLong());
        q.param("FONTE_DK").setInt(1);
        q.open();
        return chaves(q);
    };
    QList<qint64> frente = janela("Select * from BUSCA_ZORV_ITEM_INI(:FONTE_DK)", {});
    // Starting from the first window lets the loop run at least once when there are items. Each
    // pass asks for what follows the highest key so far and stops at an empty window. This relies
    // on the procedure leaving out the key it was given; otherwise the last item would come back
    // for ever.
    for (QList<qint64> w = frente; !w.isEmpty();) {
        w = janela("Select * from BUSCA_ZORV_ITEM_PROX(:NumReg, :FONTE_DK)", frente.last());
        frente += w;
    }
    // Comparing the whole list catches a skipped item, a repeated one at a window border and an
    // item of the other annex, all at once.
    EXPECT_EQ(frente, gravadas);

    QList<qint64> tras = janela("Select * from BUSCA_ZORV_ITEM_FIM(:FONTE_DK)\norder by ZORV_ITEM_DK", {});
    // The same walk backwards. The ORDER BY makes each window ascending, so tras.first() is the
    // lowest key reached and every earlier window is put in front of the list.
    for (QList<qint64> w = tras; !w.isEmpty();) {
        w = janela("Select * from BUSCA_ZORV_ITEM_ANT(:NumReg, :FONTE_DK)\norder by ZORV_ITEM_DK",
                   tras.first());
        tras = w + tras;
    }
    EXPECT_EQ(tras, gravadas);
}

// Without an existing item all four ACAO values insert and answer 1. With one, 0 and 1 keep it, 2
// replaces it and 3 adds the new amounts to the stored ones.
TEST_F(ProcedimentosModelo, AcaoDecidesWhatHappensToAnExistingItem) {
    struct Caso {
        int acao;
        bool existe;
        qint64 resultado;
        qint64 janeiro; // VL_RENDIME_JAN afterwards, in whole reais
    } casos[] = {
        {0, false, 1, 20}, {1, false, 1, 20}, {2, false, 1, 20}, {3, false, 1, 20},
        {0, true, 0, 10},  {1, true, 0, 10},  {2, true, 2, 20},  {3, true, 3, 30},
    };
    int n = 0;
    for (const auto& c : casos) {
        // A new number for each case keeps the eight cases apart, so "existe" depends on nothing
        // but the store made just below.
        const QString ni = QString("%1").arg(++n, 9, 10, QChar('0'));
        qint64 antiga = -1;
        if (c.existe)
            antiga = gravaItem(2, 1, "0588", "1", ni, "Existente", 3).chave;       // JAN = 10.1234
        const Resposta r = gravaItem(c.acao, 1, "0588", "1", ni, "Importado", 13); // JAN = 20.1234
        EXPECT_EQ(r.resultado, c.resultado) << "ACAO " << c.acao << " existe " << c.existe;
        if (c.existe) {
            EXPECT_EQ(r.chave, antiga) << "ACAO " << c.acao;
        }
        fb::Query q(m_t.get());
        q.setSql("SELECT VL_RENDIME_JAN FROM ZORV_ITENS WHERE E_NR_PF_PJ = :NI");
        q.param("NI").setString(ni);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << "one item per key, ACAO " << c.acao;
        // Adding sums the fractions too: 10.1234 + 20.1234 = 30.2468, so the expected value needs
        // 1234 twice. In the other cases one of the two amounts is there unchanged.
        const qint64 esperado = c.janeiro == 30 ? (10 + 20) * 10000 + 2 * 1234 : c.janeiro * 10000 + 1234;
        EXPECT_EQ(q.field(0).asMoney(), esperado) << "ACAO " << c.acao << " existe " << c.existe;
    }
    // A stored item updated by key (the editor) answers 2 and keeps its key.
    const Resposta nova = gravaItem(2, 1, "3208", "1", "000000999", "Editor", 0);
    // Here the key is passed, so the update goes to the item just created, with base 5 in place of
    // base 0.
    const Resposta editada = gravaItem(2, 1, "3208", "1", "000000999", "Editor", 5, nova.chave);
    EXPECT_EQ(editada.resultado, 2);
    EXPECT_EQ(editada.chave, nova.chave);
}

TEST_F(ProcedimentosModelo, ControlaDuplicatasTwoSkipsTheLookupAndTheIndexStillRefusesARepeat) {
    // Every value but 2 looks the item up: the stored item is replaced.
    const QVariant procuram[] = {QVariant(), 0, 1, 3};
    int n = 0;
    for (const QVariant& controla : procuram) {
        const QString ni = QString("%1").arg(++n, 9, 10, QChar('0'));
        // The first store uses the default lookup and creates the item; the second repeats the
        // same key fields with the value under test. Getting the first key back proves that the
        // row was reused.
        const qint64 antiga = gravaItem(2, 1, "0588", "1", ni, "Existente", 3).chave;
        const Resposta r = gravaItem(2, 1, "0588", "1", ni, "Importado", 13, {}, controla);
        EXPECT_EQ(r.resultado, 2) << "CONTROLA_DUPLICATAS " << controla.toString().toStdString();
        EXPECT_EQ(r.chave, antiga);
    }
    // 2: inserted without looking, with its name row.
    const Resposta nova = gravaItem(0, 1, "0588", "1", "000000777", "Novo", 3, {}, 2);
    EXPECT_EQ(nova.resultado, 1);
    EXPECT_EQ(umValor("SELECT ZORV_ITEM_DK FROM ZORV_ITENS WHERE E_NR_PF_PJ = '000000777'"), nova.chave);
    EXPECT_EQ(
        umValor("SELECT COUNT(*) FROM BENEFICIARIOS WHERE NR_PF_PJ = '000000777' AND NM_NM_EMPR = 'Novo'"),
        1);
    // A caller wrong about it gets an error, never a second item of one key.
    EXPECT_ANY_THROW(gravaItem(2, 1, "0588", "1", "000000777", "Repetido", 13, {}, 2));
    // This query runs in the same transaction as the refused insert, so it also shows that the
    // failed call leaves the transaction usable.
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM ZORV_ITENS WHERE E_NR_PF_PJ = '000000777'"), 1);
    // The amount 10.1234 is what base 3 gave in the first store; the refused one would have
    // brought 20.1234.
    EXPECT_EQ(
        umValor(
            "SELECT COUNT(*) FROM ZORV_ITENS WHERE E_NR_PF_PJ = '000000777' AND VL_RENDIME_JAN = 10.1234"),
        1)
        << "the stored item is left as it was";
}

// Three answers are possible: a row with a positive key for a stored item, a row with the name but
// no positive key when only the beneficiary is known, and no row at all when neither is. The
// middle answer supplies the name for an item not yet stored.
TEST_F(ProcedimentosModelo, LookupAnswersForAMissingItemOfAKnownBeneficiary) {
    gravaItem(2, 1, "0561", "1", "000000272", "Beatriz", 0);
    struct Caso {
        const char* codigo;
        const char* ni;
        int linhas;
        bool chavePositiva;
    } casos[] = {
        {"0561", "000000272", 1, true}, {"0588", "000000272", 1, false}, {"0588", "000000353", 0, false}};
    for (const auto& c : casos) {
        fb::Query q(m_t.get());
        q.setSql("Select * from BUSCA_ZORV_ITEM(:NumReg, :FONTE_DK, :TRIB_TRIBU_IN, :E_IN_PF_PJ_IN , "
                 ":E_NR_PF_PJ_IN, "
                 ":E_PROCESSO_IN, :E_VARA_IN, :E_MUNICIPIO_IN)");
        q.param("FONTE_DK").setInt(1);
        q.param("TRIB_TRIBU_IN").setString(c.codigo);
        q.param("E_IN_PF_PJ_IN").setString("1");
        q.param("E_NR_PF_PJ_IN").setString(c.ni);
        q.open();
        ASSERT_EQ(q.recordCount(), c.linhas) << c.codigo << " " << c.ni;
        // The fields are read only when a row is expected, as the last case has none.
        if (c.linhas == 1) {
            EXPECT_EQ(q.field("ZORV_ITEM_DK").asInt() > 0, c.chavePositiva) << c.codigo;
            EXPECT_EQ(q.field("NM_NM_EMPR").asString(), "Beatriz");
        }
    }
}

TEST_F(ProcedimentosModelo, DeletingAnAnnexLeavesNoOrphan) {
    fb::StoredProc fonte(m_t.get(), "INCLUI_ATU_FONTE");
    fonte.param("IN_PF_PJ").setString("2");
    fonte.param("NR_PF_PJ").setString("111111110001");
    fonte.param("NM_NM_EMPR").setString("Fundo");
    fonte.param("IN_TIPO").setInt(0);
    fonte.execute();
    const qint64 fundo = fonte.output("FONTE_DK_OUT").asInt();
    // Key 1 is the declarant's own annex, which the last check shows cannot be deleted, so the
    // annex created here must have another key.
    EXPECT_GT(fundo, 1);
    // Gives the new annex a summary row, so that the deletion has one to remove and the RESUMOS
    // count can tell.
    fb::StoredProc resumo(m_t.get(), "INCLUI_ATU_RESUMO");
    resumo.param("E_FONTE_DK").setString(QString::number(fundo));
    resumo.param("OK").setInt(1);
    resumo.execute();

    // One beneficiary exists in the fund alone and the other in both annexes. After the deletion
    // the first name must go, while the second is still needed by the item in annex 1.
    const qint64 soNoFundo = gravaItem(2, int(fundo), "3208", "1", "000000434", "So no fundo", 0).chave;
    gravaItem(2, int(fundo), "3208", "1", "000000515", "Nos dois", 0);
    gravaItem(2, 1, "0561", "1", "000000515", "Nos dois", 0);
    // The item needs a judicial and an exempt row, or the two orphan checks on those tables would
    // pass with nothing to delete.
    for (const char* proc : {"INCLUI_ATU_JUDICIAL", "INCLUI_ATU_ISENTO"}) {
        fb::StoredProc sp(m_t.get(), proc);
        sp.param("E_ZORV_ITEM_DK").setInt(soNoFundo);
        sp.param("ACAO").setInt(2);
        sp.execute();
    }
    fb::Query exclui(m_t.get());
    exclui.setSql("EXECUTE PROCEDURE EXCLUI_FONTE(:FONTE_DK)");
    exclui.param("FONTE_DK").setInt(fundo);
    exclui.execute();

    struct Caso {
        const char* sql;
        qint64 esperado;
    } casos[] = {
        {"SELECT COUNT(*) FROM FONTES", 1},
        {"SELECT COUNT(*) FROM ZORV_ITENS WHERE E_FONTE_DK NOT IN (SELECT FONTE_DK FROM FONTES)", 0},
        {"SELECT COUNT(*) FROM JUDICIAIS WHERE E_ZORV_ITEM_DK NOT IN (SELECT ZORV_ITEM_DK FROM ZORV_ITENS)",
         0},
        {"SELECT COUNT(*) FROM ISENTOS WHERE E_ZORV_ITEM_DK NOT IN (SELECT ZORV_ITEM_DK FROM ZORV_ITENS)", 0},
        {"SELECT COUNT(*) FROM RESUMOS", 1},
        {"SELECT COUNT(*) FROM BENEFICIARIOS WHERE NR_PF_PJ = '000000434'", 0},
        {"SELECT COUNT(*) FROM BENEFICIARIOS WHERE NR_PF_PJ = '000000515'", 1},
        {"SELECT COUNT(*) FROM ZORV_ITENS", 1},
    };
    // The counts of 1 matter as much as the zeros: they show that the deletion did not reach annex
    // 1, its item or the shared beneficiary.
    for (const auto& c : casos)
        EXPECT_EQ(umValor(c.sql), c.esperado) << c.sql;
    // The declarant's own annex is never removed.
    exclui.param("FONTE_DK").setInt(1);
    exclui.execute();
    EXPECT_EQ(umValor("SELECT COUNT(*) FROM FONTES WHERE FONTE_DK = 1"), 1);
}

TEST_F(ProcedimentosModelo, NamesOfItemsRraAndHealthPlansAreKeptWithTheirSearchForm) {
    gravaItem(2, 1, "0561", "1", "000000604", QString::fromUtf8("José D'Ávila Conceição"), 0);
    gravaItem(2, 1, "0561", "1", "000000950", "ana  souza ", 0);

    fb::StoredProc rra(m_t.get(), "INCLUI_ATU_RRA_ITEM");
    rra.param("ACAO").setInt(1);
    rra.param("IN_TIPO_RRA").setString("1");
    rra.param("IN_PF_PJ").setString("1");
    rra.param("NR_PF_PJ").setString("000000787");
    rra.param("NM_NM_EMPR").setString(QString::fromUtf8("Márcia Üller"));
    rra.param("IN_MOLESTIA").setString("N");
    rra.execute();

    fb::StoredProc op(m_t.get(), "INCLUI_PS_OPERADORA");
    op.param("TPO_IN_PF_PJ").setString("2");
    op.param("TPO_NR_PF_PJ").setString("222222220001");
    op.param("TPO_REGISTRO_ANS").setString("123456");
    op.param("NM_NM_EMPR").setString(QString::fromUtf8("Saúde Ltda"));
    op.execute();
    // The plan holder refers to the operator by the key that INCLUI_PS_OPERADORA returns, so the
    // operator has to be stored first.
    fb::StoredProc tit(m_t.get(), "INCLUI_PS_TITULAR");
    tit.param("TPT_TPO_ID").setInt(op.output("TPO_ID_R").asInt());
    tit.param("TPT_IN_PF_PJ").setString("1");
    tit.param("TPT_NR_PF_PJ").setString("000000868");
    tit.param("TPT_VL_PAGO").setMoney(1000000);
    tit.param("NM_NM_EMPR").setString(QString::fromUtf8("Íris Ñoño"));
    tit.execute();

    struct Caso {
        const char* tipo;
        const char* ni;
        const char* nome;
        const char* busca;
    } casos[] = {
        {"1", "000000604", "José D'Ávila Conceição", "JOSE D'AVILA CONCEICAO"},
        {"1", "000000787", "Márcia Üller", "MARCIA ULLER"},
        {"2", "222222220001", "Saúde Ltda", "SAUDE LTDA"},
        {"1", "000000868", "Íris Ñoño", "IRIS NONO"},
        {"1", "000000950", "ana  souza", "ANA  SOUZA"},
    };
    // The search form is upper case without accents, while apostrophes and inner blanks stay: "ana
    // souza " is searched as "ANA  SOUZA", with both inner blanks but not the final one.
    for (const auto& c : casos) {
        fb::Query q(m_t.get());
        q.setSql("SELECT NM_NM_EMPR, NM_NM_EMPR_CV FROM BENEFICIARIOS WHERE IN_PF_PJ = :T AND NR_PF_PJ = :N");
        q.param("T").setString(c.tipo);
        q.param("N").setString(c.ni);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << c.ni;
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.nome));
        EXPECT_EQ(q.field(1).asString(), QString::fromUtf8(c.busca));
    }
    // A later store with a new spelling updates the search form too; an empty name keeps the known one.
    gravaItem(2, 1, "0588", "1", "000000604", QString::fromUtf8("josé silva"), 0);
    gravaItem(2, 1, "3208", "1", "000000604", "", 0);
    fb::Query q(m_t.get());
    q.setSql("SELECT NM_NM_EMPR_CV FROM BENEFICIARIOS WHERE NR_PF_PJ = '000000604'");
    q.open();
    // The second store brought "josé silva" and the third an empty name. Reading JOSE SILVA proves
    // both that the name was replaced and that the empty one did not erase it.
    EXPECT_EQ(q.field(0).asString(), "JOSE SILVA");
    // The same name again leaves the row as it was; a plain ASCII one is only upper-cased.
    gravaItem(2, 1, "0588", "1", "000000950", "Ana Souza", 0);
    gravaItem(2, 1, "3208", "1", "000000950", "Ana Souza", 0);
    fb::Query r(m_t.get());
    r.setSql("SELECT NM_NM_EMPR, NM_NM_EMPR_CV FROM BENEFICIARIOS WHERE NR_PF_PJ = '000000950'");
    r.open();
    EXPECT_EQ(r.field(0).asString(), "Ana Souza");
    EXPECT_EQ(r.field(1).asString(), "ANA SOUZA");
}

TEST_F(ProcedimentosModelo, SummaryProceduresStoreRecomputeAndTotal) {
    gravaItem(2, 1, "0561", "1", "000000949", "A", 0);
    gravaItem(2, 1, "0588", "1", "000000949", "A", 0);
    fb::Query q(m_t.get());
    q.setSql("EXECUTE PROCEDURE ATUALIZAR_RESUMO");
    q.execute();
    // Income of one item: months JAN..13 at inputs 7..19 with base 0: sum of (p * 10000 + 1234).
    qint64 renda = 0;
    // The positions 7 to 19 add up to 169, so the total is 1690000 + 13 * 1234 = 1706042, or
    // 170.6042 per item.
    for (int p = 7; p <= 19; ++p)
        renda += p * 10000 + 1234;
    fb::Query r(m_t.get());
    r.setSql("Select * from RESUMOS\norder by E_FONTE_DK");
    r.open();
    ASSERT_EQ(r.recordCount(), 1);
    // Both items belong to the same beneficiary, yet the total is 2: it counts items, not distinct
    // people. The column is read as money, hence the factor of 10000.
    EXPECT_EQ(r.field("TOT_BENEF").asMoney(), 2 * 10000);
    EXPECT_EQ(r.field("TOT_REND").asMoney(), 2 * renda);
    EXPECT_EQ(r.field("OK").asInt(), 1);
    fb::Query total(m_t.get());
    total.setSql("Select * from BUSCA_RESUMO_TOTAL");
    total.open();
    EXPECT_EQ(total.field("Total").asInt(), 1);
    EXPECT_EQ(total.field("TOT_REND").asMoney(), 2 * renda);
}

// Several annexes at once: each gets its own item and judicial sums; an annex
// with nothing left gets zeros over what it had.
TEST_F(ProcedimentosModelo, SummaryRecomputationSeparatesAnnexesAndZeroesEmptyOnes) {
    const auto executa = [this](const QString& sql) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        q.execute();
    };
    executa(
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (2, '2', '11222333000181', 2)");
    executa(
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (3, '2', '22333444000181', 2)");
    // Annex 3 starts with totals but has no items, so the recomputation must overwrite the 7 and
    // the 700 with zeros and not pass over it.
    executa("INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND) VALUES ('3', 7, 700)");
    gravaItem(2, 1, "0561", "1", "000000949", "A", 0);
    const qint64 chave = gravaItem(2, 2, "0561", "1", "000000950", "B", 1).chave;
    gravaItem(2, 2, "3208", "1", "000000951", "C", 2);
    fb::StoredProc jud(m_t.get(), "INCLUI_ATU_JUDICIAL");
    jud.param("E_ZORV_ITEM_DK").setInt(chave);
    jud.param("VL_RENDIME_FEV").setMoney(5000000);
    jud.param("VL_DEPOSITO_13").setMoney(1230000);
    jud.param("VL_ANOATUAL_MAR").setMoney(10000);
    jud.execute();
    executa("EXECUTE PROCEDURE ATUALIZAR_RESUMO");

    // Repeats the arithmetic of gravaItem for the 13 income positions. Base 1 gives 183.6042 and
    // base 2 gives 196.6042, so annex 2 must show 380.2084.
    const auto renda = [](qint64 base) {
        qint64 r = 0;
        for (int p = 7; p <= 19; ++p)
            r += (base + p) * 10000 + 1234;
        return r;
    };
    fb::Query r(m_t.get());
    r.setSql(
        "SELECT E_FONTE_DK, TOT_BENEF, TOT_REND, TOT_REND_SUBJUD, TOT_DEP_SUBJUD, TOT_ANO_ATU FROM RESUMOS "
        "ORDER BY E_FONTE_DK");
    r.open();
    struct Linha {
        const char* fonte;
        qint64 beneficiarios, renda, rendaJudicial, deposito, anoAtual;
    } esperado[] = {
        {"1", 1, renda(0), 0, 0, 0},
        {"2", 2, renda(1) + renda(2), 5000000, 1230000, 10000},
        {"3", 0, 0, 0, 0, 0},
    };
    // Expected and stored rows advance together, which depends on the ORDER BY. The eof check
    // inside the loop catches a missing row and the one after it an extra row.
    for (const Linha& e : esperado) {
        ASSERT_FALSE(r.eof()) << e.fonte;
        EXPECT_EQ(r.field(0).asTrimmed(), e.fonte);
        EXPECT_EQ(r.field(1).asMoney(), e.beneficiarios * 10000) << e.fonte;
        EXPECT_EQ(r.field(2).asMoney(), e.renda) << e.fonte;
        EXPECT_EQ(r.field(3).asMoney(), e.rendaJudicial) << e.fonte;
        EXPECT_EQ(r.field(4).asMoney(), e.deposito) << e.fonte;
        EXPECT_EQ(r.field(5).asMoney(), e.anoAtual) << e.fonte;
        r.next();
    }
    EXPECT_TRUE(r.eof());
}

// The beneficiary lookup: the key's own row, then those after it up to the
// quantity asked, across the persons-to-companies boundary; nothing for a key
// not registered.
TEST_F(ProcedimentosModelo, BeneficiaryLookupReturnsTheKeyAndTheRowsAfterIt) {
    gravaItem(2, 1, "0561", "1", "000000100", "A", 0);
    gravaItem(2, 1, "0561", "1", "000000200", "B", 0);
    gravaItem(2, 1, "0561", "2", "112223330001", "C", 0);
    gravaItem(2, 1, "0561", "2", "223334440001", "D", 0);
    // The quantity counts the key's own row: 2 from 000000100 gives that row and one more. Zero
    // still returns the key itself, and asking for more than exist, as in the fourth case, gives
    // what is left.
    struct Caso {
        const char* tipo;
        const char* ni;
        int quantidade;
        const char* esperado;
    } casos[] = {
        {"1", "000000100", 0, "000000100"},
        {"1", "000000100", 2, "000000100,000000200"},
        {"1", "000000200", 3, "000000200,112223330001,223334440001"},
        {"2", "112223330001", 5, "112223330001,223334440001"},
        {"1", "000000150", 3, ""},
    };
    for (const Caso& c : casos) {
        fb::Query q(m_t.get());
        q.setSql("SELECT NR_PF_PJ FROM BUSCA_BENEFICIARIO(:T, :N, :Q)");
        q.param("T").setString(c.tipo);
        q.param("N").setString(c.ni);
        q.param("Q").setInt(c.quantidade);
        q.open();
        QStringList achados;
        for (; !q.eof(); q.next())
            achados.append(q.field(0).asTrimmed());
        EXPECT_EQ(achados.join(','), QString::fromLatin1(c.esperado)) << c.ni << " " << c.quantidade;
    }
}

// The import stores a person's complementary information with every amount
// left NULL: that must not wipe what the statement already holds.
TEST_F(ProcedimentosModelo, ComplementaryInformationAloneKeepsTheStatementAmounts) {
    // The same list drives the writes and the SELECT, so index i has one amount in both: (i + 1) *
    // 1000000, from 100.0000 for Q3L2 to 1000.0000 for Q4L8.
    const QStringList quadros = {"Q3L2", "Q3L3", "Q3L4", "Q4L1", "Q4L2",
                                 "Q4L3", "Q4L4", "Q4L5", "Q4L7", "Q4L8"};
    auto grava = [&](bool comValores, const QString& info) {
        fb::StoredProc sp(m_t.get(), "INCLUI_ATU_COMPROV_PF");
        sp.param("CONTROLA_DUPLICATAS").setInt(0);
        sp.param("NR_PF").setString("111444777");
        // Without values, these parameters are not set at all, which is how the import calls the
        // procedure. Setting them to zero would test something else.
        if (comValores) {
            sp.param("Q2NT").setString("Aluguéis");
            for (int i = 0; i < quadros.size(); ++i)
                sp.param(quadros[i]).setMoney((i + 1) * 1000000);
            sp.param("Q4L8DESCR").setString("outros");
        }
        sp.param("INFO_COMPL").setString(info);
        sp.execute();
        return sp.output("RESULTADO").asInt();
    };
    EXPECT_EQ(grava(true, "digitada"), 1);
    // The same person again answers 2, an update of the existing statement, so the amounts read
    // below had a real chance of being overwritten.
    EXPECT_EQ(grava(false, "importada"), 2);

    fb::Query q(m_t.get());
    q.setSql("SELECT Q2NT, " + quadros.join(", ") + ", Q4L8DESCR FROM COMPROVS_PF WHERE NR_PF = '111444777'");
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Aluguéis"));
    // Column 0 is Q2NT, so amount i is at i + 1 and the description follows the ten amounts at
    // position 11.
    for (int i = 0; i < quadros.size(); ++i)
        EXPECT_EQ(q.field(i + 1).asMoney(), (i + 1) * 1000000) << quadros[i].toStdString();
    EXPECT_EQ(q.field(quadros.size() + 1).asString(), QStringLiteral("outros"));
    EXPECT_EQ(
        umValor("SELECT COUNT(*) FROM INFOCOMPS WHERE NR_PF_PJ = '111444777' AND INFO_COMPL = 'importada'"),
        1);
}
