/*
 * Runs the pending-items check against a real catalogue from the database fixture, with only the
 * check function replaced. A declaration is stored first, then found by its key and headed with
 * its own name and number; a key that is not there leaves the run incomplete.
 */
#include <gtest/gtest.h>

#include "model/TContribuinte.h"
#include "model/TVerificacaoPendencias.h"
#include "persistence/TColecaoZorv.h"
#include "support/BancoRealFixture.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

// The run finds its keys in a real catalogue and opens their files.
using VerificacaoPendenciasBanco = BancoRealFixture;

TEST_F(VerificacaoPendenciasBanco, CabecalhoDaDeclaracaoDoCatalogoEChaveAusenteListada) {
    {
        // The collection goes out of scope at the end of this block, before the run looks the
        // declaration up.
        TColecaoZorv colecao;
        ASSERT_FALSE(TServicoBancos::EmUso().FalhaCatalogo());
        colecao.Inclui(m_declaracoes.Nova(QStringLiteral("11222333000181")));
    }
    TVerificacaoPendencias v;
    QString arquivo;
    v.SetFnVerifica([&](TZorv& z, TErros&, IVerificacao& s, int&) {
        arquivo = z.Arquivo;
        s.EscreveLinha(QStringLiteral("20Beneficiários"));
        return true;
    });
    // The key is the year and the first 12 digits of the number, without its two check digits:
    // 2012 and 112223330001.
    v.SetDeclaracoes({QStringLiteral("2012112223330001")});
    int contador = 0;
    v.ExecutaVerificacao(contador);
    ASSERT_EQ(v.Linhas().size(), 2u);
    EXPECT_EQ(v.Linhas()[0].Descricao,
              QStringLiteral("0811.222.333/0001-81     EMPRESA DE TESTE LTDA     Ano-calendário: 2012"));
    EXPECT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(v.SemPendencias());

    v.SetDeclaracoes({QStringLiteral("2012112223330001"), QStringLiteral("2012999888770001")});
    v.ExecutaVerificacao(contador);
    EXPECT_EQ(v.NaoEncontradas(), QStringList{QStringLiteral("2012999888770001")});
    EXPECT_EQ(v.GetResultado(), TVerificacaoPendencias::Resultado::Incompleta);
    EXPECT_FALSE(v.SemPendencias());
}

} // namespace
} // namespace zorv::test
