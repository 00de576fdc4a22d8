// Every SQL text of the program prepares on the catalogue and the template
// as the builder makes them.

#include "InventarioSql.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <memory>

#include "AnexosBancoTeste.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/FbError.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "persistence/TInsercaoDireta.h"

using namespace zorv;
using zorv::test::AnexosBancoTeste;
using zorv::test::BancoAlvo;
using zorv::test::inventarioSql;

namespace {

class InventarioSql : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        s_catalogo = std::make_unique<Banco>(AnexosBancoTeste::catalogo(), "Zorv.FDB");
        s_modelo = std::make_unique<Banco>(AnexosBancoTeste::modelo(), "ZORV20131234567800011232012.FDB");
    }
    static void TearDownTestSuite() {
        s_modelo.reset();
        s_catalogo.reset();
        s_dir.reset();
    }

    // A connection to a private copy of a built file, with one transaction.
    struct Banco {
        Banco(const QString& origem, const QString& nome) {
            const QString copia = AnexosBancoTeste::copia(origem, s_dir->path(), nome);
            if (copia.isEmpty())
                return;
            conexao.setDatabaseName(copia);
            conexao.connect();
            transacao = std::make_unique<fb::Transaction>(&conexao, fb::TransactionOptions::readCommitted());
        }
        ~Banco() {
            transacao.reset();
            if (conexao.connected())
                conexao.disconnect();
        }
        fb::Connection conexao = ::zorv::test::ConexoesDeTeste::Propria();
        std::unique_ptr<fb::Transaction> transacao;
    };

    static fb::Transaction* transacao(BancoAlvo banco) {
        return (banco == BancoAlvo::Catalogo ? s_catalogo : s_modelo)->transacao.get();
    }

    // Empty when the text prepares, else the database's message.
    static QString preparo(BancoAlvo banco, const QString& sql) {
        fb::Query q(transacao(banco));
        q.setSql(sql);
        try {
            q.prepare();
        } catch (const fb::FbError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<Banco> s_catalogo;
    static inline std::unique_ptr<Banco> s_modelo;
};

TEST_F(InventarioSql, EveryTextPreparesOnItsDatabase) {
    ASSERT_NE(transacao(BancoAlvo::Catalogo), nullptr);
    ASSERT_NE(transacao(BancoAlvo::Modelo), nullptr);
    int falhas = 0;
    for (const auto& t : inventarioSql()) {
        const QString erro = preparo(t.banco, t.sql);
        if (!erro.isEmpty()) {
            ++falhas;
            ADD_FAILURE() << t.uso.toStdString()
                          << (t.banco == BancoAlvo::Catalogo ? " (catalogue)" : " (template)") << "\n"
                          << t.sql.toStdString() << "\n"
                          << erro.toStdString();
        }
    }
    EXPECT_EQ(falhas, 0) << "of " << inventarioSql().size() << " texts";
}

// The access layer sets a named parameter at its first occurrence only, so
// every text names each of its parameters once; and each use is listed once.
TEST_F(InventarioSql, EachTextNamesEachParameterOnceAndEachUseIsListedOnce) {
    QSet<QString> usos;
    for (const auto& t : inventarioSql()) {
        EXPECT_FALSE(t.uso.trimmed().isEmpty()) << t.sql.toStdString();
        const QString chave = t.uso + (t.banco == BancoAlvo::Catalogo ? "@C" : "@M");
        EXPECT_FALSE(usos.contains(chave)) << "listed twice: " << t.uso.toStdString();
        usos.insert(chave);

        fb::Query q(transacao(t.banco));
        q.setSql(t.sql);
        QSet<QString> nomes;
        for (const QString& n : q.paramNames()) {
            EXPECT_FALSE(n.isEmpty()) << t.uso.toStdString() << ": a positional '?' parameter";
            EXPECT_FALSE(nomes.contains(n.toUpper()))
                << t.uso.toStdString() << ": :" << n.toStdString() << " twice";
            nomes.insert(n.toUpper());
        }
    }
}

// The batch store's statements are the one place values go by position (each
// written straight into the message): they prepare on the template too, and
// name no parameter the access layer would try to set by name.
TEST_F(InventarioSql, TheBatchStoresPositionalStatementsPrepare) {
    ASSERT_NE(transacao(BancoAlvo::Modelo), nullptr);
    const InstrucoesSql instrucoes = TInsercaoDireta::Instrucoes();
    EXPECT_FALSE(instrucoes.empty());
    for (const InstrucaoSql& i : instrucoes) {
        SCOPED_TRACE(i.uso.toStdString());
        EXPECT_EQ(i.banco, InstrucaoSql::Banco::Declaracao);
        EXPECT_EQ(preparo(BancoAlvo::Modelo, i.sql), QString()) << i.sql.toStdString();
        fb::Query q(transacao(BancoAlvo::Modelo));
        q.setSql(i.sql);
        for (const QString& n : q.paramNames())
            EXPECT_TRUE(n.isEmpty()) << ":" << n.toStdString();
    }
}

// Every procedure the program runs exists with the inputs it sets and the
// outputs it reads by name; the access layer and the import reset them by
// name, so a renamed parameter fails here first.
TEST_F(InventarioSql, EveryProcedureHasTheParametersItsCallersName) {
    ASSERT_NE(transacao(BancoAlvo::Catalogo), nullptr);
    ASSERT_NE(transacao(BancoAlvo::Modelo), nullptr);
    QSet<QString> usos;
    for (const auto& p : zorv::test::inventarioProcedimentos()) {
        const std::string onde = p.uso.toStdString() + " " + p.nome.toStdString() +
                                 (p.banco == BancoAlvo::Catalogo ? " (catalogue)" : " (template)");
        const QString chave = p.uso + "|" + p.nome + (p.banco == BancoAlvo::Catalogo ? "@C" : "@M");
        EXPECT_FALSE(usos.contains(chave)) << "listed twice: " << onde;
        usos.insert(chave);

        fb::Query q(transacao(p.banco));
        // The package name tested for NULL on both tables lets the engine use their keys.
        q.setSql("SELECT TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE FROM RDB$PROCEDURES R "
                 "LEFT JOIN RDB$PROCEDURE_PARAMETERS P ON P.RDB$PACKAGE_NAME IS NULL "
                 "AND P.RDB$PROCEDURE_NAME = R.RDB$PROCEDURE_NAME "
                 "WHERE R.RDB$PACKAGE_NAME IS NULL AND R.RDB$PROCEDURE_NAME = :NOME");
        q.param("NOME").setString(p.nome);
        q.open();
        if (q.isEmpty()) {
            ADD_FAILURE() << onde << ": no such procedure";
            continue;
        }
        QSet<QString> entradas, saidas;
        for (bool ok = q.first(); ok; ok = q.next()) {
            if (q.field(0).isNull())
                continue;
            (q.field(1).asInt() == 0 ? entradas : saidas).insert(q.field(0).asString().toUpper());
        }
        for (const QString& e : p.entradas)
            EXPECT_TRUE(entradas.contains(e.toUpper())) << onde << ": no input " << e.toStdString();
        for (const QString& s : p.saidas)
            EXPECT_TRUE(saidas.contains(s.toUpper())) << onde << ": no output " << s.toStdString();
    }
}

// The check itself: a misspelt column, a missing object and a text joined
// without its blank are refused by the same preparation.
TEST_F(InventarioSql, AWrongTextIsReportedWithTheDatabaseMessage) {
    const struct {
        BancoAlvo banco;
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {BancoAlvo::Modelo, "SELECT TOT_BENEFX FROM RESUMOS", "TOT_BENEFX"},
        {BancoAlvo::Modelo, "SELECT * FROM BUSCA_ZORV_ITENS_NADA(:FONTE_DK)", "BUSCA_ZORV_ITENS_NADA"},
        {BancoAlvo::Modelo, "SELECT TOT_BENEF As Total FROM RESUMOSWHERE (E_FONTE_DK = :ID_FONTE)",
         "RESUMOSWHERE"},
        {BancoAlvo::Catalogo, "SELECT * FROM ZORV_ITENS", "ZORV_ITENS"},
        // Texts as first written, held in their corrected form in the inventory.
        {BancoAlvo::Modelo,
         "select op.tpo_nr_pf_pj, be.NM_NM_EMPR, ti.tpt_vl_pago, ti.tpt_id from tb_ps_operadora op inner "
         "join "
         "beneficiarios be inner join tb_ps_titular ti on TPO_NR_PF_PJ = NR_PF_PJ on ti.tpt_tpo_id = "
         "op.tpo_id "
         "where ti.tpt_nr_pf_pj = :CPF_TITULAR",
         "TPO_NR_PF_PJ"},
    };
    for (const auto& c : casos) {
        const QString erro = preparo(c.banco, QString::fromLatin1(c.sql));
        EXPECT_FALSE(erro.isEmpty()) << c.sql;
        EXPECT_TRUE(erro.contains(QString::fromLatin1(c.mensagem), Qt::CaseInsensitive))
            << erro.toStdString();
    }
}

} // namespace
