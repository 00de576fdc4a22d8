/*
 * Checks how an imported item that meets one already stored is settled: the two are summed into a
 * third, a scripted panel gives the answer, and the choice ends as a number in the imported item's
 * Acao (1 keeps, 2 replaces, 3 sums). The fixture ties one run state, the scripted panel and the
 * decision together. A test fills the items, puts the answer in `roteiro`, and calls the decision
 * directly or, after Instala, through the run state's DecideAcao. It then reads Acao, the out
 * value and the run state, which the panel and the decision share.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ConflitoRoteirizado.h"
#include "import/TArquivoDados.h"
#include "import/TDecisaoBeneficiario.h"
#include "model/TCodigoRetencao.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"
#include "support/ProgressoGravado.h"

namespace zorv {
namespace {

using A = TAcaoConflito;

// One real in ten-thousandths.
constexpr qint64 kReal = 10000;

class DecisaoBeneficiarioTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so m_estado must stay above m_conflito,
    // and both above m_decisao, which are constructed from them.
    DecisaoBeneficiarioTest() : m_conflito(m_estado), m_decisao(m_estado, m_conflito) {
        for (auto* item : {&m_atual, &m_importado, &m_soma})
            *item = std::make_unique<TZorvItem>(&m_zorv, &m_zorv);
    }

    // Prepares only the stored item, since the question's text is made from that one. The code
    // object carries nothing but its code and passes to the item, so a later call gives the item a
    // new one.
    void beneficiario(const QString& ni, const QString& codigo) {
        m_atual->GetBeneficiario().AtribuiNi(ni);
        auto c = std::make_unique<TCodigoRetencao>();
        c->SetCodigo(codigo);
        m_atual->SetCodigoRetencao(std::move(c));
    }

    TArquivoDados m_estado;
    // Declared before the items because they are built with its address; being destroyed in
    // reverse order, they go before it does.
    TZorv m_zorv;
    test::ConflitoRoteirizado m_conflito;
    TDecisaoBeneficiario m_decisao;
    std::unique_ptr<TZorvItem> m_atual, m_importado, m_soma;
};

// Month by month and the thirteenth, each summed series; the deduction
// total and the suspended illness series are not summed.
TEST_F(DecisaoBeneficiarioTest, TheSumItemAddsEverySummedSeriesMonthByMonth) {
    // `valor` returns a reference, so one accessor both sets the inputs and reads the result.
    // `somada` says whether the sum item should receive the series at all.
    struct Caso {
        const char* serie;
        TMonetario& (*valor)(TZorvItem&, int mes);
        bool somada;
    };
    const Caso casos[] = {
        {"income", [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetRendimento(m); },
         true},
        {"official pension",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetDeducaoPO(m); }, true},
        {"private pension",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetDeducaoPP(m); }, true},
        {"dependants", [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetDeducaoDP(m); },
         true},
        {"alimony", [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetDeducaoPA(m); },
         true},
        {"withheld",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetImpostoRetido(m); }, true},
        {"illness", [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetMolestia(m); },
         true},
        {"deduction total",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetTributaveis().GetDeducao(m); }, false},
        {"suspended income",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetSubJudice().GetRendimento(m); }, true},
        {"suspended alimony",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetSubJudice().GetDeducaoPA(m); }, true},
        {"suspended withheld",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetSubJudice().GetImpostoRetido(m); }, true},
        {"deposit",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetSubJudice().GetDepositoJudicial(m); }, true},
        {"suspended illness",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetSubJudice().GetMolestia(m); }, false},
        {"compensated year",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetCompensacao().GetAnoCalendario(m); }, true},
        {"compensated earlier",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetCompensacao().GetAnosAnteriores(m); }, true},
        {"over 65", [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetParcela65Anos(m); },
         true},
        {"grant",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetBolsaMedicoResidente(m); }, true},
        {"allowances",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetDiariaAjudaCusto(m); }, true},
        {"indemnity",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetIndenizacaoRescisao(m); }, true},
        {"cash allowance",
         [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetAbonoPecuniario(m); }, true},
        {"volunteers", [](TZorvItem& i, int m) -> TMonetario& { return i.GetIsentos().GetVoluntarioCopa(m); },
         true},
    };
    for (const Caso& c : casos) {
        // An ordinary month and the thirteenth, which sits at index 13 of the same series.
        for (const int mes : {3, 13}) {
            SCOPED_TRACE(std::string(c.serie) + " month " + std::to_string(mes));
            // New items for each series and month, so that an amount left by an earlier case
            // cannot pass for a result of this one.
            TZorvItem a(&m_zorv, &m_zorv), b(&m_zorv, &m_zorv), s(&m_zorv, &m_zorv);
            c.valor(a, mes).SetValor(100 * kReal);
            // The extra 25 is a quarter of a cent, there to show that the sum keeps all four
            // decimals: 1000000 + 500025 = 1500025.
            c.valor(b, mes).SetValor(50 * kReal + 25);
            TDecisaoBeneficiario::Soma(a, b, s);
            // A series that is not summed stays at zero in the sum item; it is not copied from
            // either side.
            EXPECT_EQ(c.valor(s, mes).GetValor(), c.somada ? 150 * kReal + 25 : 0);
            // A neighbouring month must stay empty: month 4 is read when 3 was set, and month 3
            // when 13 was set.
            EXPECT_EQ(c.valor(s, mes == 3 ? 4 : 3).GetValor(), 0);
        }
    }
}

TEST_F(DecisaoBeneficiarioTest, TheSumRowShowsTheTotalsOfJanuaryToDecemberAndTheAnnualAmounts) {
    m_atual->GetTributaveis().GetRendimento(3).SetValor(100 * kReal);
    m_importado->GetTributaveis().GetRendimento(3).SetValor(50 * kReal);
    // The thirteenth is summed but stays out of the totals shown.
    m_importado->GetTributaveis().GetRendimento(13).SetValor(7 * kReal);
    // The annual amounts cover the three ways a value can arrive: on both sides (10 + 5 = 15),
    // only in the imported item (2) and only in the stored one (1).
    m_atual->GetIsentos().AnualLucrosDividendos.SetValor(10 * kReal);
    m_importado->GetIsentos().AnualLucrosDividendos.SetValor(5 * kReal);
    m_importado->GetIsentos().AnualTitularSocio.SetValor(2 * kReal);
    m_atual->GetIsentos().AnualOutros.SetValor(1 * kReal);
    TDecisaoBeneficiario::Soma(*m_atual, *m_importado, *m_soma);

    // Finds a column by its name. An unknown name is recorded as a failure and the first column is
    // returned, because the lambda must return a value and cannot stop the test with an ASSERT.
    const auto coluna = [](const char* nome) {
        for (const auto& c : TDecisaoBeneficiario::Colunas())
            if (QLatin1String(c.Nome) == QLatin1String(nome))
                return c;
        ADD_FAILURE() << "no column " << nome;
        return TDecisaoBeneficiario::Colunas().front();
    };
    // 100 + 50 from March give 150; with the 7 of the thirteenth it would be 157.
    EXPECT_EQ(coluna("DeRend").Valor(*m_soma).GetValor(), 150 * kReal);
    EXPECT_EQ(coluna("DeRend").Aba, 0);
    EXPECT_EQ(m_soma->GetTributaveis().GetRendimento(13).GetValor(), 7 * kReal);
    EXPECT_EQ(coluna("DeLucro").Valor(*m_soma).GetValor(), 15 * kReal);
    EXPECT_EQ(coluna("DeTitular").Valor(*m_soma).GetValor(), 2 * kReal);
    EXPECT_EQ(coluna("DeOutros").Valor(*m_soma).GetValor(), 1 * kReal);
    EXPECT_EQ(coluna("DeLucro").Aba, 3);
    // Every column names its own amount of the item.
    for (const auto& a : TDecisaoBeneficiario::Colunas()) {
        for (const auto& b : TDecisaoBeneficiario::Colunas()) {
            // Skipping a column's comparison with itself relies on Colunas() giving the same list
            // on both calls. The check below compares the addresses of the amounts, not their
            // values, so two columns that both hold zero still count as different.
            if (&a != &b) {
                EXPECT_NE(&a.Valor(*m_soma), &b.Valor(*m_soma)) << a.Nome << " " << b.Nome;
            }
        }
    }
}

// The item is given bare digits and no kind: 11 of them must be named and punctuated as a CPF, 14
// as a CNPJ.
TEST_F(DecisaoBeneficiarioTest, TheQuestionNamesTheBeneficiaryByKindAndTheCode) {
    const struct {
        const char* ni;
        const char* esperado;
    } casos[] = {
        {"11144477735", "O beneficiário CPF 111.444.777-35 já consta na base para o código de receita 0561."},
        {"22333444000181",
         "O beneficiário CNPJ 22.333.444/0001-81 já consta na base para o código de receita 0561."},
    };
    for (const auto& c : casos) {
        beneficiario(QString::fromLatin1(c.ni), QStringLiteral("0561"));
        // The expected text has accents and is decoded as UTF-8; the numbers are plain digits, for
        // which Latin-1 is enough.
        EXPECT_EQ(TDecisaoBeneficiario::TextoBeneficiarioJaConsta(*m_atual), QString::fromUtf8(c.esperado));
    }
}

// The answer lands in the imported item's action; for all, also in the out
// byte and the run state; a cancel keeps, now and for the rest of the run.
TEST_F(DecisaoBeneficiarioTest, TheAnswerIsTheImportedItemsActionOnceOrForAll) {
    struct Caso {
        const char* nome;
        // Reads as the action chosen, whether it holds for all, and then whether the panel was
        // cancelled.
        test::ConflitoRoteirizado::Passo passo;
        quint8 acao; // the ACAO left in the imported item
        TAcaoConflito saida, acaoTodos;
    };
    // In "nothing chosen" the imported item keeps the 2 it started with, and the "for all" mark is
    // not remembered. In the cancelled case the chosen sum is dropped: Acao becomes 1 and
    // AcaoTodos becomes Manter, while the out value stays Nenhuma.
    const Caso casos[] = {
        {"keep once", {{A::Manter, false}, false}, 1, A::Nenhuma, A::Nenhuma},
        {"replace once", {{A::Substituir, false}, false}, 2, A::Nenhuma, A::Nenhuma},
        {"sum once", {{A::Somar, false}, false}, 3, A::Nenhuma, A::Nenhuma},
        {"keep for all", {{A::Manter, true}, false}, 1, A::Manter, A::Manter},
        {"sum for all", {{A::Somar, true}, false}, 3, A::Somar, A::Somar},
        {"nothing chosen", {{A::Nenhuma, true}, false}, 2, A::Nenhuma, A::Nenhuma},
        {"cancelled with sum chosen", {{A::Somar, true}, true}, 1, A::Nenhuma, A::Manter},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one run state, so what the last one left must be cleared: "sum for all"
        // ends with Somar in AcaoTodos, where "nothing chosen" expects Nenhuma.
        m_estado.Cancelado = false;
        m_estado.AcaoTodos = TAcaoConflito::Nenhuma;
        m_importado->Acao = 2;
        m_conflito.roteiro = {c.passo};
        TAcaoConflito saida = A::Nenhuma;
        m_decisao.DecideAcaoZorvItem(*m_atual, *m_importado, *m_soma, saida);
        EXPECT_EQ(m_importado->Acao, c.acao);
        EXPECT_EQ(saida, c.saida);
        EXPECT_EQ(m_estado.AcaoTodos, c.acaoTodos);
    }
}

// A run cancelled before the question (the wizard already closing) shows
// no panel, which no one would answer: it keeps, for the rest of the run.
TEST_F(DecisaoBeneficiarioTest, ARunAlreadyCancelledAsksNothingAndKeeps) {
    m_estado.Interrompe();
    m_importado->Acao = 2;
    // The script holds an answer that must not be used: had the panel been asked, sum for all
    // would have left 3 in Acao instead of 1.
    m_conflito.roteiro = {{{A::Somar, true}, false}};
    TAcaoConflito saida = A::Nenhuma;
    m_decisao.DecideAcaoZorvItem(*m_atual, *m_importado, *m_soma, saida);
    EXPECT_TRUE(m_conflito.rotulos.isEmpty());
    EXPECT_EQ(m_importado->Acao, 1);
    EXPECT_EQ(m_estado.AcaoTodos, TAcaoConflito::Manter);
}

TEST_F(DecisaoBeneficiarioTest, InstalledItAnswersTheRunStatesQuestionWithTheSumsShown) {
    m_atual->GetTributaveis().GetRendimento(3).SetValor(100 * kReal);
    m_importado->GetTributaveis().GetRendimento(3).SetValor(50 * kReal);
    beneficiario(QStringLiteral("11144477735"), QStringLiteral("3208"));
    // Hooks the decision into the run state, so that the import can reach it through DecideAcao
    // without knowing the class. The assertion stops the test before an empty callback is called.
    m_decisao.Instala();
    ASSERT_TRUE(m_estado.DecideAcao);
    m_conflito.roteiro = {{{A::Somar, false}, false}};
    TAcaoConflito saida = A::Nenhuma;
    m_estado.DecideAcao(*m_atual, *m_importado, *m_soma, saida);
    EXPECT_EQ(m_importado->Acao, 3);
    // The test never fills m_soma, so the 150 seen by the panel shows that the decision does the
    // sum before it asks. The size is asserted first because first() needs an element.
    ASSERT_EQ(m_conflito.somasRendimento.size(), 1);
    EXPECT_EQ(m_conflito.somasRendimento.first(), 150 * kReal);
    EXPECT_TRUE(m_conflito.rotulos.first().endsWith(QStringLiteral("código de receita 3208.")));
}

// Cancel asked through the window's progress while the panel showed: the
// run stops as cancelled and the imported item is kept out.
TEST_F(DecisaoBeneficiarioTest, ACancelAskedThroughTheProgressWhileThePanelShowsKeeps) {
    test::ProgressoGravado progresso;
    progresso.cancelarApos = 0;
    m_estado.DefineGauge(&progresso);
    m_importado->Acao = 2;
    // The scripted panel itself is not cancelled and answers sum for all, so the cancel can only
    // come from the gauge.
    m_conflito.roteiro = {{{A::Somar, true}, false}};
    TAcaoConflito saida = A::Nenhuma;
    m_decisao.DecideAcaoZorvItem(*m_atual, *m_importado, *m_soma, saida);
    // `progresso` is local while m_estado belongs to the fixture and outlives it, so the pointer
    // is taken back before the test body ends.
    m_estado.DefineGauge(nullptr);
    EXPECT_EQ(m_importado->Acao, 1);
    // The "for all" answer given in the panel does not reach the out value once the run is
    // cancelled.
    EXPECT_EQ(saida, A::Nenhuma);
    EXPECT_TRUE(m_estado.Cancelado);
    EXPECT_EQ(m_estado.MotivoFim, TMotivoFim::Cancelado);
}

} // namespace
} // namespace zorv
