/*
 * Checks the yearly income statements for persons and companies, from the items put into them to
 * the boxes, warnings and printed lines that come out. A shared fixture sets up one declaration
 * and one beneficiary and builds items under a chosen code and regime. The tests fill an item,
 * pass it to AdicionaItem and then read the totals, and the regime decides where the income goes:
 * C into box 3, P into a part that is split between boxes 3 and 5, F into no totals at all. Value
 * tables cover limits and ties, while the text tests compare the lines character by character.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TErro.h"
#include "model/TMonetarioMais65.h"
#include "model/TQuadroRRA.h"
#include "model/TRendimentoMensalPJ.h"
#include "model/TZorv.h"
#include "model/TZorvItem.h"

using namespace zorv;

namespace {

constexpr qint64 reaisComprovante(qint64 valor) {
    return valor * TMonetario::Escala;
}

// Member order matters here: members are destroyed in reverse, so the items go first, then the
// beneficiary, and the declaration both were given a pointer to goes last. Statements are locals
// of the test body and are gone before any of them.
class Comprovantes : public ::testing::Test {
protected:
    void SetUp() override {
        zorv.SetZorvDk(QStringLiteral("7"));
        zorv.GetContribuinte().AtribuiNi(QStringLiteral("11.222.333/0001-81"));
        zorv.SetAnoCalendario(QStringLiteral("2012"));
        beneficiario.AtribuiNi(QStringLiteral("111.444.777-35"));
    }

    /// An item of the declarant's own annex under a code of the regime; the
    /// income, when given, is paid in January.
    TZorvItem& Item(const QString& codigo, const QString& regime, qint64 rendimento = 0,
                    const QString& resumo = QString()) {
        auto item = std::make_unique<TZorvItem>(&zorv, &zorv);
        item->IndicadorAnexo = QStringLiteral("0");
        TCodigoRetencao& c = item->GetCodigoRetencao();
        c.SetCodigo(codigo);
        c.SetRegime(regime);
        c.SetResumo(resumo.isEmpty() ? QStringLiteral("Resumo ") + codigo : resumo);
        item->GetTributaveis().GetRendimento(1).SetValor(rendimento);
        // The vector owns the item through a pointer, so the returned reference stays valid when
        // later calls make the vector grow. A vector of plain items would leave earlier references
        // dangling.
        itens.push_back(std::move(item));
        return *itens.back();
    }

    TZorv zorv;
    TBeneficiarioZorv beneficiario{&zorv};
    std::vector<std::unique_ptr<TZorvItem>> itens;
};

// ---- Person statement: main item, box 3 and the lines per code -------------------

struct CasoPrincipal {
    const char* nome;
    qint64 primeiro;
    qint64 segundo;
    // Position of the expected main item, counted from 0 in the order in which the items were
    // added.
    int principal;
};
// GoogleTest finds this overload by the namespace of its argument and prints the case name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoPrincipal& c, std::ostream* os) {
    *os << c.nome;
}

class ItemPrincipal : public Comprovantes, public ::testing::WithParamInterface<CasoPrincipal> {};

TEST_P(ItemPrincipal, MaiorRendimentoEhPrincipalEQuadro3SomaOsDois) {
    const CasoPrincipal& caso = GetParam();
    TComprovantePF c(&beneficiario);
    c.AdicionaItem(
        Item(QStringLiteral("0561"), QStringLiteral("C"), caso.primeiro, QStringLiteral("Trabalho")));
    c.AdicionaItem(
        Item(QStringLiteral("0588"), QStringLiteral("C"), caso.segundo, QStringLiteral("Autonomo")));

    // Addresses are compared, so the main item must be the very entry in the list of totals and
    // not a copy with equal amounts. With 30,000.00 and 45,000.00 that is entry 1, while box 3
    // adds both and shows 75,000.00.
    EXPECT_EQ(c.GetPrincipal(), &c.GetTotais(caso.principal));
    EXPECT_EQ(c.Natureza.GetTexto(), c.GetTotais(caso.principal).GetCodigo().GetResumo());
    EXPECT_TRUE(c.NaturezaPadrao());
    EXPECT_EQ(c.Quadro3().GetTotRend().GetValor(), caso.primeiro + caso.segundo);
    EXPECT_TRUE(c.TemRendimentos());
    EXPECT_TRUE(c.TemRendimentoDeclarante());
}

// The equal pair pins down the tie: a later item has to be strictly larger to take over, so the
// first one stays. The names become part of the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Comprovante, ItemPrincipal,
    ::testing::Values(CasoPrincipal{"SegundoMaior", reaisComprovante(30000), reaisComprovante(45000), 1},
                      CasoPrincipal{"PrimeiroMaior", reaisComprovante(45000), reaisComprovante(30000), 0},
                      CasoPrincipal{"IguaisFicaOPrimeiro", reaisComprovante(45000), reaisComprovante(45000),
                                    0}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Comprovantes, RendimentosPorCodigoSoComMaisDeUmItem) {
    TComprovantePF c(&beneficiario);
    c.AdicionaItem(Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(30000),
                        QStringLiteral("Trabalho")));
    // Starts with an entry of its own to show that the method appends. With a single item it adds
    // nothing, not even the heading, since the total already tells the whole story.
    QStringList linhas{QStringLiteral("antes")};
    c.InformaRendimentosPorCodigo(linhas);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("antes")});

    c.AdicionaItem(Item(QStringLiteral("0588"), QStringLiteral("C"), reaisComprovante(45000),
                        QStringLiteral("Autonomo")));
    c.InformaRendimentosPorCodigo(linhas);
    EXPECT_EQ(linhas,
              (QStringList{
                  QStringLiteral("antes"),
                  QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 e/ou "
                                 "linha 02, quadro 05:"),
                  QStringLiteral(" - Trabalho: R$ 30.000,00"),
                  QStringLiteral(" - Autonomo: R$ 45.000,00"),
              }));
    EXPECT_EQ(c.Quadro3().GetTotRend().GetTextoFormatado(), QStringLiteral("75.000,00"));
}

// An item under regime F is counted but gives no totals, hence no main item and an empty summary.
// Whether the declarant has income is tracked apart from that: annex "1" leaves the answer at
// false, and the second item, with annex "0", turns it to true.
TEST_F(Comprovantes, RegimeFSoContaOItemEAnexoDeFundoNaoEhDoDeclarante) {
    TComprovantePF c(&beneficiario);
    TZorvItem& fundo = Item(QStringLiteral("3277"), QStringLiteral("F"), reaisComprovante(1000));
    fundo.IndicadorAnexo = QStringLiteral("1");
    c.AdicionaItem(fundo);
    EXPECT_FALSE(c.TemRendimentos());
    EXPECT_EQ(c.GetQuantidadeItens(), 1);
    EXPECT_FALSE(c.TemRendimentoDeclarante());
    EXPECT_EQ(c.GetPrincipal(), nullptr);
    EXPECT_TRUE(c.GetResumoPrincipal().isEmpty());

    c.AdicionaItem(Item(QStringLiteral("3208"), QStringLiteral("F"), reaisComprovante(1000)));
    EXPECT_FALSE(c.TemRendimentos());
    EXPECT_TRUE(c.TemRendimentoDeclarante());

    c.Limpa();
    EXPECT_EQ(c.GetQuantidadeItens(), 0);
    EXPECT_FALSE(c.TemRendimentoDeclarante());
}

// ---- Partial income -----------------------------------------------------------------

TEST_F(Comprovantes, RendimentoParcialDivideEntreQuadros3E5) {
    TComprovantePF c(&beneficiario);
    TZorvItem& item = Item(QStringLiteral("1889"), QStringLiteral("P"), reaisComprovante(10000));
    item.GetTributaveis().GetImpostoRetido(1).SetValor(reaisComprovante(1000));
    c.AdicionaItem(item);
    ASSERT_EQ(c.QuantidadeRendimentosParciais(), 1);
    EXPECT_EQ(c.LocalizaRendimentoParcial(QStringLiteral("1889")), 0);
    EXPECT_EQ(c.LocalizaRendimentoParcial(QStringLiteral("0561")), -1);

    TRendimentoParcial& p = c.GetRendimentoParcial(0);
    EXPECT_TRUE(p.EstaZerado());
    p.ParteRendimento.SetValor(reaisComprovante(4000));
    p.ParteImposto.SetValor(reaisComprovante(300));
    EXPECT_EQ(p.RendimentoRestante.GetValor(), reaisComprovante(6000));
    EXPECT_EQ(p.ImpostoRestante.GetValor(), reaisComprovante(700));
    EXPECT_EQ(c.Quadro3().GetTotRend().GetValor(), reaisComprovante(4000));
    EXPECT_EQ(c.Quadro3().GetImpostoRetido().GetValor(), reaisComprovante(300));
    EXPECT_EQ(c.Quadro5().Linha02.GetValor(), reaisComprovante(6000 - 700));
    EXPECT_TRUE(p.GetModificado());
    EXPECT_TRUE(c.GetModificado());
}

struct CasoAjuste {
    const char* nome;
    qint64 parteRendimento;
    qint64 parteImposto;
    qint64 rendimentoEsperado;
    qint64 impostoEsperado;
};
void PrintTo(const CasoAjuste& c, std::ostream* os) {
    *os << c.nome;
}

class AjusteParcial : public Comprovantes, public ::testing::WithParamInterface<CasoAjuste> {};

// Item: income 10,000.00, tax 1,000.00.
TEST_P(AjusteParcial, PartesVoltamAosLimitesDoItem) {
    const CasoAjuste& caso = GetParam();
    TComprovantePF c(&beneficiario);
    TZorvItem& item = Item(QStringLiteral("1889"), QStringLiteral("P"), reaisComprovante(10000));
    item.GetTributaveis().GetImpostoRetido(1).SetValor(reaisComprovante(1000));
    c.AdicionaItem(item);
    TRendimentoParcial& p = c.GetRendimentoParcial(0);
    p.ParteRendimento.SetValor(caso.parteRendimento);
    p.ParteImposto.SetValor(caso.parteImposto);
    // The parts may hold anything while they are being typed; this call brings them back within
    // limits. Neither part may exceed the item, and on both sides of the split the tax may not
    // exceed the income.
    c.AjustaRendimentoParcial(0);
    EXPECT_EQ(p.ParteRendimento.GetValor(), caso.rendimentoEsperado);
    EXPECT_EQ(p.ParteImposto.GetValor(), caso.impostoEsperado);
    EXPECT_GE(p.RendimentoRestante.GetValor(), p.ImpostoRestante.GetValor());
}

// Two cases raise the tax instead of lowering it. An income of 12,000 is cut to 10,000, which
// leaves no income for the rest, so the full 1,000 of tax has to move along. With 9,500 and no tax
// the rest would be 500 of income against 1,000 of tax, so the part takes 500.
INSTANTIATE_TEST_SUITE_P(
    Comprovante, AjusteParcial,
    ::testing::Values(CasoAjuste{"DentroDosLimites", reaisComprovante(4000), reaisComprovante(300),
                                 reaisComprovante(4000), reaisComprovante(300)},
                      CasoAjuste{"RendimentoAcimaDoItem", reaisComprovante(12000), reaisComprovante(300),
                                 reaisComprovante(10000), reaisComprovante(1000)},
                      CasoAjuste{"ImpostoAcimaDoItem", reaisComprovante(5000), reaisComprovante(2000),
                                 reaisComprovante(5000), reaisComprovante(1000)},
                      CasoAjuste{"ImpostoAcimaDaParte", reaisComprovante(200), reaisComprovante(500),
                                 reaisComprovante(200), reaisComprovante(200)},
                      CasoAjuste{"RestanteDeImpostoMaior", reaisComprovante(9500), reaisComprovante(0),
                                 reaisComprovante(9500), reaisComprovante(500)}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Deductions typed in box 3 ---------------------------------------------------------

struct CasoDeducao {
    const char* nome;
    bool especializada;
    qint64 digitada;
    Msg codigo;
};
void PrintTo(const CasoDeducao& c, std::ostream* os) {
    *os << c.nome;
}

class Deducoes : public Comprovantes, public ::testing::WithParamInterface<CasoDeducao> {};

// The item deducts 1,000.00; the typed amount is split over lines 02 and 04.
TEST_P(Deducoes, DigitadasComparadasAsDosItens) {
    const CasoDeducao& caso = GetParam();
    TComprovantePF c(&beneficiario, caso.especializada);
    TZorvItem& item = Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(20000));
    item.GetTributaveis().GetDeducao(1).SetValor(reaisComprovante(1000));
    c.AdicionaItem(item);
    EXPECT_EQ(c.Quadro3().GetDeducoesItens().GetValor(), reaisComprovante(1000));
    // In specialised mode box 3 has no typed fields and their getters return null, so nothing may
    // be set there.
    if (!caso.especializada) {
        // The first share is what the second leaves over, so the two add up to the typed amount
        // even when it is odd and the integer division drops a unit.
        c.Quadro3().GetPrevOficial()->SetValor(caso.digitada - caso.digitada / 2);
        c.Quadro3().GetPensaoAlim()->SetValor(caso.digitada / 2);
    }
    EXPECT_EQ(c.ValidaDeducoes(), caso.codigo);
    // Just one result stops printing: deductions above those of the items. A lower sum is reported
    // as a difference, but the statement can still be printed.
    EXPECT_EQ(c.PodeImprimir(), caso.codigo != Msg::DeducoesInformadasComprovanteSaoMaiores);
}

INSTANTIATE_TEST_SUITE_P(Comprovante, Deducoes,
                         ::testing::Values(CasoDeducao{"Maiores", false, reaisComprovante(1500),
                                                       Msg::DeducoesInformadasComprovanteSaoMaiores},
                                           CasoDeducao{"Menores", false, reaisComprovante(400),
                                                       Msg::ExisteDiferencaEntreSomaDeducoes},
                                           CasoDeducao{"Iguais", false, reaisComprovante(1000), Msg::SemErro},
                                           CasoDeducao{"NenhumaDigitada", false, 0,
                                                       Msg::ExisteDiferencaEntreSomaDeducoes},
                                           CasoDeducao{"Especializadas", true, 0, Msg::SemErro}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Comprovantes, DeducoesEspecializadasSomamNasLinhasDoQuadro3) {
    TComprovantePF c(&beneficiario);
    TZorvItem& item = Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(20000));
    item.GetTributaveis().GetDeducaoPO(1).SetValor(reaisComprovante(100));
    item.GetTributaveis().GetDeducaoPP(2).SetValor(reaisComprovante(200));
    item.GetTributaveis().GetDeducaoPA(3).SetValor(reaisComprovante(300));
    // Deductions under suspended collection count in the same line as the ordinary ones, whatever
    // their month: 100.00 from January and 10.00 from April give 110.00.
    item.GetSubJudice().GetDeducaoPO(4).SetValor(reaisComprovante(10));
    c.AdicionaItem(item);
    ASSERT_TRUE(c.Quadro3().GetDeducaoEspecializada());
    EXPECT_EQ(c.Quadro3().GetPrevOficial(), nullptr);
    EXPECT_EQ(c.Quadro3().GetTotPrevOficial()->GetValor(), reaisComprovante(110));
    EXPECT_EQ(c.Quadro3().GetTotPrevPrivada()->GetValor(), reaisComprovante(200));
    EXPECT_EQ(c.Quadro3().GetTotPensaoAlim()->GetValor(), reaisComprovante(300));
}

// ---- Box 4 -------------------------------------------------------------------------------

struct CasoTeto {
    const char* ano;
    const char* valor;
    // Expected error code, where 0 means that the value is accepted.
    quint16 codigo;
};
void PrintTo(const CasoTeto& c, std::ostream* os) {
    *os << c.ano << " " << c.valor;
}

class TetoMais65 : public ::testing::TestWithParam<CasoTeto> {};

TEST_P(TetoMais65, TetoDoAnoCalendario) {
    const CasoTeto& caso = GetParam();
    TMonetarioMais65 valor;
    // The year has to be set before the text, because SetTexto is where the limit is checked and
    // the limit depends on the year.
    valor.AnoCalendario = QString::fromLatin1(caso.ano);
    quint16 codigo = 0;
    try {
        valor.SetTexto(QString::fromLatin1(caso.valor));
    } catch (const TErro& e) {
        codigo = e.Codigo();
    }
    EXPECT_EQ(codigo, caso.codigo);
    // A refused text must leave no trace: the value still reads 0,00 and not the rejected amount.
    EXPECT_EQ(valor.GetTexto(), codigo ? QStringLiteral("0,00") : QString::fromLatin1(caso.valor));
}

// The limit follows the year, so one amount can be refused in one and accepted in another:
// 16231,45 fails for 2003 and 2005 but passes for 2012. The two rows for 2009 sit on either side
// of the edge, one centavo apart. The last row is refused in a year that takes the other amount,
// and with a code of its own.
INSTANTIATE_TEST_SUITE_P(
    Comprovante, TetoMais65,
    ::testing::Values(CasoTeto{"2000", "11700,00", 0}, CasoTeto{"2001", "11700,01", 111},
                      CasoTeto{"2002", "16231,44", 0}, CasoTeto{"2003", "16231,45", 112},
                      CasoTeto{"2005", "16231,45", 112}, CasoTeto{"2006", "16249,45", 113},
                      CasoTeto{"2007", "17077,98", 114}, CasoTeto{"2008", "17846,54", 115},
                      CasoTeto{"2009", "18649,68", 116}, CasoTeto{"2009", "18649,67", 0},
                      CasoTeto{"2012", "16231,45", 0}, CasoTeto{"2012", "100000000000,00", 108}));

TEST_F(Comprovantes, LinhaUmDoQuadro4TemOAnoDaDeclaracao) {
    TComprovantePF c(&beneficiario);
    EXPECT_EQ(c.Quadro4().Linha01.AnoCalendario, QStringLiteral("2012"));
}

TEST_F(Comprovantes, FrasesDaLinha7UmaVezEDescricaoDeCadaItem) {
    TComprovantePF c(&beneficiario);
    // Both items carry the same kinds of exempt income but different descriptions. The fixed
    // phrases must therefore appear once, while the two descriptions are both added at the end.
    for (const char* outros : {"Premio", "Auxilio"}) {
        TZorvItem& item = Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(1000));
        item.GetIsentos().GetVoluntarioCopa(2).SetValor(reaisComprovante(50));
        item.GetIsentos().GetBolsaMedicoResidente(13).SetValor(reaisComprovante(7));
        item.GetIsentos().AnualOutros.SetValor(reaisComprovante(3));
        item.GetIsentos().EspecificarOutros.SetTexto(QString::fromLatin1(outros));
        c.AdicionaItem(item);
    }
    TQuadroRendIsentos& q4 = c.Quadro4();
    EXPECT_EQ(
        q4.Descricao.GetTexto(),
        QStringLiteral("Benefícios indiretos e reembolso de despesas recebidos por Voluntários da Fifa, da "
                       "Subsidiária Fifa no Brasil ou do LOC, Bolsas de estudo pagos ou creditados aos "
                       "médicos-residentes, Premio, Auxilio"));
    EXPECT_EQ(q4.AcumuladoVoluntarioCopa.GetValor(), reaisComprovante(100));
    EXPECT_EQ(q4.AcumuladoBolsaMedicoResidente.GetValor(), reaisComprovante(14));
    EXPECT_EQ(q4.Linha07.GetValor(), reaisComprovante(2 * (3 + 50 + 7)));

    QStringList linhas;
    c.InformaIsentosOutros(linhas);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("Rendimentos isentos outros:"),
                           QStringLiteral(" - Benefícios indiretos e reembolso de despesas recebidos por "
                                          "Voluntário da Fifa, da Subsidiária Fifa no Brasil ou do LOC: "
                                          "R$100,00"),
                           QStringLiteral(" - Bolsas de estudo pagos ou creditados aos médicos-residentes: "
                                          "R$ 14,00")}));
}

// ---- Complementary information -----------------------------------------------------

TEST_F(Comprovantes, ExigibilidadeSuspensaComCabecalhoE13o) {
    TComprovantePF c(&beneficiario);
    // Three items cover the combinations: A has a month with a deposit and a thirteenth without
    // one, B has nothing suspended, and C has a thirteenth alone.
    TZorvItem& comDeposito =
        Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(1000), QStringLiteral("A"));
    comDeposito.GetSubJudice().GetRendimento(5).SetValor(reaisComprovante(2000));
    comDeposito.GetSubJudice().GetDepositoJudicial(5).SetValor(reaisComprovante(150));
    comDeposito.GetSubJudice().GetRendimento(13).SetValor(reaisComprovante(900));
    comDeposito.GetSubJudice().GetDeducaoPO(13).SetValor(reaisComprovante(100));
    TZorvItem& semSuspensao =
        Item(QStringLiteral("0588"), QStringLiteral("C"), reaisComprovante(1000), QStringLiteral("B"));
    TZorvItem& so13 =
        Item(QStringLiteral("3533"), QStringLiteral("C"), reaisComprovante(1000), QStringLiteral("C"));
    so13.GetSubJudice().GetRendimento(13).SetValor(reaisComprovante(500));
    so13.GetSubJudice().GetDepositoJudicial(13).SetValor(reaisComprovante(40));
    for (TZorvItem* i : {&comDeposito, &semSuspensao, &so13})
        c.AdicionaItem(*i);

    QStringList linhas;
    c.InformaExigibilidadeSuspensa(linhas);
    const QString cabecalho =
        QString(232, u' ') +
        QStringLiteral("Os rendimentos e os impostos depositados judicialmente, se for o caso, "
                       "a seguir discriminados não foram adicionados às linhas 01 e 05 do "
                       "Quadro 3, e linha 01 do Quadro 5, em razão de estarem com "
                       "exigibilidade suspensa por determinação judicial.");
    // The thirteenth is shown net of its deductions and its deposit: A gives 900 - 100 = 800, C
    // gives 500 - 40 = 460. The May income is shown in full, with the deposit of 150 beside it.
    // Parts without an amount are left out, and B does not appear at all.
    EXPECT_EQ(linhas,
              (QStringList{cabecalho, QStringLiteral(" - A:"),
                           QStringLiteral("    Rendimento Tributável: R$ 2.000,00   Depósito Judicial: "
                                          "R$ 150,00"),
                           QStringLiteral("    Décimo Terceiro Salário: R$ 800,00"), QStringLiteral(" - C:"),
                           QStringLiteral("    Décimo Terceiro Salário: R$ 460,00   Depósito Judicial: "
                                          "R$ 40,00")}));

    // With no suspended income the heading must not be printed either, or it would announce a list
    // that never comes.
    TComprovantePF vazio(&beneficiario);
    vazio.AdicionaItem(semSuspensao);
    QStringList nenhuma;
    vazio.InformaExigibilidadeSuspensa(nenhuma);
    EXPECT_TRUE(nenhuma.isEmpty());
}

TEST_F(Comprovantes, PlanoDeSaudeOperadoraEDependentes) {
    TComprovantePF c(&beneficiario);
    // The list is flat, four entries to a group: marker, number, name and amount. Numbers come
    // without check digits, so 112223330001 is printed as 11.222.333/0001-81 and 111444777 as
    // 111.444.777-35.
    c.PlanoSaude = QStringList{QStringLiteral("|O|"),       QStringLiteral("112223330001"),
                               QStringLiteral("SAUDE BOA"), QStringLiteral("1234,50"),
                               QStringLiteral("|D|"),       QStringLiteral("111444777"),
                               QStringLiteral("FILHO"),     QStringLiteral("100,00"),
                               QStringLiteral("|D|"),       QString(),
                               QStringLiteral("SEM CPF"),   QStringLiteral("0,00")};
    QStringList linhas{QStringLiteral("info")};
    c.InformaPlanoSaude(linhas);
    const QString crlf = QStringLiteral("\r\n");
    // The first dependant shares one entry with the title and the column heads, and later ones get
    // an entry each. Names are padded to 60 characters, "FILHO" with 55 spaces and "SEM CPF" with
    // 53, and a missing CPF leaves its column blank so the rest stays in line.
    EXPECT_EQ(
        linhas,
        (QStringList{QStringLiteral("info"), crlf, QStringLiteral("Despesas Médico-Odonto-Hospitalares"),
                     crlf + QStringLiteral("  Operadora: 11.222.333/0001-81 - SAUDE BOA") + crlf +
                         QStringLiteral("  Valor pago no ano referente ao titular: R$ 1.234,50          "),
                     QStringLiteral("  Valor pago no ano referente aos dependentes:") + crlf +
                         QStringLiteral("  CPF           \tNome") + QString(56, u' ') +
                         QStringLiteral("\t           Valor") + crlf +
                         QStringLiteral("    111.444.777-35\tFILHO") + QString(55, u' ') +
                         QStringLiteral("\tR$        100,00"),
                     QStringLiteral("                  \tSEM CPF") + QString(53, u' ') +
                         QStringLiteral("\tR$          0,00")}));

    TComprovantePF incompleto(&beneficiario);
    // Seven entries do not fill groups of four. Such a list is passed on entry by entry as it
    // stands, with no heading and no formatting.
    const QStringList sete{QStringLiteral("|O|"), QStringLiteral("1"),   QStringLiteral("2"),
                           QStringLiteral("3"),   QStringLiteral("|D|"), QStringLiteral("5"),
                           QStringLiteral("6")};
    incompleto.PlanoSaude = sete;
    QStringList soAsEntradas;
    incompleto.InformaPlanoSaude(soAsEntradas);
    EXPECT_EQ(soAsEntradas, sete);
}

// ---- Modified state ------------------------------------------------------------------

TEST_F(Comprovantes, ModificadoPelaNaturezaOuPelaInformacaoComplementar) {
    // Built without specialised deductions because the private pension field changed further down
    // exists just in that mode.
    TComprovantePF c(&beneficiario, false);
    c.AdicionaItem(Item(QStringLiteral("0561"), QStringLiteral("C"), reaisComprovante(1000)));
    c.SetModificado(false);
    EXPECT_FALSE(c.GetModificado());
    c.Natureza.SetTexto(QStringLiteral("Outra natureza"));
    EXPECT_TRUE(c.GetModificado());
    EXPECT_FALSE(c.NaturezaPadrao());

    c.SetModificado(false);
    c.Quadro3().GetPrevPrivada()->SetTexto(QStringLiteral("10,00"));
    EXPECT_TRUE(c.GetModificado());
}

// ---- RRA box and company lines -------------------------------------------------------

TEST(QuadroRRA, MesesAcimaDe999Virgula9Leem999Virgula9) {
    TQuadroRRA q;
    // Meses takes the amount as given, and the cap shows when it is read through GetMeses. Code
    // that reads the field directly should not count on it being capped.
    q.Meses.SetValor(12345000); // 1234.5
    EXPECT_EQ(q.GetMeses().GetTextoFormatado(), QStringLiteral("999,9"));
    EXPECT_EQ(q.GetMeses().GetValor(), TQuadroRRA::MesesMaximo);
    q.Meses.SetValor(125000); // 12.5
    EXPECT_EQ(q.GetMeses().GetTextoFormatado(), QStringLiteral("12,5"));
}

TEST_F(Comprovantes, NaturezaDaLinhaDaEmpresaVoltaAoPadrao) {
    TZorvItem& item = Item(QStringLiteral("1708"), QStringLiteral("C"), reaisComprovante(10),
                           QStringLiteral("Serviços Profissionais"));
    TCodigoRetencao codigo;
    item.GetCodigoRetencao().CopiaPara(codigo);
    TRendimentoMensalPJ linha(item, codigo, 1);
    EXPECT_EQ(linha.Rendimento.GetValor(), reaisComprovante(10));
    EXPECT_EQ(linha.GetNatureza(), QStringLiteral("Serviços Profissionais"));

    linha.SetNatureza(QStringLiteral("  Consultoria  "));
    EXPECT_FALSE(linha.NaturezaPadrao());
    EXPECT_EQ(linha.GetNatureza(), QStringLiteral("Consultoria"));
    EXPECT_TRUE(linha.Modificado);

    linha.Modificado = false;
    // The text is trimmed and compared without regard to case, so this counts as the standard
    // wording and reads back in its original spelling. It still marks the line as modified,
    // because the line held "Consultoria" before. The flag was lowered by hand just above so that
    // this true is a new one.
    linha.SetNatureza(QStringLiteral("  serviços profissionais "));
    EXPECT_TRUE(linha.NaturezaPadrao());
    EXPECT_TRUE(linha.Modificado);
    EXPECT_EQ(linha.GetNatureza(), QStringLiteral("Serviços Profissionais"));
}

struct CasoPJ {
    const char* nome;
    const char* regime;
    bool in4;
    int linhas;
};
void PrintTo(const CasoPJ& c, std::ostream* os) {
    *os << c.nome;
}

class ComprovanteEmpresa : public Comprovantes, public ::testing::WithParamInterface<CasoPJ> {};

TEST_P(ComprovanteEmpresa, LinhaPorMesComRendimento) {
    const CasoPJ& caso = GetParam();
    // The fixture's beneficiary is a person, so the company gets its own, declared before the
    // statement that keeps using it.
    TBeneficiarioZorv empresa(&zorv);
    empresa.AtribuiNi(QStringLiteral("11.222.333/0001-81"));
    TComprovantePJ c(&empresa);
    TZorvItem& item = Item(QStringLiteral("1708"), QString::fromLatin1(caso.regime));
    item.GetCodigoRetencao().SetIn4(caso.in4);
    // Income in March, November and month 13 gives two lines, not three: the thirteenth gets none.
    // January has none either, since Item left it at 0.
    item.GetTributaveis().GetRendimento(3).SetValor(reaisComprovante(500));
    item.GetTributaveis().GetImpostoRetido(3).SetValor(reaisComprovante(7));
    item.GetTributaveis().GetRendimento(11).SetValor(reaisComprovante(800));
    item.GetTributaveis().GetRendimento(13).SetValor(reaisComprovante(900));
    c.AdicionaItem(item);

    EXPECT_EQ(c.GetQuantidadeItens(), 1);
    ASSERT_EQ(c.GetQuantidadeLinhas(), caso.linhas);
    EXPECT_EQ(c.TemRendimentos(), caso.linhas > 0);
    // Regimes F and N still count the item but produce no lines, so there is nothing to index
    // below.
    if (caso.linhas == 0)
        return;
    EXPECT_EQ(c.LocalizaLinha(QStringLiteral("1708"), 3), 0);
    EXPECT_EQ(c.LocalizaLinha(QStringLiteral("1708"), 11), 1);
    EXPECT_EQ(c.LocalizaLinha(QStringLiteral("1708"), 4), -1);
    EXPECT_EQ(c.GetLinha(0).ImpostoRetido.GetValor(), reaisComprovante(7));
    EXPECT_EQ(c.GetLinha(1).Rendimento.GetValor(), reaisComprovante(800));
    EXPECT_EQ(c.GetLinha(1).GetIn4(), caso.in4);

    c.SetModificado(false);
    EXPECT_FALSE(c.GetModificado());
    // Changing one line has to show on the statement as a whole, which was marked unmodified just
    // before.
    c.GetLinha(1).SetNatureza(QStringLiteral("Outra"));
    EXPECT_TRUE(c.GetModificado());
    c.Limpa();
    EXPECT_FALSE(c.TemRendimentos());
    EXPECT_EQ(c.GetQuantidadeLinhas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Comprovante, ComprovanteEmpresa,
                         ::testing::Values(CasoPJ{"Comum", "C", false, 2}, CasoPJ{"In4", "C", true, 2},
                                           CasoPJ{"RegimeF", "F", false, 0}, CasoPJ{"RegimeN", "N", true, 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
