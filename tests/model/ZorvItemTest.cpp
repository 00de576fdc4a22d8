/*
 * Exercises TZorvItem, the entry of one beneficiary under one revenue code: defaults, totals,
 * copying, clearing, validation and the effect of an item on a TResumo. The fixture supplies the
 * declaration zorv, the code table consultas.codigos that Codigo() fills, and Item(), which builds
 * an item on a given annex or, for a null one, on the declaration's own. The answers depend on the
 * state of annex, declaration and table, so tests prepare codes, keys, year and nature before they
 * validate. Many rule tests loop over a table of cases and share one zorv between rounds, so each
 * round writes again the settings its cases vary.
 */
#include <functional>

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TResumo.h"
#include "ItemFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace local_ZorvItemTest {

// The empty subclass gives these tests a suite name of their own and keeps the helpers of
// ItemFixture. GoogleTest builds a new fixture object for each test, so members changed by one
// test do not reach the next.
class ZorvItem : public ItemFixture {};

// Turns reais into the four-decimal integer units of SetValor and GetValor, after rounding to
// whole cents. Adding 0.5 before the cast absorbs binary noise: 189.59 gives 18959 cents and then
// 1895900. The cast cuts toward zero, so the rounding holds for amounts of zero or more.
qint64 reaisItem(double valor) {
    return qint64(valor * 100 + 0.5) * 100;
}

} // namespace local_ZorvItemTest
using namespace local_ZorvItemTest;

// Passing the declaration as the annex too makes an item of the declaration's own annex, hence the
// indicator "0" and no fund rule. The error list is set on the declaration before the item is
// built, and the item and its nested blocks must hand back that same pointer, or their errors
// would be recorded elsewhere.
TEST_F(ZorvItem, NewItemHasTheDesignDefaultsAndTakesTheDeclarationsList) {
    TErros erros;
    zorv.SetErros(&erros);
    TZorvItem item(&zorv, &zorv);
    EXPECT_EQ(item.IndicadorAnexo, "0");
    EXPECT_EQ(item.Acao, 2);
    EXPECT_EQ(item.IndicadorProcesso, 0);
    EXPECT_EQ(item.IndicadorDeducaoEspecializada, 1);
    EXPECT_TRUE(item.GetChave().isEmpty());
    EXPECT_FALSE(item.GetBeneficiario().RegraFundo);
    EXPECT_EQ(item.GetErros(), &erros);
    EXPECT_EQ(item.GetBeneficiario().GetErros(), &erros);
    EXPECT_EQ(item.GetTributaveis().GetErros(), &erros);
    EXPECT_EQ(item.GetCompensacao().GetErros(), &erros);
}

// The beneficiary's fund rule is derived from the annex of the item. A fund annex turns it on and
// passes down the fund's number, which the beneficiary then refuses as its own; a process annex
// with a court turns it off.
TEST_F(ZorvItem, FundRuleFollowsTheAnnexKind) {
    const QString cnpjFundo = ComDigitos(QStringLiteral("998877660001"));
    TAnexoFC fundo(&zorv);
    fundo.GetContribuinte().AtribuiNiRegistrandoErro(cnpjFundo);
    {
        // The annex already has its number at this point, as CnpjFundo is expected to hold it
        // right after construction.
        TZorvItem item(&zorv, &fundo);
        EXPECT_EQ(item.IndicadorAnexo, "1");
        EXPECT_TRUE(item.GetBeneficiario().RegraFundo);
        EXPECT_EQ(item.GetBeneficiario().CnpjFundo, cnpjFundo);
        EXPECT_EQ(item.GetBeneficiario().IsentoRegraFundo, 0);
        // The fund itself cannot be entered as its beneficiary.
        EXPECT_EQ(item.GetBeneficiario().Valida(cnpjFundo), Msg::FundoBeneficiarioDeleMesmoNaFicha);
    }
    // TipoAnexo has to name a court for the fund rule to stay off. Each expectation builds a new
    // item, so it sees the annex as it stands at that moment, before and after Limpa.
    TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
    processo.TipoAnexo = TAnexoFC::ProcessoTrabalho;
    EXPECT_FALSE(TZorvItem(&zorv, &processo).GetBeneficiario().RegraFundo);
    // A cleared annex has no court, which reads as a fund again.
    processo.Limpa();
    EXPECT_TRUE(TZorvItem(&zorv, &processo).GetBeneficiario().RegraFundo);
}

