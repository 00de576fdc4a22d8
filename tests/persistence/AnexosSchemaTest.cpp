// The annex sections of a declaration database: accumulated income (RRA),
// health plans and payments abroad, through their procedures, on a fresh
// copy of the template for each test.

#include "AnexosBancoTeste.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

using zorv::test::AnexosBancoTeste;
namespace fb = zorv::fb;

namespace {

// Stands in for a missing date in these tests. It is stored as a date and not as NULL, and being
// earlier than any closing date it survives ATU_ENCERRAMENTO.
const QDate kDataZero(1899, 12, 30);
// Suffixes of the monthly columns, joined to a prefix such as VL_RENDIME_ to form a parameter
// name.
const QStringList kMeses{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

using Ajuste = std::function<void(fb::StoredProc&)>;

// Gives each test its own folder, database copy, connection and transaction. No test commits: what
// one procedure writes is read back by the next statement because both run in m_t.
class AnexosBanco : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, while TearDown is still called,
    // possibly with m_t empty.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const QString caminho = AnexosBancoTeste::copia(AnexosBancoTeste::modelo(), m_dir.path(),
                                                        QStringLiteral("ZORV20131234567800011232012.FDB"));
        // Empty when the template could not be built or copied.
        ASSERT_FALSE(caminho.isEmpty());
        m_banco.setDatabaseName(caminho);
        m_banco.connect();
        // Created after connect, since it works on that connection.
        m_t = std::make_unique<fb::Transaction>(&m_banco, fb::TransactionOptions::readCommitted());
    }

    void TearDown() override {
        // The transaction has to go before the connection it belongs to is closed.
        m_t.reset();
        m_banco.disconnect();
    }

    // Runs an executable procedure; `ajusta` sets its parameters by name.
    std::unique_ptr<fb::StoredProc> executa(const QString& nome, const Ajuste& ajusta = {}) {
        // The procedure is returned and not just run, so its outputs can still be read. In a chain
        // such as executa(...)->output(...).asInt() the temporary lives until the whole expression
        // is done.
        auto p = std::make_unique<fb::StoredProc>(m_t.get(), nome);
        p->prepare();
        // Calling an empty std::function would throw, and some procedures take no parameters.
        if (ajusta)
            ajusta(*p);
        p->execute();
        return p;
    }

    // Returns the first field of the first row, or -1 without a row, which keeps "no row" apart
    // from a COUNT of 0. Values are bound by position, in the order the parameters appear in the
    // SQL, whether written as "?" or by name.
    qint64 inteiro(const QString& sql, const QVariantList& valores = {}) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.param(i).setVariant(valores[i]);
        q.open();
        return q.first() ? q.field(0).asInt() : -1;
    }

    // Turns a result into one text per row with the fields joined by '|', so that a whole table
    // can be compared in one expectation. Amounts appear with four decimals and dates as
    // day/month/year.
    QStringList linhas(const QString& sql, const QVariantList& valores = {}) {
        fb::Query q(m_t.get());
        q.setSql(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.param(i).setVariant(valores[i]);
        q.open();
        QStringList out;
        for (bool ok = q.first(); ok; ok = q.next()) {
            QStringList campos;
            // NULL gets its own mark because an empty text would otherwise look the same. Trimming
            // removes the padding of fixed-length columns.
            for (int i = 0; i < q.fieldCount(); ++i)
                campos.append(q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asTrimmed());
            out.append(campos.join(u'|'));
        }
        return out;
    }

    // An RRA item of kind `tipo` for a beneficiary; the caller adds the rest.
    qint64 incluiRra(const QString& tipo, const QString& cpf, const QString& nome, const Ajuste& mais = {}) {
        // Catching by reference is fine here, because executa calls the function before it
        // returns.
        auto p = executa(QStringLiteral("INCLUI_ATU_RRA_ITEM"), [&](fb::StoredProc& sp) {
            // No key is given for a new item; the one allotted comes back in RRA_ITEM_ID_OUT.
            sp.param(QStringLiteral("RRA_ITEM_ID")).clear();
            // "1" adds an item; the update in the first test passes "2" together with an existing
            // key.
            sp.param(QStringLiteral("ACAO")).setString(QStringLiteral("1"));
            sp.param(QStringLiteral("IN_TIPO_RRA")).setString(tipo);
            sp.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
            sp.param(QStringLiteral("NR_PF_PJ")).setString(cpf);
            sp.param(QStringLiteral("NM_NM_EMPR")).setString(nome);
            // Sent empty on purpose: the first test expects it to be stored as "N".
            sp.param(QStringLiteral("IN_MOLESTIA")).setString(QString());
            sp.param(QStringLiteral("DATA_LAUDO")).setDate(kDataZero);
            // Runs last, so a caller can add parameters and also replace the ones set above.
            if (mais)
                mais(sp);
        });
        return p->output(QStringLiteral("RRA_ITEM_ID_OUT")).asInt();
    }

    // For the procedures that answer with a key; 0 means that no item was found.
    qint64 buscaRra(const QString& procedimento, const Ajuste& ajusta) {
        return executa(procedimento, ajusta)->output(QStringLiteral("RRA_ITEM_ID")).asInt();
    }

    // Declared first and so destroyed last, which removes the folder after the transaction and the
    // connection are gone.
    QTemporaryDir m_dir;
    fb::Connection m_banco = zorv::test::ConexoesDeTeste::Propria();
    std::unique_ptr<fb::Transaction> m_t;
};

using RraProcedimentos = AnexosBanco;
using PlanoSaudeProcedimentos = AnexosBanco;
using RemessaProcedimentos = AnexosBanco;

