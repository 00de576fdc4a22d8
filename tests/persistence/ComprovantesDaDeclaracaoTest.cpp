/*
 * Loads the income statements of a person and of a company from rows written straight into a
 * declaration's database, changes them, stores them and loads them again. The fixture adds a
 * declaration through TColecaoZorv, then inserts beneficiaries and items by SQL, so the item
 * collection's own writing plays no part. The tests reach the statement collection through the
 * declaration, which needs the fixture's factory to be the one in use. Both tests end with a
 * second load, which shows what really reached the file.
 */
#include "persistence/TColecaoComprovante.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TServicosModelo.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TColecaoZorvItem.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Turns whole reais into the scaled integer that GetValor returns, so the expected amounts follow
// TMonetario::Escala whatever its value.
constexpr qint64 reais(qint64 valor) {
    return valor * TMonetario::Escala;
}

// The database factory with the items and statements collections made.
class FabricaComComprovantes : public TFabricaColecoesBanco {
public:
    TPosseColecao<TColecaoZorvItem> CriaItens(TZorv& zorv, TZorvAnexo& anexo) override {
        return PosseColecao(new TColecaoZorvItem(zorv, anexo));
    }
    TPosseColecao<TColecaoComprovante> CriaComprovantes(TZorv& zorv) override {
        return PosseColecao(new TColecaoComprovante(zorv));
    }
};

/// A stored declaration with items of a person under two codes, of another
/// person and of a company.
class ComprovantesDaDeclaracao : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // An ASSERT that fails in the base SetUp leaves that function alone, so without this check
        // the set-up would go on with no database copies.
        if (HasFatalFailure())
            return;
        // The base SetUp has already put its plain factory in use; this one goes on top, before
        // the declaration is asked for its collections.
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
        m_z = &declaracao(kCnpj);
        {
            // The block ends the collection's life before executa opens an attachment of its own
            // to the same file.
            TColecaoZorv zorvs;
            zorvs.Inclui(*m_z);
        }
        ASSERT_FALSE(m_z->GetZorvDk().isEmpty());
        // The rows as the item collection stores them.
        executa(arquivo(), QStringLiteral(R"(
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111444777', 'FULANO DE TAL');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '222333444', 'BELTRANO');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '112223330001', 'EMPRESA LTDA');
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN)
    VALUES (1, 1, '0561', '1', '111444777', 30000);
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_FEV)
    VALUES (2, 1, '0588', '1', '111444777', 45000);
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN)
    VALUES (3, 1, '0561', '1', '222333444', 1000);
INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_MAR, VL_RENDIME_NOV)
    VALUES (4, 1, '1708', '2', '112223330001', 500, 800);
)"));
        // The bases match E_NR_PF_PJ in the rows above: nine digits for a person, twelve for a
        // company.
        pessoa = std::make_unique<TBeneficiarioZorv>(m_z);
        pessoa->AtribuiBase(QStringLiteral("111444777"));
        empresa = std::make_unique<TBeneficiarioZorv>(m_z);
        empresa->AtribuiBase(QStringLiteral("112223330001"));
    }
    // Undoes the set-up backwards: the beneficiaries hold a pointer to the declaration, and the
    // base TearDown clears the declarations. m_z is still null when SetUp stopped early.
    void TearDown() override {
        empresa.reset();
        pessoa.reset();
        if (m_z)
            m_z->LiberaColecoes();
        m_usoServicos.reset();
        CatalogoFixture::TearDown();
    }

    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }

    TZorv* m_z = nullptr;
    std::unique_ptr<TBeneficiarioZorv> pessoa;
    std::unique_ptr<TBeneficiarioZorv> empresa;

private:
    // Declared before m_usoServicos, which is handed its address, so that the factory is destroyed
    // after it.
    FabricaComComprovantes m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
};

TEST_F(ComprovantesDaDeclaracao, PessoaRecebeSeusItensEGuardaSoOQueMudou) {
    TColecaoComprovante& comprovantes = *m_z->GetComprovantes();
    TComprovantePF c(pessoa.get());
    ASSERT_TRUE(comprovantes.Carrega(c));
    EXPECT_EQ(c.GetQuantidadeItens(), 2);
    EXPECT_EQ(c.GetResumoPrincipal(), QStringLiteral("Rendimento do Trabalho sem Vínculo Empregatício"));
    // 30,000 under 0561 plus 45,000 under 0588; the 1,000 of the other person, also under 0561,
    // must stay out.
    EXPECT_EQ(c.Quadro3().GetTotRend().GetValor(), reais(75000));
    EXPECT_FALSE(c.GetModificado());
    QStringList texto;
    c.InformaRendimentosPorCodigo(texto);
    EXPECT_EQ(
        texto,
        (QStringList{QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 "
                                    "e/ou linha 02, quadro 05:"),
                     QStringLiteral(" - Rendimento do Trabalho Assalariado: R$ 30.000,00"),
                     QStringLiteral(" - Rendimento do Trabalho sem Vínculo Empregatício: R$ 45.000,00")}));

    EXPECT_EQ(comprovantes.Grava(c), 2);
    // Storing an unchanged statement leaves no row behind; the row appears below, once Natureza
    // has a text.
    EXPECT_TRUE(linhas(arquivo(), QStringLiteral("SELECT NR_PF FROM COMPROVS_PF")).isEmpty());

    c.Natureza.SetTexto(QStringLiteral("Honorarios"));
    EXPECT_EQ(comprovantes.Grava(c), 1);
    EXPECT_EQ(
        valor(arquivo(), QStringLiteral("SELECT Q2NT FROM COMPROVS_PF WHERE NR_PF = '111444777'")).toString(),
        QStringLiteral("Honorarios"));

    // Loading again replaces what the statement held.
    ASSERT_TRUE(comprovantes.Carrega(c));
    // Items added to the old ones would give 4 here and 150,000 in the total below.
    EXPECT_EQ(c.GetQuantidadeItens(), 2);
    EXPECT_EQ(c.Quadro3().GetTotRend().GetValor(), reais(75000));
    EXPECT_EQ(c.Natureza.GetTexto(), QStringLiteral("Honorarios"));
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ComprovantesDaDeclaracao, EmpresaTemUmaLinhaPorMesEGuardaANatureza) {
    TColecaoComprovante& comprovantes = *m_z->GetComprovantes();
    TComprovantePJ c(empresa.get());
    ASSERT_TRUE(comprovantes.Carrega(c));
    // The company has one item row, with 500 in March and 800 in November; each filled month
    // becomes a line, in month order.
    ASSERT_EQ(c.GetQuantidadeLinhas(), 2);
    EXPECT_TRUE(c.TemRendimentos());
    EXPECT_EQ(c.LocalizaLinha(QStringLiteral("1708"), 3), 0);
    EXPECT_EQ(c.LocalizaLinha(QStringLiteral("1708"), 11), 1);
    EXPECT_FALSE(c.GetModificado());

    c.GetLinha(1).SetNatureza(QStringLiteral("Consultoria"));
    EXPECT_EQ(comprovantes.Grava(c), 2);

    // A fresh object, so what it shows comes from the database and not from the statement changed
    // above.
    TComprovantePJ lido(empresa.get());
    ASSERT_TRUE(comprovantes.Carrega(lido));
    EXPECT_TRUE(lido.GetLinha(0).NaturezaPadrao());
    EXPECT_EQ(lido.GetLinha(1).GetNatureza(), QStringLiteral("Consultoria"));
    EXPECT_EQ(lido.GetLinha(1).Rendimento.GetValor(), reais(800));
}

} // namespace