// A month's total is the withheld tax plus both compensation series, current year and earlier
// years. March gives 100 + 20 + 5.5 = 125.5 and the 13th gives 1000 + 7 = 1007. Were the 13th part
// of the year, the yearly total would be 1132.5 instead of 125.5.
TEST_F(ZorvItem, TaxTotalsAddWithheldAndCompensatedTax) {
    TZorvItem item(&zorv, &zorv);
    item.GetTributaveis().GetImpostoRetido(3).SetValor(reaisItem(100));
    item.GetCompensacao().GetAnoCalendario(3).SetValor(reaisItem(20));
    item.GetCompensacao().GetAnosAnteriores(3).SetValor(reaisItem(5.5));
    item.GetTributaveis().GetImpostoRetido(13).SetValor(reaisItem(1000));
    item.GetCompensacao().GetAnoCalendario(13).SetValor(reaisItem(7));
    EXPECT_EQ(item.GetTotalMes(3).GetValor(), reaisItem(125.5));
    EXPECT_EQ(item.GetTotalMes(13).GetValor(), reaisItem(1007));
    EXPECT_EQ(item.GetTotalMes(4).GetValor(), 0);
    // The year covers January to December only.
    EXPECT_EQ(item.GetTotalAnual().GetValor(), reaisItem(125.5));
    // Months run from 1 to 13, with 13 for the 13th salary. The numbers just outside must throw
    // instead of reaching a neighbouring month.
    EXPECT_THROW(item.GetTotalMes(0), std::out_of_range);
    EXPECT_THROW(item.GetTotalMes(14), std::out_of_range);
}

// The target sits on a fund annex and the source on the declaration's own, so a copy that took the
// annex along would show. Key, code, beneficiary, amounts and texts must arrive, while the annex
// pointer and both indicators stay those of the target.
TEST_F(ZorvItem, CopyCarriesValuesButNotTheAnnexAndTheTargetsTotalsFollow) {
    TAnexoFC fundo(&zorv);
    // Item() supplies the key 42 and the beneficiary's number and name, which are checked after
    // the copy although no line here sets them.
    auto origem = Item(QStringLiteral("3208"));
    origem->GetTributaveis().GetImpostoRetido(2).SetValor(reaisItem(30));
    origem->GetCompensacao().GetAnosAnteriores(2).SetValor(reaisItem(12));
    origem->GetSubJudice().GetDepositoJudicial(5).SetValor(reaisItem(8));
    origem->GetIsentos().EspecificarOutros.SetTexto(QStringLiteral("aluguel"));
    origem->GetProcesso().SetTexto(QStringLiteral("P1"));
    origem->GetVara().SetTexto(QStringLiteral("V1"));
    origem->GetMunicipio().SetTexto(QStringLiteral("M1"));
    origem->GetDataLaudo().SetTexto(QStringLiteral("10/02/2012"));
    origem->GetInMolestia().SetTexto(QStringLiteral("S"));
    // The source gets 1 so that it differs from the target's 0, which the copy has to leave alone.
    origem->IndicadorProcesso = 1;

    TZorvItem destino(&zorv, &fundo);
    origem->CopiaPara(destino);
    EXPECT_EQ(destino.GetChave(), "42");
    EXPECT_EQ(destino.GetCodigoRetencao().GetCodigo(), "3208");
    EXPECT_EQ(destino.GetBeneficiario().GetNiFormatado(), kCpfBeneficiario);
    EXPECT_EQ(destino.GetBeneficiario().Nome.GetTexto(), "MARIA DA SILVA");
    // 30 withheld plus 12 from earlier years make 42, both for the month and for the year, as no
    // other month holds tax.
    EXPECT_EQ(destino.GetTotalMes(2).GetValor(), reaisItem(42));
    EXPECT_EQ(destino.GetTotalAnual().GetValor(), reaisItem(42));
    EXPECT_EQ(destino.GetSubJudice().GetDepositoJudicial(5).GetValor(), reaisItem(8));
    EXPECT_EQ(destino.GetIsentos().EspecificarOutros.GetTexto(), "aluguel");
    EXPECT_EQ(destino.GetProcesso().GetTexto(), "P1");
    EXPECT_EQ(destino.GetVara().GetTexto(), "V1");
    EXPECT_EQ(destino.GetMunicipio().GetTexto(), "M1");
    EXPECT_EQ(destino.GetDataLaudo().GetTexto(), "10/02/2012");
    EXPECT_EQ(destino.GetInMolestia().GetTexto(), "S");
    EXPECT_EQ(destino.IndicadorAnexo, "1");
    EXPECT_EQ(destino.IndicadorProcesso, 0);
    EXPECT_EQ(destino.GetAnexo(), &fundo);
    // The copy is the target's own: changing the source leaves it alone.
    origem->GetTributaveis().GetImpostoRetido(2).SetValor(0);
    EXPECT_EQ(destino.GetTotalMes(2).GetValor(), reaisItem(42));
    // The target's total has to fall from 42 to the 30 still withheld. It would not if the copy
    // had frozen the total or left it tied to the blocks of the source.
    destino.GetCompensacao().GetAnosAnteriores(2).SetValor(0);
    EXPECT_EQ(destino.GetTotalMes(2).GetValor(), reaisItem(30));
}

