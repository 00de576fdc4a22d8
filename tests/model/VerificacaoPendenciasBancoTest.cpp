#include <gtest/gtest.h>

#include <QDir>

#include "model/TContribuinte.h"
#include "model/TFabricaColecoes.h"
#include "model/TVerificacaoPendencias.h"
#include "model/Util.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TFabricaColecoesBanco.h"
#include "support/BancosEmCache.h"
#include "support/BancosIsolados.h"
#include "support/DeclaracoesDeTeste.h"
#include "support/TempHome.h"

namespace zorv::test {
namespace {

// The run finds its keys in a real catalogue and opens their files.
class VerificacaoPendenciasBanco : public ::testing::Test {
protected:
    void SetUp() override {
        bancosEmCache();
        m_home = std::make_unique<TempHome>();
        m_fimAnterior = isolaBancos(m_fins);
        m_fabricaAnterior = TFabricaColecoes::Instala(&m_fabrica);
        QDir().mkpath(DiretorioDados());
        copiaBancosFaltantes(DiretorioDados());
    }
    void TearDown() override {
        m_declaracoes.Limpa();
        restauraBancos(m_fimAnterior);
        TFabricaColecoes::Instala(m_fabricaAnterior);
        m_home.reset();
        EXPECT_TRUE(m_fins.isEmpty()) << "a database failure ended the process";
    }

    std::unique_ptr<TempHome> m_home;
    QList<int> m_fins;
    DeclaracoesDeTeste m_declaracoes;

private:
    TFabricaColecoesBanco m_fabrica;
    TFabricaColecoes* m_fabricaAnterior = nullptr;
    TColecao::FimDoProcesso m_fimAnterior;
};

TEST_F(VerificacaoPendenciasBanco, CabecalhoDaDeclaracaoDoCatalogoEChaveAusenteListada) {
    {
        TColecaoZorv colecao;
        ASSERT_FALSE(TColecao::FalhaCatalogo());
        colecao.Inclui(m_declaracoes.Nova(QStringLiteral("11222333000181")));
    }
    TVerificacaoPendencias v;
    QString arquivo;
    v.SetFnVerifica([&](TZorv& z, TErros&, IVerificacao& s, int&) {
        arquivo = z.Arquivo;
        s.EscreveLinha(QStringLiteral("20Beneficiários"));
        return true;
    });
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