// Takes one item through INCLUI_ATU_RRA_ITEM twice, first to add and then to replace it, and reads
// the rows back after each call.
TEST_F(RraProcedimentos, InsertThenUpdateKeepsTheKeyValuesAndNames) {
    const qint64 id = incluiRra(
        QStringLiteral("2"), QStringLiteral("012345678"), QStringLiteral("José Ávila"),
        [](fb::StoredProc& sp) {
            // An empty text goes in and NULL is expected in the row.
            sp.param(QStringLiteral("NATUREZA")).setString(QString());
            sp.param(QStringLiteral("RRA_PROCESSO")).setString(QStringLiteral("00012345620124013400"));
            // The lawyer's kind and number stay in the item, while the name goes to BENEFICIARIOS
            // as a row of its own.
            sp.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(QStringLiteral("2"));
            sp.param(QStringLiteral("NR_ADVOGADO")).setString(QStringLiteral("123456780001"));
            sp.param(QStringLiteral("NM_ADVOGADO")).setString(QStringLiteral("Advocacia Conceição"));
            sp.param(QStringLiteral("VL_RENDIME_MAR")).setMoney(12345678); // 1.234,5678
            // One unit is 0.0001, the smallest amount, and must not be rounded away.
            sp.param(QStringLiteral("VL_CUSTAS_DEZ")).setMoney(1);
            sp.param(QStringLiteral("QTDE_MESES_JAN")).setDouble(12.5); // the import passes floating point
        });
    ASSERT_GT(id, 0);

    fb::Query q(m_t.get());
    q.setSql(QStringLiteral("SELECT * FROM RRA_ITEM WHERE RRA_ITEM_ID = :ID"));
    q.param(QStringLiteral("ID")).setInt(id);
    q.open();
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.field(QStringLiteral("NATUREZA")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("IN_MOLESTIA")).asTrimmed(), QStringLiteral("N"));
    // The placeholder date is kept as it was sent and not turned into NULL.
    EXPECT_EQ(q.field(QStringLiteral("DATA_LAUDO")).asDate(), kDataZero);
    EXPECT_EQ(q.field(QStringLiteral("VL_RENDIME_MAR")).asMoney(), 12345678);
    EXPECT_EQ(q.field(QStringLiteral("VL_CUSTAS_DEZ")).asMoney(), 1);
    // 12.5 passed as floating point is 125000 in units of 0.0001.
    EXPECT_EQ(q.field(QStringLiteral("QTDE_MESES_JAN")).asMoney(), 125000);
    // A month left out of the call reads as zero.
    EXPECT_EQ(q.field(QStringLiteral("VL_RETIDO_JAN")).asMoney(), 0);
    q.close();

    // Both people of the item are now in BENEFICIARIOS. The _CV column holds the name in capitals
    // without accents, so "José Ávila" becomes "JOSE AVILA".
    EXPECT_EQ(linhas(QStringLiteral("SELECT IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV FROM BENEFICIARIOS "
                                    "ORDER BY IN_PF_PJ, NR_PF_PJ")),
              QStringList({"1|012345678|José Ávila|JOSE AVILA",
                           "2|123456780001|Advocacia Conceição|ADVOCACIA CONCEICAO"}));

    // The same key with ACAO "2": values replaced, no lawyer any more.
    auto p = executa(QStringLiteral("INCLUI_ATU_RRA_ITEM"), [&](fb::StoredProc& sp) {
        sp.param(QStringLiteral("RRA_ITEM_ID")).setInt(id);
        sp.param(QStringLiteral("ACAO")).setString(QStringLiteral("2"));
        sp.param(QStringLiteral("IN_TIPO_RRA")).setString(QStringLiteral("2"));
        sp.param(QStringLiteral("IN_PF_PJ")).setString(QStringLiteral("1"));
        sp.param(QStringLiteral("NR_PF_PJ")).setString(QStringLiteral("012345678"));
        sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("José Ávila Filho"));
        sp.param(QStringLiteral("NATUREZA")).setString(QStringLiteral("Salários atrasados"));
        sp.param(QStringLiteral("IN_MOLESTIA")).setString(QStringLiteral("S"));
        sp.param(QStringLiteral("DATA_LAUDO")).setDate(QDate(2012, 5, 2));
        sp.param(QStringLiteral("VL_RETIDO_ABR")).setMoney(5000000);
    });
    // An update has to answer with the key it was given, and the count below shows that no second
    // row was added.
    EXPECT_EQ(p->output(QStringLiteral("RRA_ITEM_ID_OUT")).asInt(), id);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")), 1);
    // The update replaces the whole item: March was 1234.5678 and is not passed again, so it falls
    // to 0.0000, and the lawyer becomes NULL. The 5000000 units for April read as 500.0000.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NATUREZA, IN_MOLESTIA, DATA_LAUDO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
                              "VL_RENDIME_MAR, VL_RETIDO_ABR FROM RRA_ITEM")),
        QStringList({"Salários atrasados|S|02/05/2012|<null>|<null>|0.0000|500.0000"}));
    // The new name reaches BENEFICIARIOS as well. The filter on kind 1 leaves out the former
    // lawyer, about whose row nothing is asserted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NM_NM_EMPR_CV FROM BENEFICIARIOS WHERE IN_PF_PJ = '1'")),
              QStringList({"JOSE AVILA FILHO"}));
}