// Each edit touches one value of the item or of a nested part and must raise the flag of the whole
// item. An edit that failed to reach the flag would leave the item looking unchanged.
TEST_F(ZorvItem, EveryStoredValueMarksTheItemModifiedUntilCleared) {
    // Each entry pairs the label shown on failure with the edit to apply. The last one replaces
    // the code object instead of writing into it, handing over ownership through the unique_ptr,
    // so the replacement itself has to count as a change.
    const std::vector<std::pair<const char*, std::function<void(TZorvItem&)>>> edicoes = {
        {"report date", [](TZorvItem& i) { i.GetDataLaudo().SetTexto(QStringLiteral("01/01/2012")); }},
        {"illness indicator", [](TZorvItem& i) { i.GetInMolestia().SetTexto(QStringLiteral("S")); }},
        {"13th official pension", [](TZorvItem& i) { i.GetTributaveis().GetDeducaoPO(13).SetValor(100); }},
        {"13th judicial alimony", [](TZorvItem& i) { i.GetSubJudice().GetDeducaoPA(13).SetValor(100); }},
        {"judicial deposit", [](TZorvItem& i) { i.GetSubJudice().GetDepositoJudicial(13).SetValor(100); }},
        {"compensation", [](TZorvItem& i) { i.GetCompensacao().GetAnosAnteriores(13).SetValor(100); }},
        {"exempt description", [](TZorvItem& i) { i.GetIsentos().EspecificarOutros.SetTexto("x"); }},
        {"process", [](TZorvItem& i) { i.GetProcesso().SetTexto(QStringLiteral("1")); }},
        {"court", [](TZorvItem& i) { i.GetVara().SetTexto(QStringLiteral("1")); }},
        {"municipality", [](TZorvItem& i) { i.GetMunicipio().SetTexto(QStringLiteral("1")); }},
        {"beneficiary name",
         [](TZorvItem& i) { i.GetBeneficiario().Nome.SetTexto(QStringLiteral("JOSE SOUZA")); }},
        {"code replaced", [](TZorvItem& i) { i.SetCodigoRetencao(std::make_unique<TCodigoRetencao>()); }},
    };
    for (const auto& [nome, edita] : edicoes) {
        SCOPED_TRACE(nome);
        // A new item for each edit keeps a flag raised by one entry from hiding a miss in another.
        TZorvItem item(&zorv, &zorv);
        // The flag is lowered and checked first, so that the true expected after the edit can come
        // from the edit alone.
        item.SetModificado(false);
        ASSERT_FALSE(item.GetModificado());
        edita(item);
        EXPECT_TRUE(item.GetModificado());
        // Lowering the flag on the item has to cover the nested part that was edited, or the item
        // would still read as modified.
        item.SetModificado(false);
        EXPECT_FALSE(item.GetModificado());
    }
}

// Limpa empties key, code, beneficiary, amounts and texts, but the item goes on belonging to the
// same annex. The annex pointer and both indicators therefore survive.
TEST_F(ZorvItem, ClearKeepsTheAnnexFlagsOnly) {
    TAnexoFC fundo(&zorv);
    auto item = Item(QStringLiteral("3208"), kCpfBeneficiario, &fundo);
    // A value other than the default 0, so that the last checks can tell keeping from resetting.
    item->IndicadorProcesso = 1;
    item->GetTributaveis().GetRendimento(1).SetValor(reaisItem(10));
    item->GetSubJudice().GetDepositoJudicial(1).SetValor(reaisItem(10));
    item->GetCompensacao().GetAnoCalendario(1).SetValor(reaisItem(10));
    item->GetIsentos().AnualOutros.SetValor(reaisItem(10));
    item->GetProcesso().SetTexto(QStringLiteral("P"));
    item->GetDataLaudo().SetTexto(QStringLiteral("01/01/2012"));
    item->GetInMolestia().SetTexto(QStringLiteral("S"));
    item->Limpa();
    EXPECT_TRUE(item->GetChave().isEmpty());
    EXPECT_TRUE(item->GetTributaveis().EstaVazio());
    EXPECT_TRUE(item->GetSubJudice().DepositoJudicialZerado());
    EXPECT_TRUE(item->GetCompensacao().EstaVazio());
    EXPECT_TRUE(item->GetIsentos().AnualOutros.EhZero());
    EXPECT_TRUE(item->GetBeneficiario().GetNi().isEmpty());
    EXPECT_TRUE(item->GetBeneficiario().Nome.GetTexto().isEmpty());
    EXPECT_TRUE(item->GetBeneficiario().CnpjFundo.isEmpty());
    EXPECT_TRUE(item->GetCodigoRetencao().GetCodigo().isEmpty());
    EXPECT_TRUE(item->GetProcesso().GetTexto().isEmpty());
    EXPECT_TRUE(item->GetDataLaudo().GetTexto().isEmpty());
    EXPECT_TRUE(item->GetInMolestia().GetTexto().isEmpty());
    EXPECT_EQ(item->IndicadorAnexo, "1");
    EXPECT_EQ(item->IndicadorProcesso, 1);
    EXPECT_EQ(item->GetAnexo(), &fundo);
}

