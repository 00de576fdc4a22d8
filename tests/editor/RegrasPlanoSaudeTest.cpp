// The health-plan rules without the page: every way out of the main window
// asks them, so a record is written only when what was typed differs from
// what is stored, and what differs is written.

#include "PlanoSaudeFixture.h"

#include "editor/saude/TRegrasPlanoSaude.h"
#include "model/TMonetario.h"

namespace zorv::test {
namespace {

using R = TRegrasPlanoSaude;

class RegrasPlanoSaude : public PlanoSaudeForm {};

TEST_F(RegrasPlanoSaude, GravamSoODigitadoQueDifereDoGravado) {
    const Ids a = Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", true);
    R regras;
    regras.Inicializa(&m_zorv);
    EXPECT_FALSE(regras.OperadoraPendente());
    ASSERT_TRUE(regras.NavegaOperadora(R::Direcao::Ultimo).Ok());
    ASSERT_TRUE(regras.NavegaTitular(R::Direcao::Ultimo).Ok());
    ASSERT_EQ(regras.IdTitular(), a.titular);
    // Loaded and untouched: nothing pending, nothing refused.
    EXPECT_FALSE(regras.OperadoraPendente());
    EXPECT_FALSE(regras.TitularPendente());
    EXPECT_EQ(regras.LinhaEditada(), -1);
    EXPECT_TRUE(regras.SalvaAlteracoes().Ok());
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();

    // The same text typed again is no change; another is, and is written.
    regras.SetNomeOperadora(QStringLiteral("SAUDE UM SA"));
    regras.SetRegistroAns(QStringLiteral("12345-5"));
    EXPECT_FALSE(regras.OperadoraPendente());
    regras.SetNomeOperadora(QStringLiteral("SAUDE RENOMEADA SA"));
    regras.ValorTitular().SetValor(2500000);
    TModeloDependentesPlano& d = regras.Dependentes();
    ASSERT_EQ(d.rowCount(), 2);
    const int ana = d.Texto(0, TModeloDependentesPlano::ColNome) == QStringLiteral("ANA DA SILVA") ? 0 : 1;
    ASSERT_TRUE(regras.AceitaCelula(ana, TModeloDependentesPlano::ColValor, QStringLiteral("300")).Ok());
    EXPECT_TRUE(regras.OperadoraPendente());
    EXPECT_TRUE(regras.TitularPendente());
    EXPECT_EQ(regras.LinhaEditada(), ana);
    EXPECT_TRUE(regras.SalvaAlteracoes().Ok());
    EXPECT_FALSE(regras.OperadoraPendente());
    EXPECT_FALSE(regras.TitularPendente());
    EXPECT_EQ(regras.LinhaEditada(), -1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_VL_PAGO = 250"), 1);
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE WHERE TPD_NOME = 'ANA DA SILVA' AND TPD_VL_PAGO = 300"),
        1);
    R outras;
    outras.Inicializa(&m_zorv);
    ASSERT_EQ(outras.Operadoras().size(), 1u);
    EXPECT_EQ(outras.Operadoras().at(0).Nome, QStringLiteral("SAUDE RENOMEADA SA"));
}

} // namespace
} // namespace zorv::test