// The two kinds are added in turns, so a search that ignored the kind would land on the wrong
// neighbour: after a comes b by key, but c within kind 1.
TEST_F(RraProcedimentos, NavigationStaysWithinTheKindAndAnswersZeroWhenEmpty) {
    const qint64 a = incluiRra("1", "111111111", "Ana");
    const qint64 b = incluiRra("2", "222222222", "Bruno");
    const qint64 c = incluiRra("1", "333333333", "Carla");
    const qint64 d = incluiRra("2", "444444444", "Davi");
    const qint64 e = incluiRra("1", "555555555", "Elisa");
    const auto tipo = [](const QString& t) {
        // The text is captured by value because the returned function outlives the parameter t.
        return [t](fb::StoredProc& sp) { sp.param(QStringLiteral("IN_RRA_ITEM_E")).setString(t); };
    };
    const auto chaveTipo = [](qint64 id, const QString& t) {
        return [id, t](fb::StoredProc& sp) {
            sp.param(QStringLiteral("RRA_ITEM_ID_E")).setInt(id);
            sp.param(QStringLiteral("IN_RRA_ITEM_E")).setString(t);
        };
    };
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_INI", tipo("1")), a);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_FIM", tipo("1")), e);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_INI", tipo("2")), b);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_FIM", tipo("2")), d);
    // From a, the item b of kind 2 is skipped and c is the answer.
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_PROX", chaveTipo(a, "1")), c);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_PROX", chaveTipo(b, "2")), d);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_ANT", chaveTipo(e, "1")), c);
    // Before the first and after the last item of a kind the answer is 0, which is no valid key.
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_ANT", chaveTipo(a, "1")), 0);
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_PROX", chaveTipo(e, "1")), 0);

    // The loader reads these outputs by name; the first ten come in this order.
    auto carga = executa(QStringLiteral("BUSCA_RRA_ITEM"),
                         [c](fb::StoredProc& sp) { sp.param(QStringLiteral("RRA_ITEM_ID_E")).setInt(c); });
    const QStringList nomes = carga->query().fieldNames();
    // After the ten leading fields come 84 monthly ones, seven groups of twelve, and then two more
    // whose names are not checked here.
    ASSERT_EQ(nomes.size(), 10 + 84 + 2);
    EXPECT_EQ(nomes.mid(0, 10),
              QStringList({"RRA_ITEM_ID", "IN_TIPO_RRA", "NR_PF_PJ", "NM_NM_EMPR", "NATUREZA", "RRA_PROCESSO",
                           "NR_ADVOGADO", "NM_NM_EMPR_ADVOGADO", "IN_MOLESTIA", "DATA_LAUDO"}));
    EXPECT_EQ(nomes[10], QStringLiteral("VL_RENDIME_JAN"));
    // The first monthly field has index 10, so the last of the 84 is at 10 + 83 = 93.
    EXPECT_EQ(nomes[10 + 83], QStringLiteral("QTDE_MESES_DEZ"));
    EXPECT_EQ(carga->output(QStringLiteral("NM_NM_EMPR")).asTrimmed(), QStringLiteral("Carla"));
    // Carla was added without a lawyer, and the output must say so with NULL.
    EXPECT_TRUE(carga->output(QStringLiteral("NR_ADVOGADO")).isNull());

    // RRADEC counts kind 1 (a, c and e) and RRAJUS kind 2 (b and d), hence "3|2".
    EXPECT_EQ(linhas(QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL T")), QStringList({"3|2"}));
    // The position of an item within its kind: among the keys up to c, kind 1 has a and c, which
    // makes 2. The values are bound in the order key, then kind.
    EXPECT_EQ(inteiro(QStringLiteral(
                          "SELECT COUNT(R.RRA_ITEM_ID) AS NOATUAL FROM RRA_ITEM R WHERE R.RRA_ITEM_ID <= "
                          ":RRA_ITEM_ID_E AND R.IN_TIPO_RRA = :IN_TIPO_RRA_E"),
                      {c, QStringLiteral("1")}),
              2);

    // Removing both items of kind 2 must leave that kind empty without touching the other: the
    // search answers 0 and the totals become "3|0".
    for (qint64 id : {b, d})
        executa(QStringLiteral("EXCLUI_RRA_ITEM"),
                [id](fb::StoredProc& sp) { sp.param(QStringLiteral("RRA_ITEM_ID_E")).setInt(id); });
    EXPECT_EQ(buscaRra("BUSCA_RRA_ITEM_FIM", tipo("2")), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL T")), QStringList({"3|0"}));
}

// Stores one item and asks about variations of it. From the third case on, one thing differs from
// the stored item each time, and that alone must turn the answer from "1" to "0".
TEST_F(RraProcedimentos, ExistenceComparesKindBeneficiaryNatureProcessAndLawyer) {
    const qint64 id = incluiRra("2", "111111111", "Ana", [](fb::StoredProc& sp) {
        sp.param(QStringLiteral("NATUREZA")).setString(QStringLiteral("Aposentadoria"));
        sp.param(QStringLiteral("RRA_PROCESSO")).setString(QStringLiteral("123"));
        sp.param(QStringLiteral("IN_PF_PJ_ADVOGADO")).setString(QStringLiteral("1"));
        sp.param(QStringLiteral("NR_ADVOGADO")).setString(QStringLiteral("999999999"));
        sp.param(QStringLiteral("NM_ADVOGADO")).setString(QStringLiteral("Dr. Rui"));
    });
    struct Caso {
        // Key of the item being edited; 0 stands for one that is not stored yet.
        qint64 id;
        const char* tipo;
        const char* cpf;
        const char* natureza;
        const char* processo;
        // Both lawyer fields are null together when the case has no lawyer.
        const char* advTipo;
        const char* adv;
        const char* existe;
    } casos[] = {
        {0, "2", "111111111", "Aposentadoria", "123", "1", "999999999", "1"},
        {id, "2", "111111111", "Aposentadoria", "123", "1", "999999999", "0"}, // the item itself
        {0, "1", "111111111", "Aposentadoria", "123", "1", "999999999", "0"},
        {0, "2", "111111112", "Aposentadoria", "123", "1", "999999999", "0"},
        {0, "2", "111111111", "Pensão", "123", "1", "999999999", "0"},
        {0, "2", "111111111", "Aposentadoria", "124", "1", "999999999", "0"},
        {0, "2", "111111111", "Aposentadoria", "123", nullptr, nullptr, "0"},
    };
    for (const auto& c : casos) {
        auto p = executa(QStringLiteral("RRA_ITEM_EXISTE"), [&](fb::StoredProc& sp) {
            // A new item asks with a NULL key and finds the stored twin. With its own key it is
            // left out of the comparison, so saving an unchanged item does not count as a
            // duplicate.
            if (c.id)
                sp.param(QStringLiteral("RRA_ITEM_ID_E")).setInt(c.id);
            else
                sp.param(QStringLiteral("RRA_ITEM_ID_E")).clear();
            sp.param(QStringLiteral("IN_TIPO_RRA_E")).setString(QString::fromUtf8(c.tipo));
            sp.param(QStringLiteral("IN_PF_PJ_E")).setString(QStringLiteral("1"));
            sp.param(QStringLiteral("NR_PF_PJ_E")).setString(QString::fromUtf8(c.cpf));
            // The case table holds narrow literals, and "Pensão" has to be read as UTF-8 to match
            // the stored text.
            sp.param(QStringLiteral("NATUREZA_E")).setString(QString::fromUtf8(c.natureza));
            sp.param(QStringLiteral("RRA_PROCESSO_E")).setString(QString::fromUtf8(c.processo));
            if (c.adv) {
                sp.param(QStringLiteral("IN_PF_PJ_ADVOGADO_E")).setString(QString::fromUtf8(c.advTipo));
                sp.param(QStringLiteral("NR_ADVOGADO_E")).setString(QString::fromUtf8(c.adv));
            } else {
                sp.param(QStringLiteral("IN_PF_PJ_ADVOGADO_E")).clear();
                sp.param(QStringLiteral("NR_ADVOGADO_E")).clear();
            }
        });
        EXPECT_EQ(p->output(QStringLiteral("EXISTE")).asTrimmed(), QString::fromLatin1(c.existe))
            << c.tipo << " " << c.cpf << " " << c.natureza << " " << c.processo;
    }
}

// Closing works by whole months: with 15 March as the closing date, all of March stays and
// everything from 1 April on goes.
TEST_F(RraProcedimentos, ClosingDateClearsLaterMonthsAndPaymentsAbroad) {
    incluiRra("1", "111111111", "Ana", [](fb::StoredProc& sp) {
        // Every month gets an amount and a month count of 1.0000, so each column shows by itself
        // whether it was cleared.
        for (const QString& m : kMeses) {
            sp.param(QStringLiteral("VL_RENDIME_") + m).setMoney(10000);
            sp.param(QStringLiteral("QTDE_MESES_") + m).setMoney(10000);
        }
    });
    const qint64 trem =
        executa(QStringLiteral("INCLUI_REMESSA"),
                [](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TREM_NIF")).setString(QStringLiteral("X1"));
                    sp.param(QStringLiteral("TREM_CD_PAIS")).setInt(249);
                    sp.param(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).setString(QStringLiteral("1"));
                    sp.param(QStringLiteral("TREM_NOME")).setString(QStringLiteral("John"));
                })
            ->output(QStringLiteral("TREM_ID_O"))
            .asInt();
    // One date on each side of the end of the closing month, and the placeholder for a payment
    // without a date.
    for (const QDate& d : {QDate(2013, 3, 31), QDate(2013, 4, 1), kDataZero})
        executa(QStringLiteral("INCLUI_VL_REMESSA"), [&](fb::StoredProc& sp) {
            sp.param(QStringLiteral("TVRE_DATA")).setDate(d);
            sp.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(QStringLiteral("0473"));
            sp.param(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).setMoney(10000);
            sp.param(QStringLiteral("TREM_ID")).setInt(trem);
        });

    executa(QStringLiteral("ATU_ENCERRAMENTO"), [](fb::StoredProc& sp) {
        sp.param(QStringLiteral("DATA_ENCERRAMENTO")).setDate(QDate(2013, 3, 15));
    });

    // January to March add up to 3.0000 and so are untouched, while April and December are back to
    // zero.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT VL_RENDIME_JAN + VL_RENDIME_FEV + VL_RENDIME_MAR, VL_RENDIME_ABR, "
                              "QTDE_MESES_MAR, QTDE_MESES_ABR, QTDE_MESES_DEZ FROM RRA_ITEM")),
        QStringList({"3.0000|0.0000|1.0000|0.0000|0.0000"}));
    // 31 March lies after the closing day but within its month and stays; 1 April is deleted. The
    // undated payment stays as well.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TVRE_DATA FROM TB_VALOR_REMESSA ORDER BY TVRE_DATA")),
              QStringList({"30/12/1899", "31/03/2013"}));
}