// Clearing the 13th must empty month 13 in the taxable, exempt, deposit and compensation amounts
// and touch no other month. In the suspended block one series, the illness one, is kept.
TEST_F(ZorvItem, ThirteenthClearKeepsTheJudicialIllnessAndTheMonths) {
    TZorvItem item(&zorv, &zorv);
    // One series index serves both the taxable and the suspended block, so a single loop fills
    // them. Month 12 gets an amount too, as the neighbour that must survive.
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
        item.GetTributaveis().Valor(serie, 12).SetValor(1000);
        item.GetTributaveis().Valor(serie, 13).SetValor(1000);
        item.GetSubJudice().Valor(serie, 13).SetValor(1000);
    }
    for (int serie = 0; serie < TRendimentosIsentos::QuantidadeSeries; ++serie)
        item.GetIsentos().Valor(serie, 13).SetValor(1000);
    item.GetSubJudice().GetDepositoJudicial(13).SetValor(1000);
    item.GetCompensacao().GetAnoCalendario(13).SetValor(1000);
    item.GetCompensacao().GetAnosAnteriores(13).SetValor(1000);

    item.LimpaDecimoTerceiro();
    for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
        SCOPED_TRACE(serie);
        EXPECT_EQ(item.GetTributaveis().Valor(serie, 13).GetValor(), 0);
        EXPECT_EQ(item.GetTributaveis().Valor(serie, 12).GetValor(), 1000);
        // For the illness series the two blocks part ways: the taxable 13th drops to 0 and the
        // suspended one keeps its 1000.
        EXPECT_EQ(item.GetSubJudice().Valor(serie, 13).GetValor(),
                  serie == TRendimentosTributaveis::Molestia ? 1000 : 0);
    }
    for (int serie = 0; serie < TRendimentosIsentos::QuantidadeSeries; ++serie)
        EXPECT_EQ(item.GetIsentos().Valor(serie, 13).GetValor(), 0);
    EXPECT_EQ(item.GetSubJudice().GetDepositoJudicial(13).GetValor(), 0);
    // The total also adds the two compensations set to 1000 above, so its zero covers that block,
    // which has no check of its own.
    EXPECT_EQ(item.GetTotalMes(13).GetValor(), 0);

    // Month 12 still holds 1000 after the clearing above. Its illness amount going to 0 shows that
    // LimpaMolestia is not limited to the 13th.
    item.LimpaMolestia();
    EXPECT_EQ(item.GetTributaveis().GetMolestia(12).GetValor(), 0);
}

// Net income is the income less the itemised deductions and the month's total tax. Here 5000 - 500
// - 100 - 189.59 - 200 = 4010.41, and taking off 300 withheld and 10 compensated leaves 3700.41.
// With the lump deduction of 4000 in place of the parts it would be 690.
TEST_F(ZorvItem, NetIncomeSubtractsItemisedDeductionsAndTheMonthsTax) {
    TZorvItem item(&zorv, &zorv);
    TRendimentosTributaveis& t = item.GetTributaveis();
    t.GetRendimento(13).SetValor(reaisItem(5000));
    t.GetDeducaoPO(13).SetValor(reaisItem(500));
    t.GetDeducaoPP(13).SetValor(reaisItem(100));
    t.GetDeducaoDP(13).SetValor(reaisItem(189.59));
    t.GetDeducaoPA(13).SetValor(reaisItem(200));
    t.GetDeducao(13).SetValor(reaisItem(4000)); // not used with itemised deductions
    t.GetImpostoRetido(13).SetValor(reaisItem(300));
    item.GetCompensacao().GetAnoCalendario(13).SetValor(reaisItem(10));
    TMonetario liquido;
    item.CalculaRendimentoLiquido(13, liquido);
    EXPECT_EQ(liquido.GetValor(), reaisItem(3700.41));
}

// ---- Code rules -------------------------------------------------------------------

TEST_F(ZorvItem, ValidaAnswersTheFirstRefusal) {
    // The code is registered first, because validation looks it up and refuses one it does not
    // find. From this valid state each step below breaks one thing.
    Codigo(QStringLiteral("3208"));
    auto item = Item(QStringLiteral("3208"));
    EXPECT_EQ(item->Valida(), Msg::SemErro);

    zorv.SetZorvDk(QString());
    EXPECT_EQ(item->Valida(), Msg::NaoFoiPossivelConcluirOperacao);
    // The key is put back before the next step, otherwise the same message would come from the
    // declaration and say nothing about the annex.
    zorv.SetZorvDk(QStringLiteral("7"));
    TAnexoFC novo(&zorv);
    EXPECT_EQ(TZorvItem(&zorv, &novo).Valida(), Msg::NaoFoiPossivelConcluirOperacao)
        << "an annex without key";

    // The check digits are wrong, 36 instead of 35. This setter keeps the number in spite of the
    // error, so Valida still meets it and reports it.
    item->GetBeneficiario().AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36"));
    EXPECT_EQ(item->Valida(), Msg::CpfInvalido);
}

