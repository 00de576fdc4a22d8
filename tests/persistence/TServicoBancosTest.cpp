/*
 * Checks that a bank service keeps its own flags, failure recorder and catalogue connection, and
 * that a collection stays tied to the service it was built with. The tests create a small
 * catalogue, reach it through collections or units of work, and compare addresses to tell whether
 * the same service or connection is in use. Closing the catalogue comes before replacing its file,
 * and the next unit attaches again. Inside a contained failure, message and interruption reach the
 * caller as an exception.
 */
#include "persistence/TServicoBancos.h"

#include "BancosDeTeste.h"
#include "persistence/TColecao.h"
#include "persistence/TUnidadeTrabalho.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"

#include <gtest/gtest.h>

#include "support/ConexoesDeTeste.h"

#include <stdexcept>

using namespace zorv;
using namespace zorv::test;

namespace local_TServicoBancosTest {

// A collection that only connects to the catalogue.
class TColecaoDoServico : public TColecao {
public:
    // Takes the service in use at the moment of construction; the other constructor is given one.
    TColecaoDoServico() { AbreBancoCatalogo(); }
    explicit TColecaoDoServico(TServicoBancos& bancos) : TColecao(bancos) { AbreBancoCatalogo(); }
};

// Counts in a unit of its own, which is gone on return, so no unit is left open when a test then
// closes the catalogue.
qint64 itensNoCatalogo(TServicoBancos& bancos) {
    const auto trabalho = bancos.UnidadeCatalogo();
    const auto q = trabalho->Consulta(QStringLiteral("SELECT COUNT(*) FROM ITENS"));
    q->open();
    const qint64 total = q->field(0).asInt();
    q->close();
    trabalho->Confirma();
    return total;
}

class TServicoBancosTest : public BancoFixture {};

} // namespace local_TServicoBancosTest
using namespace local_TServicoBancosTest;

TEST_F(TServicoBancosTest, ACollectionKeepsTheServiceItWasMadeWithAndServicesShareNoState) {
    criaBanco(caminho(TServicoBancos::NomeCatalogo()), {}, 2);
    TServicoBancos& doPrograma = TServicoBancos::EmUso();
    TServicoBancos proprio;
    QList<int> finsProprios;
    proprio.SetAoInterromper([&finsProprios](TFalhaBanco falha) { finsProprios.append(int(falha)); });
    {
        // Puts the test's service in use until the block ends; everything built inside picks it up
        // without being told.
        const TUsoBancos uso(proprio);
        EXPECT_EQ(&TServicoBancos::EmUso(), &proprio);
        TColecaoDoServico colecao;
        EXPECT_EQ(&colecao.Bancos(), &proprio);
        colecao.SetFalhaCatalogo(true);
        EXPECT_TRUE(proprio.FalhaCatalogo());
        EXPECT_FALSE(doPrograma.FalhaCatalogo());
        EXPECT_THROW(colecao.Bancos().Interrompe(TFalhaBanco::Danificado),
                     TServicoBancos::OperacaoInterrompida);
    }
    // The earlier service is back in use, its recorder untouched.
    EXPECT_EQ(&TServicoBancos::EmUso(), &doPrograma);
    // Exactly one entry: the interruption reached this service's recorder once before throwing.
    EXPECT_EQ(finsProprios, QList<int>{int(TFalhaBanco::Danificado)});
    EXPECT_TRUE(m_fins.isEmpty());
    // One given at construction is kept whatever is in use.
    TColecaoDoServico dada(proprio);
    // The program's service is in use again here, so only the constructor argument can explain
    // this result.
    EXPECT_EQ(&dada.Bancos(), &proprio);
}

TEST_F(TServicoBancosTest, TheCatalogueUnitAttachesAgainToTheFileAtItsName) {
    criaBanco(caminho(TServicoBancos::NomeCatalogo()), {}, 2);
    TServicoBancos bancos;
    // Kept for its address, to be compared after the file is replaced.
    const fb::Connection* antes = nullptr;
    {
        const auto trabalho = bancos.UnidadeCatalogo();
        antes = ::zorv::test::ConexoesDeTeste::Banco(*trabalho);
        ASSERT_NE(antes, nullptr);
        EXPECT_TRUE(antes->connected());
    }
    EXPECT_EQ(itensNoCatalogo(bancos), 2);

    // As a restore does: closed, then the file replaced.
    bancos.FechaBancoCatalogo();
    criaBanco(caminho(TServicoBancos::NomeCatalogo()), {}, 5);
    EXPECT_EQ(itensNoCatalogo(bancos), 5);
    // The same connection object serves both files; the count going from 2 to 5 shows that it
    // really attached anew.
    EXPECT_EQ(::zorv::test::ConexoesDeTeste::Banco(*bancos.UnidadeCatalogo()), antes);
    EXPECT_FALSE(bancos.FalhaCatalogo());
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
}

TEST_F(TServicoBancosTest, AContainedFailureRaisesItsMessageAndPutsTheFlagsBack) {
    TServicoBancos bancos;
    {
        // While this lives, the interruption throws FalhaDeBanco carrying the text given to
        // Mostra. Its end restores the flags, so the one set below reads false afterwards.
        const TServicoBancos::FalhaContida contida(bancos);
        bancos.SetFalhaDeclaracao(true);
        bancos.Mostra(QStringLiteral("falhou"));
        try {
            bancos.Interrompe();
            ADD_FAILURE() << "the interruption returned";
        } catch (const TServicoBancos::FalhaDeBanco& f) {
            EXPECT_EQ(f.Mensagem(), QStringLiteral("falhou"));
        }
    }
    EXPECT_FALSE(bancos.FalhaDeclaracao());
    EXPECT_TRUE(mensagens().isEmpty());
}