// Follows an operator, its holders and their dependants from insertion through the lookups between
// the levels to deletion.
TEST_F(PlanoSaudeProcedimentos, OperatorHoldersAndDependantsWithTheirNames) {
    // Answers the key of the operator with that number, or 0 when there is none, so the same call
    // serves before and after the insertion.
    const auto jaExiste = [this](const QString& cnpj) {
        return executa(QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"),
                       [&](fb::StoredProc& sp) {
                           sp.param(QStringLiteral("TPO_NR_PF_PJ")).setString(cnpj);
                           sp.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
                       })
            ->output(QStringLiteral("TPO_ID_R"))
            .asInt();
    };
    EXPECT_EQ(jaExiste(QStringLiteral("123456780001")), 0);
    const qint64 ope =
        executa(QStringLiteral("INCLUI_PS_OPERADORA"),
                [](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
                    sp.param(QStringLiteral("TPO_NR_PF_PJ")).setString(QStringLiteral("123456780001"));
                    sp.param(QStringLiteral("TPO_REGISTRO_ANS")).setString(QStringLiteral("41234-5"));
                    sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Saúde Coletiva Ltda"));
                })
            ->output(QStringLiteral("TPO_ID_R"))
            .asInt();
    ASSERT_GT(ope, 0);
    EXPECT_EQ(jaExiste(QStringLiteral("123456780001")), ope);
    // The registration was sent as "41234-5" and is stored without the hyphen, as 412345.
    EXPECT_EQ(linhas(QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS")),
              QStringList({QStringLiteral("%1|2|123456780001|412345|Saúde Coletiva Ltda").arg(ope)}));

    const qint64 tit =
        executa(QStringLiteral("INCLUI_PS_TITULAR"),
                [ope](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TPT_TPO_ID")).setInt(ope);
                    sp.param(QStringLiteral("TPT_IN_PF_PJ")).setString(QStringLiteral("1"));
                    sp.param(QStringLiteral("TPT_NR_PF_PJ")).setString(QStringLiteral("111111111"));
                    sp.param(QStringLiteral("TPT_VL_PAGO")).setDouble(1500.25);
                    sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Maria"));
                })
            ->output(QStringLiteral("TPT_ID_R"))
            .asInt();
    // Leads from a holder back to the operator above it.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPE_PELO_TITULAR"),
                      [tit](fb::StoredProc& sp) { sp.param(QStringLiteral("TPT_ID")).setInt(tit); })
                  ->output(QStringLiteral("TPT_TPO_ID_R"))
                  .asInt(),
              ope);

    // An empty number or birth date is sent as NULL. Whether there is a number also decides where
    // the procedure stores the name.
    const auto dependente = [&](const QString& cpf, const QString& nasc, const QString& nome) {
        return executa(QStringLiteral("INCLUI_PS_DEPENDENTE"),
                       [&](fb::StoredProc& sp) {
                           sp.param(QStringLiteral("TPD_TPT_ID")).setInt(tit);
                           // Kind and number go together: both are set or both are NULL.
                           if (cpf.isEmpty()) {
                               sp.param(QStringLiteral("TPD_IN_PF_PJ")).clear();
                               sp.param(QStringLiteral("TPD_NR_PF_PJ")).clear();
                           } else {
                               sp.param(QStringLiteral("TPD_IN_PF_PJ")).setString(QStringLiteral("1"));
                               sp.param(QStringLiteral("TPD_NR_PF_PJ")).setString(cpf);
                           }
                           if (nasc.isEmpty())
                               sp.param(QStringLiteral("TPD_DT_NASC")).clear();
                           else
                               sp.param(QStringLiteral("TPD_DT_NASC")).setString(nasc);
                           sp.param(QStringLiteral("TPD_TPRD_CD")).setString(QStringLiteral("04"));
                           sp.param(QStringLiteral("TPD_VL_PAGO")).setMoney(1000000);
                           sp.param(QStringLiteral("NM_NM_EMPR")).setString(nome);
                       })
            ->output(QStringLiteral("TPD_ID_R"))
            .asInt();
    };
    // The three cases in turn: birth date but no number, neither of them, and a number without a
    // birth date.
    const qint64 semCpf1 =
        dependente(QString(), QStringLiteral("20050101"), QStringLiteral("Zé da Conceição"));
    // The missing birth date sorts this dependant first in the next query, ahead of the one added
    // before it.
    const qint64 semCpf2 = dependente(QString(), QString(), QStringLiteral("Ângela"));
    const qint64 comCpf = dependente(QStringLiteral("222222222"), QString(), QStringLiteral("Pedro Ávila"));

    // Names: in the row without a CPF, in BENEFICIARIOS with one; what the writer reads.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TPD_NR_PF_PJ, TPD_DT_NASC, TPD_NOME_CV FROM TB_PS_DEPENDENTE "
                                    "WHERE TPD_TPT_ID = :titular AND TPD_NOME_CV IS NOT NULL "
                                    "ORDER BY TPD_DT_NASC NULLS FIRST"),
                     {tit}),
              QStringList({"<null>|<null>|ANGELA", "<null>|20050101|ZE DA CONCEICAO"}));
    // A NULL TPD_NOME_CV picks the dependants with a number, whose name has to come from the join
    // with BENEFICIARIOS.
    EXPECT_EQ(linhas(QStringLiteral("SELECT D.TPD_NR_PF_PJ, B.NM_NM_EMPR_CV FROM TB_PS_DEPENDENTE D "
                                    "JOIN BENEFICIARIOS B ON B.IN_PF_PJ = D.TPD_IN_PF_PJ AND "
                                    "B.NR_PF_PJ = D.TPD_NR_PF_PJ WHERE D.TPD_TPT_ID = :titular "
                                    "AND D.TPD_NOME_CV IS NULL ORDER BY D.TPD_NR_PF_PJ, D.TPD_DT_NASC"),
                     {tit}),
              QStringList({"222222222|PEDRO AVILA"}));
    // Both name columns are returned, and in each of these rows exactly one is filled: TPD_NOME
    // without a number, NM_NM_EMPR with one.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT TPD_ID, TPD_NOME, NM_NM_EMPR FROM CONSULT_DEPENDENTE_POR_TITULAR(:T)"),
               {tit}),
        QStringList({QStringLiteral("%1|Zé da Conceição|<null>").arg(semCpf1),
                     QStringLiteral("%1|Ângela|<null>").arg(semCpf2),
                     QStringLiteral("%1|<null>|Pedro Ávila").arg(comCpf)}));
    // One call climbs both levels, giving the holder and the operator of a dependant.
    auto tp = executa(QStringLiteral("CONSULT_PS_TIT_PELO_DEPENDENTE"),
                      [comCpf](fb::StoredProc& sp) { sp.param(QStringLiteral("TPD_ID")).setInt(comCpf); });
    EXPECT_EQ(tp->output(QStringLiteral("TPT_TPO_ID_R")).asInt(), ope);
    EXPECT_EQ(tp->output(QStringLiteral("TPT_ID_R")).asInt(), tit);

    // Looks a name up by kind and number; the holder and the operator were entered there when they
    // were added.
    const auto buscaNome = [this](const QString& tipo, const QString& nr) {
        return executa(QStringLiteral("CONSULT_PS_BUSCA_NOME"),
                       [&](fb::StoredProc& sp) {
                           sp.param(QStringLiteral("IN_PF_PJ")).setString(tipo);
                           sp.param(QStringLiteral("NR_PF_PJ")).setString(nr);
                       })
            ->output(QStringLiteral("NM_NM_EMPR"))
            .asTrimmed();
    };
    EXPECT_EQ(buscaNome(QStringLiteral("1"), QStringLiteral("111111111")), QStringLiteral("Maria"));
    EXPECT_EQ(buscaNome(QStringLiteral("2"), QStringLiteral("123456780001")),
              QStringLiteral("Saúde Coletiva Ltda"));
    // An unknown number gives an empty name and no error.
    EXPECT_EQ(buscaNome(QStringLiteral("1"), QStringLiteral("999999999")), QString());

    // The holder goes with its dependants, the operator with everything under it.
    const qint64 tit2 =
        executa(QStringLiteral("INCLUI_PS_TITULAR"),
                [ope](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TPT_TPO_ID")).setInt(ope);
                    sp.param(QStringLiteral("TPT_IN_PF_PJ")).setString(QStringLiteral("1"));
                    sp.param(QStringLiteral("TPT_NR_PF_PJ")).setString(QStringLiteral("333333333"));
                    sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Rui"));
                })
            ->output(QStringLiteral("TPT_ID_R"))
            .asInt();
    executa(QStringLiteral("EXCLUI_PS_TITULAR"),
            [tit](fb::StoredProc& sp) { sp.param(QStringLiteral("TPT_ID")).setInt(tit); });
    // All three dependants belonged to the deleted holder, so the table is empty.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_ID = ?"), {tit2}), 1);
    // The operator outlives its holder; only its own deletion below takes the total to 0.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPERADORA_TOTAL"))->output(QStringLiteral("TOTAL")).asInt(),
              1);
    executa(QStringLiteral("EXCLUI_PS_OPERADORA"),
            [ope](fb::StoredProc& sp) { sp.param(QStringLiteral("TPO_ID")).setInt(ope); });
    // The second holder was still there until the operator was deleted.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")), 0);
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPERADORA_TOTAL"))->output(QStringLiteral("TOTAL")).asInt(),
              0);
}