TEST_F(ZorvItem, CodeRulesOfTheOwnAndFundAnnexes) {
    // The second argument of Codigo() is the kind of annex the code belongs to: 0 own, 1 fund, 2
    // process. The third restricts the kind of beneficiary, F for persons and J for companies, and
    // the fourth is the year of the code. Left out, they give a code that is valid in the own
    // annex.
    Codigo(QStringLiteral("3208"));
    Codigo(QStringLiteral("0561"), QStringLiteral("0"), QStringLiteral("F"), QStringLiteral("2011"));
    Codigo(QStringLiteral("6813"), QStringLiteral("1"));
    Codigo(QStringLiteral("1889"), QStringLiteral("1"));
    Codigo(QStringLiteral("5936"), QStringLiteral("2"));
    Codigo(QStringLiteral("8045"), QStringLiteral("0"), QStringLiteral("J"));
    Codigo(QStringLiteral("3223")).NatDeclarante = QStringLiteral("9");
    Codigo(QStringLiteral("5928")).NatDeclarante = QStringLiteral("9");
    const QString cnpj = ComDigitos(QStringLiteral("998877660001"));
    TAnexoFC fundo(&zorv);
    // The fund needs a key, since Valida refuses an annex without one before it gets to the code.
    fundo.SetFonteDk(QStringLiteral("2"));
    fundo.GetContribuinte().AtribuiNiRegistrandoErro(ComDigitos(QStringLiteral("554433220001")));

    struct Caso {
        const char* nome;
        QString codigo;
        QString ni;
        bool fundo;
        quint8 depositario;
        Msg esperado;
    };
    // Some cases also pin the order of the rules. Code 0561 is both of 2011 and for persons only:
    // a person gets the year refusal but a company the refusal for its kind, so the kind is judged
    // before the year. Code 5928 is refused for the nature, yet under a judicial depositary the
    // depositary's refusal takes over.
    const Caso casos[] = {
        {"valid", "3208", kCpfBeneficiario, false, 0, Msg::SemErro},
        {"absent", "9999", kCpfBeneficiario, false, 0, Msg::CodigoReceitaInvalidoNaoInformado},
        {"blank", "", kCpfBeneficiario, false, 0, Msg::PreenchimentoCodigoReceitaObrigatorio},
        {"blanks", "  ", kCpfBeneficiario, false, 0, Msg::PreenchimentoCodigoReceitaObrigatorio},
        {"another year", "0561", kCpfBeneficiario, false, 0, Msg::CodigoReceitaNaoValidoAno},
        {"another year, persons-only code, company", "0561", cnpj, false, 0,
         Msg::CodigoReceitaExclusivoBeneficiarioPessoaFisica},
        {"companies-only code, person", "8045", kCpfBeneficiario, false, 0,
         Msg::CodigoReceitaExclusivoBeneficiarioPessoaJuridica},
        {"fund code in own annex", "6813", kCpfBeneficiario, false, 0,
         Msg::CodigoReceitaSomentePrevistoFundo},
        {"1889 in own annex", "1889", kCpfBeneficiario, false, 0, Msg::CodigoReceitaEstarAssociadoRegistro},
        {"process code in own annex", "5936", kCpfBeneficiario, false, 0,
         Msg::CodigoSomentePrevistoJusticaTrabalho},
        {"own code in a fund", "3208", kCpfBeneficiario, true, 0, Msg::CodigoReceitaNaoPrevistoFundo},
        {"fund code in a fund", "6813", kCpfBeneficiario, true, 0, Msg::SemErro},
        {"nature not allowed", "3223", kCpfBeneficiario, false, 0, Msg::CodigoReceitaNaoPermitidoNatureza},
        {"judicial code, nature not allowed", "5928", kCpfBeneficiario, false, 0,
         Msg::CodigoReceitaNaoPermitidoNatureza},
        {"judicial code of a depositary", "5928", kCpfBeneficiario, false, 1,
         Msg::CodigoReceitaSomentePoderaInformado},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        zorv.SetDepositarioJudicial(caso.depositario);
        auto item = Item(caso.codigo, caso.ni, caso.fundo ? &fundo : nullptr);
        // ValidaCodigoRetencao judges the item passed in, here the item itself. Valida must give
        // the same answer, which also shows that none of its other checks steps in first.
        EXPECT_EQ(item->ValidaCodigoRetencao(*item), caso.esperado);
        EXPECT_EQ(item->Valida(), caso.esperado);
    }
}

