/*
 * Checks the month-by-month validation of an item grid by filling an item, validating one month
 * and comparing the message numbers that come out. Small builder functions return closures that
 * write the same amounts into thirteen months, and a table row pairs one of them with a code
 * setup, a year, a month and the expected numbers. The fixture's runner turns a row into an item,
 * calls the validation the row selects and drains the message queue in order. Two further tests
 * cover a limit that depends on fixture state and how the queue behaves between calls.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/TZorvItemGridValida.h"
#include "ItemFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace local_ZorvItemGridValidaTest {

// Amounts are held as integers with four decimal places, so 329.12 becomes 3291200. Rounding
// matters because the double product can land just under the whole number, and truncation would
// then lose one unit and break the tests for exact equality.
qint64 reais(double valor) {
    return std::llround(valor * 10000);
}

// Picks which ValidaMes method the runner calls; a row's values may still fill other parts of the
// item.
enum Entrada { Rendimentos, Compensacao, SubJudice, Isentos };

// One table row. The setup functions run on a fresh item, codigo before valores.
struct Caso {
    const char* nome;
    QString ano;
    std::function<void(TCodigoRetencao&)> codigo;
    std::function<void(TZorvItem&)> valores;
    Entrada entrada;
    // Every month holds the same amounts, so changing this alone shows a rule that depends on the
    // month.
    int mes;
    // Compared element by element, so order counts as well as content; empty means the month
    // passes without messages.
    std::vector<quint16> esperado;
};

// Shares code 0561 with dependentes and copa; the deduction flag is what sets the three apart.
void itemizado(TCodigoRetencao& c) {
    c.SetCodigo(QStringLiteral("0561"));
    c.SetDeducaoPrevidenciaOficial(true);
}
void dependentes(TCodigoRetencao& c) {
    c.SetCodigo(QStringLiteral("0561"));
    c.SetDeducaoDependentes(true);
}
void semDeducao(TCodigoRetencao& c) {
    c.SetCodigo(QStringLiteral("3208"));
}
// The code changes which messages appear: withheld tax equal to income gives 154 under semDeducao
// but 166 here.
void contribuicao(TCodigoRetencao& c) {
    c.SetCodigo(QStringLiteral("3746"));
}
void copa(TCodigoRetencao& c) {
    c.SetCodigo(QStringLiteral("0561"));
}

using Valores = std::function<void(TZorvItem&)>;
// The closure runs after this function has returned, so it captures by value; molestia is copied
// as a pointer and must point to text that outlives it, as a literal does. DP comes last, which is
// why the dependant rows spell out the zero and "N" before it.
Valores tributavel(double I, double W, double D, double M = 0, const char* molestia = "N", double DP = 0) {
    return [=](TZorvItem& item) {
        TRendimentosTributaveis& t = item.GetTributaveis();
        for (int mes = 1; mes <= 13; ++mes) {
            t.GetRendimento(mes).SetValor(reais(I));
            t.GetImpostoRetido(mes).SetValor(reais(W));
            t.GetDeducao(mes).SetValor(reais(D));
            t.GetMolestia(mes).SetValor(reais(M));
            t.GetDeducaoDP(mes).SetValor(reais(DP));
        }
        item.GetInMolestia().SetTexto(QString::fromLatin1(molestia));
    };
}
Valores compensado(double I, double W, double CA) {
    return [=](TZorvItem& item) {
        // Runs first to set income and withheld tax with no deductions, then the loop adds the
        // compensation on top.
        tributavel(I, W, 0)(item);
        for (int mes = 1; mes <= 13; ++mes)
            item.GetCompensacao().GetAnoCalendario(mes).SetValor(reais(CA));
    };
}
// Writes to the suspended amounts and leaves the taxable ones alone, so it can be combined with
// tributavel on the same item.
Valores judicial(double SI, double SW, double SDep, double SD = 0, double SDP = 0) {
    return [=](TZorvItem& item) {
        TSubJudice& s = item.GetSubJudice();
        for (int mes = 1; mes <= 13; ++mes) {
            s.GetRendimento(mes).SetValor(reais(SI));
            s.GetImpostoRetido(mes).SetValor(reais(SW));
            s.GetDepositoJudicial(mes).SetValor(reais(SDep));
            s.GetDeducao(mes).SetValor(reais(SD));
            s.GetDeducaoDP(mes).SetValor(reais(SDP));
        }
    };
}
// Fills one exempt series, named by a TRendimentosIsentos constant, and leaves the others as the
// item created them.
Valores isento(int serie, double valor) {
    return [=](TZorvItem& item) {
        for (int mes = 1; mes <= 13; ++mes)
            item.GetIsentos().Valor(serie, mes).SetValor(reais(valor));
    };
}

class ZorvItemGridValida : public ItemFixture {
protected:
    std::vector<quint16> roda(const Caso& caso) {
        // zorv outlives a row, so its settings carry over to the next one. The year goes first
        // because setting it can change the special situation, which is then put back for 2012.
        zorv.SetAnoCalendario(caso.ano);
        // A later year turns the special situation on; the cases choose it themselves.
        if (caso.ano == QStringLiteral("2012"))
            zorv.SetSituacaoEspecial(m_especial);
        TZorvItem item(&zorv, &zorv);
        item.GetBeneficiario().AtribuiNi(kCpfBeneficiario);
        caso.codigo(item.GetCodigoRetencao());
        caso.valores(item);
        TZorvItemGridValida grade;
        switch (caso.entrada) {
        case Rendimentos:
            grade.ValidaMesRendimentos(item, caso.mes);
            break;
        case Compensacao:
            grade.ValidaMesCompensacao(item, caso.mes);
            break;
        case SubJudice:
            grade.ValidaMesSubJudice(item, caso.mes);
            break;
        case Isentos:
            grade.ValidaMesIsentos(item, caso.mes);
            break;
        }
        // Taking messages until none is left keeps their order: "illness zero" expects 145 before
        // 144, so the sequence is not numeric.
        std::vector<quint16> numeros;
        while (grade.TemMensagem())
            numeros.push_back(NumeroMensagem(grade.RetiraMensagem()));
        return numeros;
    }

    // GoogleTest builds a new fixture for each test, so a value set in one test does not reach
    // another.
    quint8 m_especial = 0;
};

} // namespace local_ZorvItemGridValidaTest
using namespace local_ZorvItemGridValidaTest;

// Rows sit on both sides of each limit. In 2012 a dependant is worth 164.56, so 329.12 passes as
// two and 300 gives 151; the same 164.56 fails in 2013, when the amount is 171.97. For deductions,
// 200 withheld plus 800 equals the income of 1000 and gives 146, while 200 plus 900 gives 145.
// Withheld 999.999 counts as equal to 1000 because the comparison works to the cent.
TEST_F(ZorvItemGridValida, MonthRules) {
    const std::vector<Caso> casos = {
        // Dependants: a whole number of the year's legal amount.
        {"two dependants 2012", "2012", dependentes, tributavel(0, 0, 0, 0, "N", 329.12), Rendimentos, 3, {}},
        {"300.00 in 2012", "2012", dependentes, tributavel(0, 0, 0, 0, "N", 300), Rendimentos, 3, {151}},
        {"one dependant 2013", "2013", dependentes, tributavel(0, 0, 0, 0, "N", 171.97), Rendimentos, 7, {}},
        {"wrong amount 2013",
         "2013",
         dependentes,
         tributavel(0, 0, 0, 0, "N", 164.56),
         Rendimentos,
         7,
         {152}},
        {"2011 January to March",
         "2011",
         dependentes,
         tributavel(0, 0, 0, 0, "N", 150.69),
         Rendimentos,
         3,
         {}},
        {"2011 from April", "2011", dependentes, tributavel(0, 0, 0, 0, "N", 150.69), Rendimentos, 4, {150}},
        {"2011 March, April amount",
         "2011",
         dependentes,
         tributavel(0, 0, 0, 0, "N", 157.47),
         Rendimentos,
         3,
         {149}},
        {"judicial dependants", "2012", dependentes, judicial(0, 0, 0, 0, 300), SubJudice, 1, {151}},
        // Deductions plus withheld tax against income.
        {"equal to income", "2012", itemizado, tributavel(1000, 200, 800), Rendimentos, 1, {146}},
        {"above income", "2012", itemizado, tributavel(1000, 200, 900), Rendimentos, 1, {145}},
        {"below income", "2012", itemizado, tributavel(1000, 200, 700), Rendimentos, 1, {}},
        {"with compensation above", "2012", itemizado, compensado(1000, 500, 600), Rendimentos, 1, {147}},
        {"with compensation equal", "2012", itemizado, compensado(1000, 500, 500), Rendimentos, 1, {148}},
        {"illness only, deductions above it",
         "2012",
         itemizado,
         tributavel(0, 0, 600, 500, "S"),
         Rendimentos,
         1,
         {144}},
        {"illness zero", "2012", itemizado, tributavel(0, 0, 600, 0, "S"), Rendimentos, 1, {145, 144}},
        {"illness 2013 from May under 0561",
         "2013",
         itemizado,
         tributavel(0, 0, 0, 500, "S"),
         Rendimentos,
         5,
         {316}},
        {"illness 2013 April", "2013", itemizado, tributavel(0, 0, 0, 500, "S"), Rendimentos, 4, {}},
        // Withheld tax of codes without deductions.
        {"compensation equal to income",
         "2012",
         semDeducao,
         compensado(1000, 0, 1000),
         Rendimentos,
         1,
         {156}},
        {"compensation above income", "2012", semDeducao, compensado(1000, 500, 600), Rendimentos, 1, {155}},
        {"withheld equal", "2012", semDeducao, tributavel(1000, 1000, 0), Rendimentos, 1, {154}},
        {"withheld above", "2012", semDeducao, tributavel(1000, 1000.01, 0), Rendimentos, 1, {153}},
        {"same to the cent", "2012", semDeducao, tributavel(1000, 999.999, 0), Rendimentos, 1, {154}},
        {"compensation grid", "2012", semDeducao, compensado(1000, 0, 1000), Compensacao, 1, {156}},
        // Contribution codes.
        {"contribution above", "2012", contribuicao, tributavel(1000, 1200, 0), Rendimentos, 1, {165}},
        {"contribution equal", "2012", contribuicao, tributavel(1000, 1000, 0), Rendimentos, 1, {166}},
        {"income ceiling", "2012", semDeducao, tributavel(100000.01, 0, 0), Rendimentos, 1, {54}},
        {"income at the ceiling", "2012", semDeducao, tributavel(100000, 0, 0), Rendimentos, 1, {}},
        // Suspended enforceability.
        {"not withheld above", "2012", contribuicao, judicial(1000, 1200, 0), SubJudice, 1, {159}},
        {"not withheld and deposit",
         "2012",
         contribuicao,
         judicial(1000, 1200, 1000),
         SubJudice,
         1,
         {159, 162}},
        {"both below, sum equal", "2012", contribuicao, judicial(1000, 600, 400), SubJudice, 1, {164}},
        {"both below, sum above", "2012", contribuicao, judicial(1000, 600, 500), SubJudice, 1, {163}},
        {"judicial deductions equal", "2012", itemizado, judicial(1000, 0, 400, 600), SubJudice, 1, {158}},
        {"judicial deductions above", "2012", itemizado, judicial(1000, 0, 500, 600), SubJudice, 1, {157}},
        {"suspended total",
         "2012",
         [](TCodigoRetencao& c) {
             semDeducao(c);
             c.SubJudice = true;
         },
         [](TZorvItem& i) {
             // Taxable income of 1000 has 500 withheld and another 500 suspended, which together
             // equal the income and give 148, as in the row "with compensation equal".
             tributavel(1000, 500, 0)(i);
             judicial(0, 500, 0)(i);
         },
         SubJudice,
         1,
         {148}},
        // Exempt income.
        {"world cup at the limit",
         "2012",
         copa,
         isento(TRendimentosIsentos::VoluntarioCopa, 3110),
         Isentos,
         1,
         {}},
        {"world cup above",
         "2012",
         copa,
         isento(TRendimentosIsentos::VoluntarioCopa, 3110.01),
         Isentos,
         1,
         {311}},
        {"over 65 2012 at the limit",
         "2012",
         copa,
         isento(TRendimentosIsentos::Parcela65Anos, 1637.11),
         Isentos,
         1,
         {}},
        {"over 65 2012 above",
         "2012",
         copa,
         isento(TRendimentosIsentos::Parcela65Anos, 1637.12),
         Isentos,
         1,
         {232}},
        {"over 65 2013 above, company declarant, May",
         "2013",
         copa,
         isento(TRendimentosIsentos::Parcela65Anos, 1710.79),
         Isentos,
         5,
         {233, 315}},
        {"over 65 2013 April", "2013", copa, isento(TRendimentosIsentos::Parcela65Anos, 100), Isentos, 4, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A failed expectation does not stop the loop, so one run reports every broken row, each
        // under its traced name.
        EXPECT_EQ(roda(caso), caso.esperado);
    }
}

// With the situation set to 1 the limit moves from 3110 to 3374.75; one cent more gives 311. The
// expected list inside the row stays empty because the runner does not read it.
TEST_F(ZorvItemGridValida, WorldCupLimitRisesInASpecialSituation) {
    m_especial = 1;
    const std::pair<double, std::vector<quint16>> casos[] = {{3374.75, {}}, {3374.76, {311}}};
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(
            roda({"", "2012", copa, isento(TRendimentosIsentos::VoluntarioCopa, valor), Isentos, 2, {}}),
            esperado);
    }
}

TEST_F(ZorvItemGridValida, NumbersComeOutInOrderAndExemptRulesKeepWhatIsPending) {
    TZorvItem item(&zorv, &zorv);
    contribuicao(item.GetCodigoRetencao());
    // Income one cent over 100000 with equal withheld tax breaks two rules in one call, which
    // exposes their order.
    tributavel(100000.01, 100000.01, 0)(item);
    // 5000 exceeds both world cup limits used above, 3110 and 3374.75.
    isento(TRendimentosIsentos::VoluntarioCopa, 5000)(item);
    TZorvItemGridValida grade;
    grade.ValidaMesRendimentos(item, 1);
    grade.ValidaMesIsentos(item, 1);
    EXPECT_EQ(grade.RetiraMensagem(), Msg::ValorRetidoIgualRendimentoTributavel);
    EXPECT_EQ(grade.RetiraMensagem(), Msg::TributavelMaior100000);
    // Arrives last because the exempt validation appended to the two messages already waiting
    // instead of clearing them.
    EXPECT_EQ(grade.RetiraMensagem(), Msg::LimiteIsencaoCinco05Vezes);
    EXPECT_FALSE(grade.TemMensagem());
    // Taking from an empty queue yields SemErro, so a caller can also stop on that value.
    EXPECT_EQ(grade.RetiraMensagem(), Msg::SemErro);
    // A new month starts from an empty queue.
    grade.ValidaMesIsentos(item, 1);
    // The exempt call has just left its own message pending. Getting the withheld tax message
    // first shows that the income validation dropped it; had it appended, the exempt one would
    // come out here.
    grade.ValidaMesRendimentos(item, 2);
    EXPECT_EQ(grade.RetiraMensagem(), Msg::ValorRetidoIgualRendimentoTributavel);
}