// A dependant's name lives in its own row as long as there is no number, and in BENEFICIARIOS once
// there is one. The test goes from the first state to the second and back.
TEST_F(PlanoSaudeProcedimentos, UpdatingADependantMovesItsNameBetweenRowAndBeneficiaries) {
    const qint64 ope =
        executa(QStringLiteral("INCLUI_PS_OPERADORA"),
                [](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TPO_IN_PF_PJ")).setString(QStringLiteral("2"));
                    sp.param(QStringLiteral("TPO_NR_PF_PJ")).setString(QStringLiteral("123456780001"));
                    sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Operadora"));
                })
            ->output(QStringLiteral("TPO_ID_R"))
            .asInt();
    const qint64 tit =
        executa(QStringLiteral("INCLUI_PS_TITULAR"),
                [ope](fb::StoredProc& sp) {
                    sp.param(QStringLiteral("TPT_TPO_ID")).setInt(ope);
                    sp.param(QStringLiteral("TPT_NR_PF_PJ")).setString(QStringLiteral("111111111"));
                    sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Titular"));
                })
            ->output(QStringLiteral("TPT_ID_R"))
            .asInt();
    // Added without a number, so the name starts out in the dependant's row.
    const qint64 dep = executa(QStringLiteral("INCLUI_PS_DEPENDENTE"),
                               [tit](fb::StoredProc& sp) {
                                   sp.param(QStringLiteral("TPD_TPT_ID")).setInt(tit);
                                   sp.param(QStringLiteral("NM_NM_EMPR")).setString(QStringLiteral("Luísa"));
                               })
                           ->output(QStringLiteral("TPD_ID_R"))
                           .asInt();
    // Updates the dependant and returns its row as text. It is the only one in the table, so no
    // filter is needed, and value(0) gives an empty text if the row were missing.
    const auto atualiza = [&](const QString& cpf, const QString& nome) {
        executa(QStringLiteral("ATUALIZAR_PS_DEPENDENTE"), [&](fb::StoredProc& sp) {
            sp.param(QStringLiteral("TPD_TPT_ID")).setInt(tit);
            sp.param(QStringLiteral("TPD_ID")).setInt(dep);
            // Here the missing number is sent as an empty text and not as NULL, and the row must
            // still show NULL for both fields.
            sp.param(QStringLiteral("TPD_IN_PF_PJ"))
                .setString(cpf.isEmpty() ? QString() : QStringLiteral("1"));
            sp.param(QStringLiteral("TPD_NR_PF_PJ")).setString(cpf);
            sp.param(QStringLiteral("NM_NM_EMPR")).setString(nome);
        });
        return linhas(QStringLiteral(
                          "SELECT TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_NOME, TPD_NOME_CV FROM TB_PS_DEPENDENTE"))
            .value(0);
    };
    // With a number, both name columns of the row are emptied.
    EXPECT_EQ(atualiza(QStringLiteral("444444444"), QStringLiteral("Luísa Souza")),
              QStringLiteral("1|444444444|<null>|<null>"));
    // The name, already in its new form, is now found under the number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '444444444'")),
              QStringList({"Luísa Souza"}));
    // Without the number the name returns to the row, together with its folded form "LUISA SOUZA".
    EXPECT_EQ(atualiza(QString(), QStringLiteral("Luísa Souza")),
              QStringLiteral("<null>|<null>|Luísa Souza|LUISA SOUZA"));
}