// In a process annex the court in TipoAnexo decides which process codes are accepted. For 2012 the
// labour court takes 5936 but not 5928, the federal court 5928 but not 1895, and the state court
// 1895 but not 5936.
TEST_F(ZorvItem, CodeRulesOfProcessAnnexes) {
    for (const char* numero : {"5936", "5928", "1895"})
        Codigo(QString::fromLatin1(numero), QStringLiteral("2"));
    Codigo(QStringLiteral("3208"));
    Codigo(QStringLiteral("1889"));
    TAnexoFC processo(&zorv, TAnexoFC::ProcessoJudicial);
    processo.SetFonteDk(QStringLiteral("3"));

    struct Caso {
        QString ano;
        quint8 tribunal;
        QString codigo;
        Msg esperado;
    };
    // For 2005 the labour court accepts the same 5928 that it refuses for 2012, so the limits by
    // court depend on the calendar year. Code 1889 keeps a message of its own where 3208 gets the
    // general refusal, though both are registered alike.
    const Caso casos[] = {
        {"2012", TAnexoFC::ProcessoTrabalho, "5936", Msg::SemErro},
        {"2012", TAnexoFC::ProcessoTrabalho, "5928", Msg::CodigoReceitaNaoPermitidoProcessoJusticaTrabalho},
        {"2012", TAnexoFC::ProcessoFederal, "5928", Msg::SemErro},
        {"2012", TAnexoFC::ProcessoFederal, "1895", Msg::CodigoReceitaNaoPermitidoProcessoJusticaFederal},
        {"2012", TAnexoFC::ProcessoEstadual, "1895", Msg::SemErro},
        {"2012", TAnexoFC::ProcessoEstadual, "5936", Msg::CodigoReceitaNaoPermitidoProcessoJusticaEstadual},
        {"2005", TAnexoFC::ProcessoTrabalho, "5928", Msg::SemErro},
        {"2012", TAnexoFC::ProcessoTrabalho, "3208", Msg::CodigoReceitaNaoPermitidoFicha},
        {"2012", TAnexoFC::ProcessoTrabalho, "1889", Msg::CodigoReceitaEstarAssociadoRegistro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ano.toStdString() + " " + caso.codigo.toStdString() + " " +
                     std::to_string(caso.tribunal));
        zorv.SetAnoCalendario(caso.ano);
        // The registered codes move to the year of the case, or the 2005 round could end in the
        // year refusal instead of the answer about the court.
        for (auto& [numero, codigo] : consultas.codigos)
            codigo.Ano = caso.ano;
        processo.TipoAnexo = caso.tribunal;
        auto item = Item(caso.codigo, kCpfBeneficiario, &processo);
        // TAnexoFC serves funds and processes alike, and the indicator tells the checks that this
        // item belongs to a process.
        item->IndicadorProcesso = 1;
        EXPECT_EQ(item->ValidaCodigoRetencao(*item), caso.esperado);
    }
}

