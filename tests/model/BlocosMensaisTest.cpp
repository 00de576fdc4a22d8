/*
 * Checks four blocks that hold amounts for months 1 to 12 plus a thirteenth slot. The rule tested
 * throughout is that month 13 stays out of the totals but still counts when a series is asked
 * whether it holds anything. A table of callbacks lets one test drive the series of all four
 * blocks through the same steps. The other tests build blocks directly and follow an amount
 * through recalculation, copying and clearing, watching the observers and the modified flag on the
 * way.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "model/TCompensacao.h"
#include "model/TRendimentosIsentos.h"
#include "model/TRendimentosTributaveis.h"
#include "model/TSubJudice.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace {

// Amounts are integers with four decimal places, so one real is 10000 and one centavo is 100:
// reais(2, 50) gives 2 * 10000 + 50 * 100 = 25000. A bare 1 passed to SetValor is therefore a
// ten-thousandth of a real, the smallest step there is.
qint64 reais(qint64 r, qint64 centavos = 0) {
    return r * 10000 + centavos * 100;
}

// One monthly series of some block and its total.
struct Serie {
    const char* nome;
    std::function<TMonetario&(int)> mes;
    std::function<TMonetarioTotal&()> total;
};

struct Blocos {
    TRendimentosTributaveis tributaveis;
    TSubJudice subJudice;
    TCompensacao compensacao;
    TRendimentosIsentos isentos;

    // The callbacks hold references to this object's own members, so the list must not outlive the
    // Blocos it came from, and a copied Blocos needs its own call. A series added to one of the
    // blocks has to be listed here too, or the totals test passes without touching it.
    std::vector<Serie> series() {
        auto& t = tributaveis;
        auto& s = subJudice;
        auto& c = compensacao;
        auto& i = isentos;
        // Month getter and total must belong to the same series. A crossed pair would read 0, or
        // the 13.50 left behind by an earlier entry, where the test expects 3.50.
        return {
            {"rendimento", [&t](int m) -> TMonetario& { return t.GetRendimento(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalRendimento(); }},
            {"molestia", [&t](int m) -> TMonetario& { return t.GetMolestia(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalMolestia(); }},
            {"deducao", [&t](int m) -> TMonetario& { return t.GetDeducao(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalDeducao(); }},
            {"retido", [&t](int m) -> TMonetario& { return t.GetImpostoRetido(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalImpostoRetido(); }},
            {"po", [&t](int m) -> TMonetario& { return t.GetDeducaoPO(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalDeducaoPO(); }},
            {"pp", [&t](int m) -> TMonetario& { return t.GetDeducaoPP(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalDeducaoPP(); }},
            {"dp", [&t](int m) -> TMonetario& { return t.GetDeducaoDP(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalDeducaoDP(); }},
            {"pa", [&t](int m) -> TMonetario& { return t.GetDeducaoPA(m); },
             [&t]() -> TMonetarioTotal& { return t.TotalDeducaoPA(); }},
            {"subjudice retido", [&s](int m) -> TMonetario& { return s.GetImpostoRetido(m); },
             [&s]() -> TMonetarioTotal& { return s.TotalImpostoRetido(); }},
            {"deposito", [&s](int m) -> TMonetario& { return s.GetDepositoJudicial(m); },
             [&s]() -> TMonetarioTotal& { return s.TotalDepositoJudicial(); }},
            {"ano-calendario", [&c](int m) -> TMonetario& { return c.GetAnoCalendario(m); },
             [&c]() -> TMonetarioTotal& { return c.TotalAnoCalendario(); }},
            {"anos anteriores", [&c](int m) -> TMonetario& { return c.GetAnosAnteriores(m); },
             [&c]() -> TMonetarioTotal& { return c.TotalAnosAnteriores(); }},
            {"65 anos", [&i](int m) -> TMonetario& { return i.GetParcela65Anos(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalParcela65Anos(); }},
            {"bolsa", [&i](int m) -> TMonetario& { return i.GetBolsaMedicoResidente(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalBolsaMedicoResidente(); }},
            {"diaria", [&i](int m) -> TMonetario& { return i.GetDiariaAjudaCusto(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalDiariaAjudaCusto(); }},
            {"rescisao", [&i](int m) -> TMonetario& { return i.GetIndenizacaoRescisao(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalIndenizacaoRescisao(); }},
            {"abono", [&i](int m) -> TMonetario& { return i.GetAbonoPecuniario(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalAbonoPecuniario(); }},
            {"copa", [&i](int m) -> TMonetario& { return i.GetVoluntarioCopa(m); },
             [&i]() -> TMonetarioTotal& { return i.TotalVoluntarioCopa(); }},
        };
    }
};

} // namespace

TEST(BlocosMensais, EveryTotalFollowsJanuaryToDecemberAndNeverTheThirteenth) {
    Blocos blocos;
    // The series run one after another on the same Blocos. If two of them shared storage, the
    // second would still find the 10.00 that the first left in June and total 13.50 instead of
    // 3.50.
    for (const Serie& serie : blocos.series()) {
        // January and December are the two ends of the summed range. The thirteenth is made large
        // so that a total including it would read 1003.50 and not 3.50.
        serie.mes(1).SetValor(reais(1));
        serie.mes(12).SetValor(reais(2, 50));
        serie.mes(13).SetValor(reais(1000));
        EXPECT_EQ(serie.total().GetValor(), reais(3, 50)) << serie.nome;
        serie.mes(6).SetValor(reais(10)); // the total follows later changes
        EXPECT_EQ(serie.total().GetValor(), reais(13, 50)) << serie.nome;
        EXPECT_THROW(serie.mes(0), std::out_of_range) << serie.nome;
        EXPECT_THROW(serie.mes(14), std::out_of_range) << serie.nome;
    }
}

// Total and zero checks cover different months, so a total of 0 does not prove that a block holds
// nothing: here 1000.00 sits in month 13. Code that wants to know whether there is anything to
// keep has to ask EstaVazio.
TEST(BlocosMensais, ThirteenthOnlyBlockIsNotEmptyButTotalsZero) {
    TRendimentosTributaveis bloco;
    EXPECT_TRUE(bloco.EstaVazio());
    EXPECT_TRUE(bloco.RendimentoZerado());
    bloco.GetRendimento(13).SetValor(reais(1000));
    EXPECT_EQ(bloco.TotalRendimento().GetValor(), 0);
    EXPECT_FALSE(bloco.RendimentoZerado());
    EXPECT_FALSE(bloco.EstaVazio());
    EXPECT_TRUE(bloco.ImpostoRetidoZerado());
    EXPECT_TRUE(bloco.DeducaoZerada());

    // A negative amount reads as 0 and never makes a block non-empty.
    TRendimentosTributaveis negativo;
    negativo.GetDeducaoPA(5).SetValor(-reais(3));
    negativo.GetImpostoRetido(13).SetValor(-1);
    EXPECT_TRUE(negativo.EstaVazio());
    EXPECT_EQ(negativo.TotalDeducaoPA().GetValor(), 0);

    TSubJudice sub;
    sub.GetDepositoJudicial(13).SetValor(reais(5));
    EXPECT_FALSE(sub.DepositoJudicialZerado());
    EXPECT_EQ(sub.TotalDepositoJudicial().GetValor(), 0);

    TCompensacao compensacao;
    EXPECT_TRUE(compensacao.EstaVazio());
    // One ten-thousandth is enough to make the block non-empty, so the check cannot work on an
    // amount rounded to centavos.
    compensacao.GetAnosAnteriores(13).SetValor(1);
    EXPECT_FALSE(compensacao.EstaVazio());
    EXPECT_FALSE(compensacao.AnosAnterioresZerado());
    EXPECT_TRUE(compensacao.AnoCalendarioZerado());

    TRendimentosIsentos isentos;
    isentos.AnualOutros.SetValor(reais(9)); // annual amounts are not looked at
    EXPECT_TRUE(isentos.EstaVazio());
    isentos.GetAbonoPecuniario(13).SetValor(1);
    EXPECT_FALSE(isentos.EstaVazio());
}

// RecalculaDeducao overwrites a month's deduction with the sum of its four parts, so an amount set
// directly does not survive it. Month 3 becomes 100.00 + 50.00 + 171.97 = 321.97, month 1 becomes
// 5.00 + 10.00 = 15.00, and the total is 336.97 because the 7.00 of month 13 is left out.
TEST(BlocosMensais, DeductionIsRecomputedMonthByMonthFromItsFourParts) {
    TRendimentosTributaveis bloco;
    bloco.GetDeducaoPO(3).SetValor(reais(100));
    bloco.GetDeducaoPP(3).SetValor(reais(50));
    bloco.GetDeducaoDP(3).SetValor(reais(171, 97));
    bloco.GetDeducaoDP(1).SetValor(reais(5));
    bloco.GetDeducaoPA(1).SetValor(reais(10));
    bloco.GetDeducaoPA(13).SetValor(reais(7));
    bloco.GetDeducao(2).SetValor(reais(99)); // a stale deduction without parts goes to 0
    bloco.RecalculaDeducao();
    EXPECT_EQ(bloco.GetDeducao(3).GetValor(), reais(321, 97));
    EXPECT_EQ(bloco.GetDeducao(3).GetTexto(), "321,97");
    EXPECT_EQ(bloco.GetDeducao(1).GetValor(), reais(15));
    EXPECT_EQ(bloco.GetDeducao(2).GetValor(), 0);
    EXPECT_EQ(bloco.GetDeducao(13).GetValor(), reais(7));
    EXPECT_EQ(bloco.TotalDeducao().GetValor(), reais(336, 97));
}

TEST(BlocosMensais, ClearingAndCopyingReachEverySeriesTheBlockOwns) {
    TSubJudice origem;
    // The amount encodes its own place: series 2, month 13 holds 213.00. Months stay below 100, so
    // no two slots share a value and a copy that mixes up series or months is caught. Series are
    // counted from 0, months from 1.
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
        for (int mes = 1; mes <= 13; ++mes)
            origem.Valor(serie, mes).SetValor(reais(serie * 100 + mes));
    }
    for (int mes = 1; mes <= 13; ++mes)
        origem.GetDepositoJudicial(mes).SetValor(reais(1000 + mes));

    TSubJudice destino;
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("grade"));
    // Attached before the copy, to prove that CopiaPara writes into the values destino already
    // has. If it put new objects in their place, the observer would hear nothing.
    destino.GetImpostoRetido(13).AdicionaObservador(&observador);
    origem.CopiaPara(destino);
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
        for (int mes = 1; mes <= 13; ++mes)
            EXPECT_EQ(destino.Valor(serie, mes).GetValor(), reais(serie * 100 + mes)) << serie << "/" << mes;
    }
    EXPECT_EQ(destino.GetDepositoJudicial(13).GetValor(), reais(1013));
    EXPECT_EQ(observador.Contagem(QStringLiteral("alterado")), 1);
    // The observer is declared after destino and so destroyed before it. It has to be taken off
    // first, or destino could be left with a pointer to a dead object.
    destino.GetImpostoRetido(13).RemoveObservador(&observador);

    // The base clear leaves the deposits; the block's own clears them too.
    destino.TRendimentosTributaveis::LimpaValores();
    // This is true although the month 13 deposit still holds 1013.00: EstaVazio does not look at
    // deposits, and DepositoJudicialZerado has to be asked for them.
    EXPECT_TRUE(destino.EstaVazio());
    EXPECT_EQ(destino.GetDepositoJudicial(13).GetValor(), reais(1013));
    destino.LimpaValores();
    EXPECT_TRUE(destino.DepositoJudicialZerado());

    TRendimentosTributaveis::Series series{};
    // CopiaSeries hands out pointers to the values inside origem, so the table is usable only
    // while origem lives. Its months are counted from 0: index 12 is month 13, and index 5 of the
    // income series is month 6, which holds 6.00 because that series is number 0.
    origem.CopiaSeries(series);
    EXPECT_EQ(series[TRendimentosTributaveis::ImpostoRetido][12], &origem.GetImpostoRetido(13));
    EXPECT_EQ(series[TRendimentosTributaveis::DeducaoPA][0], &origem.GetDeducaoPA(1));
    EXPECT_EQ(series[TRendimentosTributaveis::Rendimento][5]->GetValor(), reais(6));

    TCompensacao compensacao;
    compensacao.GetAnoCalendario(13).SetValor(reais(1));
    compensacao.GetAnosAnteriores(2).SetValor(reais(2));
    TCompensacao copiaCompensacao;
    compensacao.CopiaPara(copiaCompensacao);
    EXPECT_EQ(copiaCompensacao.GetAnoCalendario(13).GetValor(), reais(1));
    EXPECT_EQ(copiaCompensacao.TotalAnosAnteriores().GetValor(), reais(2));
    copiaCompensacao.LimpaValores();
    EXPECT_TRUE(copiaCompensacao.EstaVazio());
}

TEST(BlocosMensais, ExemptBlockCopiesAndClearsAnnualAmountsAndDescription) {
    TRendimentosIsentos origem;
    origem.GetVoluntarioCopa(7).SetValor(reais(4));
    origem.AnualLucrosDividendos.SetValor(reais(1));
    origem.AnualTitularSocio.SetValor(reais(2));
    origem.AnualOutros.SetValor(reais(3));
    origem.EspecificarOutros.SetTexto(QStringLiteral("Indenização por danos"));

    TRendimentosIsentos destino;
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.TotalVoluntarioCopa().GetValor(), reais(4));
    EXPECT_EQ(destino.AnualLucrosDividendos.GetValor(), reais(1));
    EXPECT_EQ(destino.AnualTitularSocio.GetValor(), reais(2));
    EXPECT_EQ(destino.AnualOutros.GetValor(), reais(3));
    EXPECT_EQ(destino.EspecificarOutros.GetTexto(), "Indenização por danos");

    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("descricao"));
    destino.EspecificarOutros.AdicionaObservador(&observador);
    destino.LimpaValores();
    EXPECT_EQ(destino.EspecificarOutros.GetTexto(), "");
    EXPECT_EQ(observador.Contagem(QStringLiteral("alterado")), 1);
    EXPECT_EQ(observador.ultimoTexto, "");
    // An annual amount left behind would not be noticed here, because EstaVazio ignores those;
    // that is why the three are checked one by one afterwards.
    EXPECT_TRUE(destino.EstaVazio());
    EXPECT_EQ(destino.AnualLucrosDividendos.GetValor(), 0);
    EXPECT_EQ(destino.AnualTitularSocio.GetValor(), 0);
    EXPECT_EQ(destino.AnualOutros.GetValor(), 0);
    destino.EspecificarOutros.RemoveObservador(&observador);
}

TEST(BlocosMensais, AnyChangeAfterClearingTheFlagMarksTheBlockModified) {
    // A change of one value alone must mark its block, or it would never be stored.
    struct Caso {
        const char* nome;
        std::function<bool(Blocos&)> modificado;
        std::function<void(Blocos&)> altera;
    } casos[] = {
        {"13th official pension", [](Blocos& b) { return b.tributaveis.GetModificado(); },
         [](Blocos& b) { b.tributaveis.GetDeducaoPO(13).SetValor(1); }},
        {"13th alimony", [](Blocos& b) { return b.tributaveis.GetModificado(); },
         [](Blocos& b) { b.tributaveis.GetDeducaoPA(13).SetValor(1); }},
        {"march income", [](Blocos& b) { return b.tributaveis.GetModificado(); },
         [](Blocos& b) { b.tributaveis.GetRendimento(3).SetValor(1); }},
        {"judicial 13th dependants", [](Blocos& b) { return b.subJudice.GetModificado(); },
         [](Blocos& b) { b.subJudice.GetDeducaoDP(13).SetValor(1); }},
        {"judicial 13th deposit", [](Blocos& b) { return b.subJudice.GetModificado(); },
         [](Blocos& b) { b.subJudice.GetDepositoJudicial(13).SetValor(1); }},
        {"judicial may deposit", [](Blocos& b) { return b.subJudice.GetModificado(); },
         [](Blocos& b) { b.subJudice.GetDepositoJudicial(5).SetValor(1); }},
        {"compensation 13th", [](Blocos& b) { return b.compensacao.GetModificado(); },
         [](Blocos& b) { b.compensacao.GetAnosAnteriores(13).SetValor(1); }},
        {"exempt 13th indemnity", [](Blocos& b) { return b.isentos.GetModificado(); },
         [](Blocos& b) { b.isentos.GetIndenizacaoRescisao(13).SetValor(1); }},
        {"exempt 13th world cup", [](Blocos& b) { return b.isentos.GetModificado(); },
         [](Blocos& b) { b.isentos.GetVoluntarioCopa(13).SetValor(1); }},
        {"exempt description", [](Blocos& b) { return b.isentos.GetModificado(); },
         [](Blocos& b) { b.isentos.EspecificarOutros.SetTexto(QStringLiteral("Outros")); }},
        {"exempt annual profits", [](Blocos& b) { return b.isentos.GetModificado(); },
         [](Blocos& b) { b.isentos.AnualLucrosDividendos.SetValor(1); }},
    };
    for (const Caso& caso : casos) {
        Blocos blocos;
        // All four flags are lowered first, so a true afterwards can come only from the change.
        // Reading the flag before the change matters as well: it shows that a false already given
        // does not stick.
        blocos.tributaveis.SetModificado(false);
        blocos.subJudice.SetModificado(false);
        blocos.compensacao.SetModificado(false);
        blocos.isentos.SetModificado(false);
        EXPECT_FALSE(caso.modificado(blocos)) << caso.nome;
        caso.altera(blocos);
        EXPECT_TRUE(caso.modificado(blocos)) << caso.nome;
    }

    // Setting the same value again is no change; clearing the flag forgets the answer.
    TRendimentosTributaveis bloco;
    bloco.GetRendimento(1).SetValor(reais(1));
    bloco.SetModificado(false);
    bloco.GetRendimento(1).SetValor(reais(1));
    EXPECT_FALSE(bloco.GetModificado());
    bloco.GetRendimento(1).SetValor(reais(2));
    EXPECT_TRUE(bloco.GetModificado());
    // Lowering the flag on the block has to reach down to the month and to the total. If either
    // kept its own flag raised, the block could report a change that was already dealt with.
    bloco.SetModificado(false);
    EXPECT_FALSE(bloco.GetModificado());
    EXPECT_FALSE(bloco.GetRendimento(1).GetModificado());
    EXPECT_FALSE(bloco.TotalRendimento().GetModificado());

    // A new exempt block starts unmodified.
    TRendimentosIsentos novo;
    EXPECT_FALSE(novo.GetModificado());
}