// Takes a beneficiary abroad and its payments through insertion, search, update and deletion,
// passing some parameters as text in one call and as numbers in another, because the procedures
// have to accept both.
TEST_F(RemessaProcedimentos, BeneficiaryAbroadAndPaymentsThroughTheirProcedures) {
    // As the import passes them: the kind of the number as an integer.
    const qint64 id =
        executa(
            QStringLiteral("INCLUI_REMESSA"),
            [](fb::StoredProc& sp) {
                sp.param(QStringLiteral("TREM_NIF")).setString(QStringLiteral("DE123"));
                sp.param(QStringLiteral("TREM_CD_PAIS")).setInt(23);
                sp.param(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).setString(QStringLiteral("2"));
                sp.param(QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF")).setString(QStringLiteral("N"));
                sp.param(QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF")).setString(QStringLiteral("N"));
                sp.param(QStringLiteral("TREM_IN_PF_PJ")).setInt(2);
                sp.param(QStringLiteral("TREM_NI")).setString(QStringLiteral("123456780001"));
                sp.param(QStringLiteral("TREM_NOME")).setString(QStringLiteral("Müller GmbH"));
                sp.param(QStringLiteral("TREM_CD_REL_FONTE_BENEFICIARIO")).setString(QStringLiteral("500"));
                sp.param(QStringLiteral("TREM_NUMERO")).setString(QStringLiteral("12a"));
                sp.param(QStringLiteral("TREM_CIDADE")).setString(QStringLiteral("München"));
            })
            ->output(QStringLiteral("TREM_ID_O"))
            .asInt();
    ASSERT_GT(id, 0);

    // Counts the beneficiaries with this number, country and kind. The country is passed as text
    // although it was stored from an integer.
    const auto jaExiste = [this](const QString& nif, const QString& pais, const QString& tipo) {
        return executa(QStringLiteral("CONSULT_TREM_JA_EXISTE"),
                       [&](fb::StoredProc& sp) {
                           sp.param(QStringLiteral("TREM_NIF")).setString(nif);
                           sp.param(QStringLiteral("TREM_CD_PAIS")).setString(pais);
                           sp.param(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).setString(tipo);
                       })
            ->output(QStringLiteral("COUNT_O"))
            .asInt();
    };
    EXPECT_EQ(jaExiste(QStringLiteral("DE123"), QStringLiteral("23"), QStringLiteral("2")), 1);
    // One of the three values differs in this call and in the next, which is enough for a count of
    // 0.
    EXPECT_EQ(jaExiste(QStringLiteral("DE123"), QStringLiteral("23"), QStringLiteral("1")), 0);
    EXPECT_EQ(jaExiste(QStringLiteral("DE123"), QStringLiteral("249"), QStringLiteral("2")), 0);
    // Answers the key of the beneficiary found, or 0 when nothing matches.
    const auto busca = [this](const QString& tipo, int pais, const QString& nif) {
        return executa(QStringLiteral("BUSCA_REMESSA"),
                       [&](fb::StoredProc& sp) {
                           sp.param(QStringLiteral("TREM_IN_PF_PJ")).setString(tipo);
                           sp.param(QStringLiteral("TREM_CD_PAIS")).setInt(pais);
                           sp.param(QStringLiteral("TREM_NIF")).setString(nif);
                       })
            ->output(QStringLiteral("TREM_IDO"))
            .asInt();
    };
    EXPECT_EQ(busca(QStringLiteral("2"), 23, QStringLiteral("DE123")), id);
    EXPECT_EQ(busca(QStringLiteral("2"), 23, QStringLiteral("DE124")), 0);

    // Payments: a NULL taxation form is kept, amounts are exact.
    const auto paga = [&](const QDate& data, qint64 valor) {
        return executa(QStringLiteral("INCLUI_VL_REMESSA"),
                       [&](fb::StoredProc& sp) {
                           // Sent with a time, at the start of the day; the lists below show the
                           // date alone.
                           sp.param(QStringLiteral("TVRE_DATA")).setDateTime(data.startOfDay());
                           sp.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(QStringLiteral("0422"));
                           sp.param(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).setInt(120);
                           sp.param(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).clear();
                           sp.param(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).setMoney(valor);
                           // Given as floating point and expected back as exactly 0.1500.
                           sp.param(QStringLiteral("TVRE_VL_IRRF")).setDouble(0.15);
                           sp.param(QStringLiteral("TREM_ID")).setInt(id);
                       })
            ->output(QStringLiteral("TVRE_ID_O"))
            .asInt();
    };
    // August is stored before February, so the list below, February first, shows that the payments
    // come ordered by date and not by insertion.
    const qint64 p2 = paga(QDate(2012, 8, 1), 10000001);
    const qint64 p1 = paga(QDate(2012, 2, 1), 5);
    // Five units read as 0.0005 and 10000001 as 1000.0001. The NULL form of taxation stays NULL,
    // and the last column is the key of the beneficiary.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT * FROM CONSULT_VL_POR_REMESSA(:TREM_ID_I)"), {id}),
        QStringList({QStringLiteral("%1|01/02/2012|0422|120|<null>|0.0005|0.1500|%2").arg(p1).arg(id),
                     QStringLiteral("%1|01/08/2012|0422|120|<null>|1000.0001|0.1500|%2").arg(p2).arg(id)}));
    // Rewrites the February payment under its own key. The form of taxation, NULL until now, gets
    // a value, and the codes are passed as text this time.
    executa(QStringLiteral("ATUALIZAR_VL_REMESSA"), [&](fb::StoredProc& sp) {
        sp.param(QStringLiteral("TVRE_ID")).setInt(p1);
        sp.param(QStringLiteral("TVRE_DATA")).setDate(QDate(2012, 9, 9));
        sp.param(QStringLiteral("TVRE_CD_RETENCAO")).setString(QStringLiteral("0473"));
        sp.param(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO")).setString(QStringLiteral("900"));
        sp.param(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO")).setString(QStringLiteral("41"));
        sp.param(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")).setMoney(20000);
        sp.param(QStringLiteral("TVRE_VL_IRRF")).setMoney(0);
        sp.param(QStringLiteral("TREM_ID")).setInt(id);
    });
    EXPECT_EQ(linhas(QStringLiteral(
                         "SELECT TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_FORMA_TRIBUTACAO FROM TB_VALOR_REMESSA "
                         "WHERE TVRE_ID = ?"),
                     {p1}),
              QStringList({"09/09/2012|0473|41"}));

    // The form stores beneficiaries itself: a NULL key gets the next one.
    fb::Query ins(m_t.get());
    // RETURNING hands back the key that the database put in place of the NULL.
    ins.setSql(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                       "TREM_NOME) VALUES (NULL, 'US9', 249, '1', 'Ann') RETURNING TREM_ID"));
    ins.execute();
    // The returned key is read from the executed statement itself, without opening a result.
    const qint64 outro = ins.field(0).asInt();
    // The key comes after the one the procedure allotted, so both ways of adding draw on the same
    // rising sequence.
    EXPECT_GT(outro, id);
    executa(QStringLiteral("ATUALIZAR_REMESSA"), [outro](fb::StoredProc& sp) {
        sp.param(QStringLiteral("TREM_ID")).setInt(outro);
        sp.param(QStringLiteral("TREM_NIF")).setString(QStringLiteral("US9"));
        sp.param(QStringLiteral("TREM_CD_PAIS")).setString(QStringLiteral("249"));
        sp.param(QStringLiteral("TREM_IN_TIPO_BENEFICIARIO")).setString(QStringLiteral("1"));
        sp.param(QStringLiteral("TREM_IN_BENEF_DISPENSA_NIF")).setString(QStringLiteral("N"));
        sp.param(QStringLiteral("TREM_IN_PAIS_DISPENSA_NIF")).setString(QStringLiteral("N"));
        sp.param(QStringLiteral("TREM_IN_PF_PJ")).setString(QStringLiteral("0"));
        sp.param(QStringLiteral("TREM_NI")).setString(QString());
        sp.param(QStringLiteral("TREM_NOME")).setString(QStringLiteral("Ann Lee"));
        sp.param(QStringLiteral("TREM_ESTADO")).setString(QStringLiteral("Texas"));
    });
    // The update changed the name and state of the second beneficiary and left the first as it
    // was, whose state was never given and is NULL.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_NOME, TREM_ESTADO FROM "
                                    "CONSULT_TODAS_REMESSA")),
              QStringList({QStringLiteral("%1|DE123|23|Müller GmbH|<null>").arg(id),
                           QStringLiteral("%1|US9|249|Ann Lee|Texas").arg(outro)}));

    // Deleting a beneficiary takes its payments along.
    executa(QStringLiteral("EXCLUI_VL_REMESSA"),
            [p2](fb::StoredProc& sp) { sp.param(QStringLiteral("TVRE_ID")).setInt(p2); });
    // The February payment is left, and it belongs to the beneficiary deleted next.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 1);
    executa(QStringLiteral("EXCLUI_REMESSA"),
            [id](fb::StoredProc& sp) { sp.param(QStringLiteral("TREM_ID")).setInt(id); });
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), 0);
    // The beneficiary stored by the direct INSERT is not affected.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_REMESSA")), 1);
}