// A company is compared by the root of its number, so another branch and the head office are both
// refused and a company with another root passes. An ostensible partner, code 1708 and a fund
// annex lift the refusal. Nature 1 gets a different message from natures 0 and 3.
TEST_F(ZorvItem, DeclarantAsItsOwnBeneficiary) {
    Codigo(QStringLiteral("3208"));
    Codigo(QStringLiteral("1708"));
    Codigo(QStringLiteral("6813"), QStringLiteral("1"));
    // Eight digits of root, 11222333 as for the declarant, and four of branch, 0002.
    const QString filial = ComDigitos(QStringLiteral("112223330002"));
    TAnexoFC fundo(&zorv);
    fundo.SetFonteDk(QStringLiteral("2"));

    struct Caso {
        const char* nome;
        quint8 natureza;
        quint8 ostensivo;
        QString codigo;
        QString ni;
        bool fundo;
        Msg esperado;
    };
    const Caso casos[] = {
        {"another branch, nature 0", 0, 0, "3208", filial, false,
         Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao},
        {"the head office itself", 0, 0, "3208", kCnpjDeclarante, false,
         Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao},
        {"ostensible partner", 0, 1, "3208", filial, false, Msg::SemErro},
        {"code 1708", 0, 0, "1708", filial, false, Msg::SemErro},
        {"nature 1", 1, 0, "3208", filial, false, Msg::DeclaranteBeneficiarioDeleMesmo},
        {"nature 3", 3, 0, "3208", filial, false, Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao},
        {"in a fund annex", 0, 0, "6813", filial, true, Msg::SemErro},
        {"another company", 0, 0, "3208", ComDigitos(QStringLiteral("998877660001")), false, Msg::SemErro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Nature and partner flag are written in each round, so the exception granted to one case
        // does not excuse the next.
        Natureza(caso.natureza);
        zorv.SetSocioOstensivo(caso.ostensivo);
        auto item = Item(caso.codigo, caso.ni, caso.fundo ? &fundo : nullptr);
        EXPECT_EQ(item->ValidaDeclaranteBeneficiario(), caso.esperado);
        EXPECT_EQ(item->Valida(), caso.esperado);
    }
}

// For a person the full number has to match, and a different one passes without further
// conditions.
TEST_F(ZorvItem, PersonDeclarantIsItsOwnBeneficiaryOnlyWithTheSameNumber) {
    Codigo(QStringLiteral("3208"));
    // A separate declaration with a person as declarant, because the declarant of the fixture's
    // zorv is a company.
    TZorv pessoa;
    pessoa.SetZorvDk(QStringLiteral("8"));
    pessoa.GetContribuinte().AtribuiNi(kCpfBeneficiario);
    pessoa.AtualizaNaturezas();
    TZorvItem item(&pessoa, &pessoa);
    item.GetCodigoRetencao().SetCodigo(QStringLiteral("3208"));
    item.GetBeneficiario().AtribuiNi(kCpfBeneficiario);
    EXPECT_EQ(item.ValidaDeclaranteBeneficiario(), Msg::DeclaranteBeneficiarioDeleMesmoNaVerificacao);
    item.GetBeneficiario().AtribuiNi(ComDigitos(QStringLiteral("123456789")));
    EXPECT_EQ(item.ValidaDeclaranteBeneficiario(), Msg::SemErro);
}

// ValidaAnoCodigo judges the year alone. A code that is not registered passes here, as refusing it
// is the task of ValidaCodigoRetencao.
TEST_F(ZorvItem, YearOfTheCode) {
    Codigo(QStringLiteral("3208"));
    Codigo(QStringLiteral("0561"), QStringLiteral("0"), QStringLiteral("A"), QStringLiteral("2013"));
    auto item = Item(QStringLiteral("3208"));
    EXPECT_EQ(item->ValidaAnoCodigo(*item), Msg::SemErro);
    item->GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
    EXPECT_EQ(item->ValidaAnoCodigo(*item), Msg::CodigoReceitaNaoValidoAno);
    item->GetCodigoRetencao().SetCodigo(QStringLiteral("9999"));
    EXPECT_EQ(item->ValidaAnoCodigo(*item), Msg::SemErro);
}

// The check looks at the months that hold amounts, whether in the income, the deposit or the
// compensation block, and compares them with the period in which the code was in force.
TEST_F(ZorvItem, CodesOutOfForce) {
    struct Caso {
        const char* nome;
        QString ano;
        QString codigo;
        QString ni;
        int mes;
        int serie; // 0 taxable income, 1 judicial deposit, 2 compensation
        Msg esperado;
    };
    const QString cnpj = ComDigitos(QStringLiteral("998877660001"));
    // Code 6904 starts in February 2003 and 6875 in March 2003, so the month before is refused and
    // the starting month passes. January 2004 passes because the start then lies in an earlier
    // year. The start of 6875 binds the income but not the deposit, which is accepted in February
    // 2003.
    const Caso casos[] = {
        {"3249 in January", "2012", "3249", kCpfBeneficiario, 1, 0, Msg::SemErro},
        {"3249 in the 13th", "2012", "3249", kCpfBeneficiario, 13, 0, Msg::VigenciaCodigoExtinto},
        {"6799 deposit in March", "2012", "6799", kCpfBeneficiario, 3, 1, Msg::VigenciaCodigoExtinto},
        {"3251 compensation in June", "2012", "3251", kCpfBeneficiario, 6, 2, Msg::VigenciaCodigoExtinto},
        {"8045 person in February", "2012", "8045", kCpfBeneficiario, 2, 0, Msg::VigenciaSoPessoaJuridica},
        {"8045 company", "2012", "8045", cnpj, 2, 0, Msg::SemErro},
        {"6904 January 2003", "2003", "6904", kCpfBeneficiario, 1, 0, Msg::VigenciaDesdeFevereiro2003},
        {"6904 February 2003", "2003", "6904", kCpfBeneficiario, 2, 0, Msg::SemErro},
        {"6875 February 2003", "2003", "6875", kCpfBeneficiario, 2, 0, Msg::VigenciaDesdeMarco2003},
        {"6875 March 2003", "2003", "6875", kCpfBeneficiario, 3, 0, Msg::SemErro},
        {"6875 deposit February 2003", "2003", "6875", kCpfBeneficiario, 2, 1, Msg::SemErro},
        {"6904 January 2004", "2004", "6904", kCpfBeneficiario, 1, 0, Msg::SemErro},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        zorv.SetAnoCalendario(caso.ano);
        auto item = Item(caso.codigo, caso.ni);
        // One amount in one month of one block is enough to put the code in use there, so each
        // case tests a single month.
        if (caso.serie == 0)
            item->GetTributaveis().GetRendimento(caso.mes).SetValor(reaisItem(10));
        else if (caso.serie == 1)
            item->GetSubJudice().GetDepositoJudicial(caso.mes).SetValor(reaisItem(10));
        else
            item->GetCompensacao().GetAnosAnteriores(caso.mes).SetValor(reaisItem(10));
        EXPECT_EQ(item->ValidaVigenciaCodigo(*item), caso.esperado);
    }
}

// The rule turns on small differences. Three equal letters pass and four do not; a doubled sign
// such as ",," is refused while ",." passes. Digits need letters beside them, and accented letters
// pass in "ÁGUA" but not alone in "çãé". Blanks around a valid text do no harm.
TEST(DescricaoOutros, AcceptsWordsAndRefusesNoise) {
    const std::pair<const char*, bool> casos[] = {
        {"aluguel", true},    {"  Aluguel de imóvel  ", true},
        {"bolsa 2012", true}, {"aaa", true},
        {"aaaa", false},      {"1234", false},
        {"", false},          {"   ", false},
        {"a,,b", false},      {"a..b", false},
        {"a::b", false},      {"a;;b", false},
        {"a,.b", true},       {"a|b", false},
        {"çãé", false},       {"ÁGUA", true},
    };
    // The literals are decoded as UTF-8, since Latin-1 would split each accented letter into two
    // characters and change what the rule sees.
    for (const auto& [texto, valido] : casos)
        EXPECT_EQ(DescricaoOutrosValida(QString::fromUtf8(texto)), valido) << texto;
}

namespace local_ZorvItemTest {

// What the summaries read of an item, as the item store hands it over.
TResumo::ValoresItem valoresParaResumo(TZorvItem& item) {
    TResumo::ValoresItem v;
    v.Chave = item.GetChave();
    v.Acao = item.Acao;
    // These are addresses of the item's own blocks, not copies. The item must outlive each use of
    // the result, and a later change to it shows through.
    v.Tributaveis = &item.GetTributaveis();
    v.Compensacao = &item.GetCompensacao();
    v.SubJudice = &item.GetSubJudice();
    v.DeducaoEspecializada = item.IndicadorDeducaoEspecializada != 0;
    v.AnoCalendario = QStringLiteral("2012");
    return v;
}

// Every amount of every block the summaries read, the 13th month included.
void preencheTudo(TZorvItem& item, qint64 base) {
    auto& t = item.GetTributaveis();
    auto& s = item.GetSubJudice();
    auto& c = item.GetCompensacao();
    // Series and month both enter the amounts, so that a mixed-up series or month shows. With base
    // 1230000, series 2 of March holds 1230203 in the taxable block and 1230603 in the suspended
    // one. The month stays below the step of 100, so no two amounts within either block are equal.
    for (int mes = 1; mes <= TRendimentosTributaveis::Meses; ++mes) {
        for (int serie = 0; serie < TRendimentosTributaveis::QuantidadeSeries; ++serie) {
            t.Valor(serie, mes).SetValor(base + serie * 100 + mes);
            s.Valor(serie, mes).SetValor(base + serie * 300 + mes);
        }
        s.GetDepositoJudicial(mes).SetValor(base + 7 * mes);
        c.GetAnoCalendario(mes).SetValor(base + 11 * mes);
        c.GetAnosAnteriores(mes).SetValor(base + 13 * mes);
    }
}

} // namespace local_ZorvItemTest

// The item store counts a new item against no previous item at all instead
// of against its cleared previous version: both must move the summary alike.
TEST_F(ZorvItem, AClearedItemMovesTheSummaryAsNoItemAtAll) {
    struct Caso {
        const char* nome;
        const char* chave;
        int acao;
        bool valores;
        int deducaoEspecializada;
    };
    // An empty key stands for a new item and a filled one for a stored item, while Acao 3 marks an
    // item taken back. The equality has to hold for each of these, with and without amounts.
    const Caso casos[] = {
        {"new, with amounts", "", 2, true, 1},
        {"stored, with amounts", "41", 2, true, 1},
        {"taken back", "", 3, true, 1},
        {"stored, no amounts", "41", 2, false, 1},
        {"deductions recomputed from the parts", "41", 2, true, 0},
    };
    // The item is filled and given a key before it is cleared, so anything Limpa left behind could
    // make the two summaries differ. Its base differs from that of the current item, which keeps
    // leftovers from looking like current amounts.
    TZorvItem limpo(&zorv, &zorv);
    preencheTudo(limpo, 5000000);
    limpo.SetChave(QStringLiteral("17"));
    limpo.Limpa();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TZorvItem atual(&zorv, &zorv);
        if (caso.valores)
            preencheTudo(atual, 1230000);
        atual.SetChave(QString::fromLatin1(caso.chave));
        atual.Acao = caso.acao;
        atual.IndicadorDeducaoEspecializada = caso.deducaoEspecializada;
        TResumo viaLimpo(nullptr), viaNada(nullptr);
        // Both summaries start from the same figures, some of them not zero. Beneficiarios keeps a
        // count in a monetary field, so the 9 has to be multiplied by the scale.
        for (TResumo* r : {&viaLimpo, &viaNada}) {
            r->Beneficiarios.SetValor(9 * TMonetario::Escala);
            r->Rendimento.SetValor(777700);
            r->DepositoJudicial.SetValor(55500);
        }
        // The first argument is the previous state and the second the current one. The two calls
        // differ in the previous state alone.
        viaLimpo.AtualizaValores(valoresParaResumo(limpo), valoresParaResumo(atual));
        viaNada.AtualizaValores(TResumo::ValoresItem{}, valoresParaResumo(atual));
        // Pointers to members let one loop compare these fields in both summaries, and a failure
        // names the position in this list.
        const TMonetario TResumo::*campos[] = {&TResumo::Rendimento,
                                               &TResumo::Deducao,
                                               &TResumo::ImpostoRetido,
                                               &TResumo::CompensacaoAnoAtual,
                                               &TResumo::CompensacaoAnosAnteriores,
                                               &TResumo::RendimentoJudicial,
                                               &TResumo::DeducaoJudicial,
                                               &TResumo::ImpostoRetidoJudicial,
                                               &TResumo::DepositoJudicial,
                                               &TResumo::Isentos};
        for (std::size_t k = 0; k < std::size(campos); ++k)
            EXPECT_EQ((viaLimpo.*campos[k]).GetValorBruto(), (viaNada.*campos[k]).GetValorBruto())
                << "field " << k;
        EXPECT_EQ(viaLimpo.Beneficiarios.GetTexto(), viaNada.Beneficiarios.GetTexto());
        // Two summaries that both ignored the item would be equal as well, so where there are
        // amounts the income must have left its starting 777700.
        if (caso.valores) {
            EXPECT_NE(viaNada.Rendimento.GetValor(), 777700); // the case moved the summary
        }
    }
}
