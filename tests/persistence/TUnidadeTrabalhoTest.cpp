/*
 * Checks a unit of work against a real database: that its options become the engine's transaction
 * settings, and that unconfirmed work is undone. The fixture makes one file and keeps one
 * connection attached to it for the whole test. Each unit borrows that connection, runs its
 * queries in its own transaction and ends with its scope, so units follow one another on the same
 * attachment.
 */
#include "persistence/TUnidadeTrabalho.h"

#include "BancosDeTeste.h"
#include "support/ConexoesDeTeste.h"

#include <gtest/gtest.h>

using namespace zorv;
using namespace zorv::test;

namespace {

class TUnidadeTrabalhoTest : public BancoFixture {
protected:
    // The file has to exist before the connection can attach to it.
    void SetUp() override {
        BancoFixture::SetUp();
        m_arquivo = caminho(QStringLiteral("UNIDADE.FDB"));
        criaBanco(m_arquivo, {});
        m_banco.setDatabaseName(m_arquivo);
        m_banco.connect();
    }
    // Detaches first, so the base fixture cleans up with no connection of this class on the file.
    void TearDown() override {
        m_banco.disconnect();
        BancoFixture::TearDown();
    }

    QString m_arquivo;
    fb::Connection m_banco = ::zorv::test::ConexoesDeTeste::Propria();
};

// What the engine says of a unit's transaction: read only, isolation
// (0 consistency, 1 snapshot, 2 read committed with record versions) and
// lock timeout (-1 waits, 0 fails at once).
TEST_F(TUnidadeTrabalhoTest, EachOptionSetReachesTheEngineAsNamed) {
    const struct {
        const char* nome;
        fb::TransactionOptions opcoes;
        int soLeitura;
        int isolamento;
        int espera;
    } casos[] = {
        {"LeituraConfirmada", TUnidadeTrabalho::LeituraConfirmada(), 0, 2, 0},
        {"SoLeitura", TUnidadeTrabalho::SoLeitura(), 1, 2, 0},
        {"LeituraConfirmadaComEspera", TUnidadeTrabalho::LeituraConfirmadaComEspera(), 0, 2, -1},
        {"Instantaneo", TUnidadeTrabalho::Instantaneo(), 0, 1, -1},
        {"InstantaneoSemEspera", TUnidadeTrabalho::InstantaneoSemEspera(), 0, 1, 0},
        {"InstantaneoSoLeitura", TUnidadeTrabalho::InstantaneoSoLeitura(), 1, 1, 0},
    };
    for (const auto& c : casos) {
        TUnidadeTrabalho trabalho(&m_banco, c.opcoes);
        // Filtering by CURRENT_TRANSACTION makes the query describe the very transaction it runs
        // in. For SoLeitura the row must read 1, 2, 0.
        const auto q = trabalho.Consulta(
            QStringLiteral("SELECT MON$READ_ONLY, MON$ISOLATION_MODE, MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS "
                           "WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
        q->open();
        ASSERT_FALSE(q->eof()) << c.nome;
        EXPECT_EQ(q->field(0).asInt(), c.soLeitura) << c.nome;
        EXPECT_EQ(q->field(1).asInt(), c.isolamento) << c.nome;
        EXPECT_EQ(q->field(2).asInt(), c.espera) << c.nome;
    }
}

// Work stays only when confirmed: a unit that goes with work pending undoes it.
TEST_F(TUnidadeTrabalhoTest, WorkStaysOnlyWhenConfirmed) {
    // The unit is destroyed when the lambda returns, so with confirma false the insert has run but
    // is rolled back at that point.
    const auto insere = [this](int id, bool confirma) {
        TUnidadeTrabalho trabalho(&m_banco);
        const auto q = trabalho.Consulta(QStringLiteral("INSERT INTO ITENS (ID) VALUES (:ID)"));
        q->param(QStringLiteral("ID")).setInt(id);
        q->execute();
        if (confirma)
            trabalho.Confirma();
    };
    insere(1, false);
    insere(2, true);
    // Read by file name rather than through the unit's connection: row 1 was abandoned, so row 2
    // alone remains.
    EXPECT_EQ(linhas(m_arquivo, QStringLiteral("SELECT ID FROM ITENS")),
              QList<QVariantList>{{QStringLiteral("2")}});
}

} // namespace