// Each lookup answers how many entries of a code table match. Unknown, empty and malformed codes
// such as "2a0" have to give 0 and not an error.
TEST_F(RemessaProcedimentos, LookupExistenceChecks) {
    struct Caso {
        const char* procedimento;
        const char* parametro;
        // A variant, so that a case can pass its code as text or, for the countries, as an
        // integer.
        QVariant valor;
        qint64 esperado;
    } casos[] = {
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QStringLiteral("500"), 1},
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QStringLiteral("0500"), 1}, // the import puts a "0" in front
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QStringLiteral("900"), 1},
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QStringLiteral("501"), 0},
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QString(), 0},
        {"CONSULT_TRFB_POR_CD", "TRFB_CD_I", QStringLiteral("0"), 0},
        {"CONSULT_TTIR_POR_CD", "TTIR_CD_TIPO_RENDIMENTO_I", QStringLiteral("240"), 1},
        {"CONSULT_TTIR_POR_CD", "TTIR_CD_TIPO_RENDIMENTO_I", QStringLiteral("999"), 0},
        {"CONSULT_TTIR_POR_CD", "TTIR_CD_TIPO_RENDIMENTO_I", QStringLiteral("2a0"), 0},
        {"CONSULT_TTIR_POR_CD", "TTIR_CD_TIPO_RENDIMENTO_I", QString(), 0},
        {"CONSULT_TPAI_POR_CD", "TPAI_CD_I", 105, 1},
        {"CONSULT_TPAI_POR_CD", "TPAI_CD_I", 999, 0},
    };
    for (const auto& c : casos) {
        auto p = executa(QString::fromLatin1(c.procedimento), [&](fb::StoredProc& sp) {
            // The value goes in with the type it has in the table above, which leaves any
            // conversion to the binding and the procedure.
            sp.param(QString::fromLatin1(c.parametro)).setVariant(c.valor);
        });
        // The procedure and the value are added to the message because all cases share this one
        // expectation.
        EXPECT_EQ(p->output(QStringLiteral("COUNT_O")).asInt(), c.esperado)
            << c.procedimento << " " << c.valor.toString().toStdString();
    }
}

} // namespace
