/*
 * Checks which findings TZorvItem::Verifica reports, on which object, in what order and whether as
 * error or warning. A helper builds an item, lets a lambda edit it, runs the verification into a
 * new TErros and has Achados reduce the result to strings of message, object and type; in
 * "59/25/1" the final 1 is an error, and 0 would be a warning. Whole lists are compared, so an
 * extra finding or a changed order fails too. Code flags come from the registered codes and must
 * be set before the run.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/TAnexoFC.h"
#include "ItemFixture.h"

using namespace zorv;
using namespace zorv::test;

namespace local_ZorvItemVerificaTest {

// Four-decimal units rounded to the nearest one: 10.01 becomes 100100. Plain truncation could
// leave an amount without an exact binary form one unit short, which matters in the cases that sit
// one cent past a limit.
qint64 reais(double valor) {
    return std::llround(valor * 10000);
}

// Code 3208 is registered for each test here with the 13th allowed and no deduction flags, so a
// test adds codes just for other rules.
class ZorvItemVerifica : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        Codigo(QStringLiteral("3208")).SetDecimoTerceiro(true);
    }

    /// Findings of Verifica for an item of code 3208 (13th-salary code, no
    /// deductions) with a person beneficiary, after the edit.
    std::vector<QString> verifica(const std::function<void(TZorvItem&)>& edita,
                                  const QString& codigo = QStringLiteral("3208"),
                                  const QString& ni = kCpfBeneficiario) {
        // The findings leave as strings, so the result does not depend on the item or the error
        // list, which both end with the call.
        auto item = Item(codigo, ni);
        edita(*item);
        TErros erros;
        item->Verifica(erros);
        return Achados(erros);
    }
};

// A January income with nothing else keeps the item clear of findings.
void renda(TZorvItem& item) {
    // Some amount is needed, because an item with zero in all months gets finding 59.
    item.GetTributaveis().GetRendimento(1).SetValor(reais(1000));
}

} // namespace local_ZorvItemVerificaTest
using namespace local_ZorvItemVerificaTest;

TEST_F(ZorvItemVerifica, FindingsCarryTheirExactTextsAndPlaces) {
    auto item = Item(QStringLiteral("3208"));
    item->GetCodigoRetencao().SetCodigo(QStringLiteral("3208"));
    // The flag is turned off in the registered code after the item was built, and the second half
    // of the test still gets finding 61. With the flag on, the same 13th income is accepted, as in
    // ValueChecks.
    consultas.codigos[QStringLiteral("3208")].SetDecimoTerceiro(false);
    TErros erros;
    item->Verifica(erros);
    ASSERT_EQ(Achados(erros), std::vector<QString>{"59/25/1"});
    EXPECT_EQ(erros.GetItem(0).GetMensagem(),
              "Valores iguais a zero em todos os meses: 3208 111.444.777-35.");
    // Pertence is the key of the annex and QuemEh the key of the item, which lead from a finding
    // back to its entry.
    EXPECT_EQ(erros.GetItem(0).Pertence(), "1");
    EXPECT_EQ(erros.GetItem(0).QuemEh(), "42");
    EXPECT_EQ(erros.GetItem(0).Flags(), TErro::BotaoOk);
    EXPECT_NE(dynamic_cast<const EZorvItemError*>(&erros.GetItem(0)), nullptr);

    // The list is emptied so that the second run is judged by itself. The amount in month 13 then
    // removes the all-zero finding and brings the one about the 13th.
    erros.Limpa();
    item->GetTributaveis().GetRendimento(13).SetValor(reais(500));
    item->Verifica(erros);
    ASSERT_EQ(Achados(erros), std::vector<QString>{"61/25/1"});
    EXPECT_EQ(erros.GetItem(0).GetMensagem(),
              "Décimo terceiro indevido para o código de receita 3208 111.444.777-35 13.");
}

// Annex and process indicator choose the objects that findings point to. The own annex uses 22 to
// 25, a fund the same places plus 8, 30 to 33, and a process plus 16, 38 to 41. The process case
// keeps the fund annex, so the indicator alone makes that last step.
TEST_F(ZorvItemVerifica, ObjectCodesFollowTheAnnex) {
    TAnexoFC fundo(&zorv);
    fundo.SetFonteDk(QStringLiteral("5"));
    struct Caso {
        const char* nome;
        TZorvAnexo* anexo;
        qint16 processo;
        std::vector<QString> esperado;
    };
    const Caso casos[] = {
        {"own", &zorv, 0, {"23/1", "24/1", "72/22/1", "59/25/1"}},
        {"fund", &fundo, 0, {"31/1", "32/1", "72/30/1", "59/33/1"}},
        {"process", &fundo, 1, {"39/1", "40/1", "72/38/1", "59/41/1"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // One item is made to fail in four ways: an unregistered code, wrong check digits, an
        // empty name and no amounts.
        auto item = Item(QStringLiteral("9999"), QStringLiteral("111.444.777-36"), caso.anexo);
        item->GetBeneficiario().Nome.SetTextoRegistrandoErro(QString());
        item->IndicadorProcesso = caso.processo;
        TErros erros;
        item->Verifica(erros);
        std::vector<QString> achados;
        for (const auto& erro : erros) {
            EXPECT_EQ(erro->Pertence(), caso.anexo->GetFonteDk());
            EXPECT_EQ(erro->QuemEh(), "42");
            // The number and the name are reported by their own classes.
            achados.push_back(
                erro->Mensagem() == Msg::CodigoReceitaInvalidoNaoInformado ||
                        erro->Mensagem() == Msg::ValoresIguaisZeroTodosMeses
                    ? QStringLiteral("%1/%2/%3")
                          .arg(erro->Codigo())
                          .arg(NumeroObjeto(erro->Objeto()))
                          .arg(erro->Tipo())
                    : QStringLiteral("%1/%2").arg(NumeroObjeto(erro->Objeto())).arg(erro->Tipo()));
        }
        EXPECT_EQ(achados, caso.esperado);
        ASSERT_GE(erros.Quantidade(), 3u);
        // The third finding is the one about the code. Its arguments are separated by a semicolon,
        // and the invalid number is still shown formatted.
        EXPECT_EQ(erros.GetItem(2).Args(), "9999;111.444.777-36");
    }
}

TEST_F(ZorvItemVerifica, ValueChecks) {
    Codigo(QStringLiteral("3249"));
    Codigo(QStringLiteral("5706"));
    Codigo(QStringLiteral("6800"));
    Codigo(QStringLiteral("0561")).SetDeducaoPrevidenciaOficial(true);
    Codigo(QStringLiteral("0561")).SetDecimoTerceiro(true);
    Codigo(QStringLiteral("1889")).SetIsentoMolestiaGrave(true);
    Codigo(QStringLiteral("1889")).SetDecimoTerceiro(true);
    const QString cnpj = ComDigitos(QStringLiteral("998877660001"));
    using Edita = std::function<void(TZorvItem&)>;
    // Returns an edit that sets the illness indicator, the report date and 100.00 in each listed
    // month. The date is kept as a bare pointer, so it has to be a literal. A month counts from
    // its first day: with a report of 15/03, January and March are refused and April passes, while
    // with 01/03 March passes. The 13th counts as December, so a report of 02/12 refuses it.
    auto molestia = [](const char* laudo, std::initializer_list<int> lista) -> Edita {
        // A copy: the list's array ends with the call, the edit runs later.
        return [laudo, meses = std::vector<int>(lista)](TZorvItem& i) {
            i.GetInMolestia().SetTexto(QStringLiteral("S"));
            i.GetDataLaudo().SetTexto(QString::fromLatin1(laudo));
            for (int mes : meses)
                i.GetTributaveis().GetMolestia(mes).SetValor(reais(100));
        };
    };
    struct Caso {
        const char* nome;
        QString codigo;
        QString ni;
        Edita edita;
        std::vector<QString> esperado;
    };
    // The expected lists also show what is not reported. Two illness months without a report date
    // give 228 once. An impossible date gives 227 and no month finding, and an empty date mask
    // counts as no date. Exempt income alone is enough to avoid the all-zero finding.
    const std::vector<Caso> casos = {
        {"clean", "3208", kCpfBeneficiario, renda, {}},
        {"13th under a 13th code",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) { i.GetTributaveis().GetRendimento(13).SetValor(reais(10)); },
         {}},
        {"13th of a company",
         "3208",
         cnpj,
         [](TZorvItem& i) { i.GetTributaveis().GetRendimento(13).SetValor(reais(10)); },
         {"61/25/1"}},
        {"deduction without deduction flags",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             i.GetTributaveis().GetDeducao(1).SetValor(reais(10));
         },
         {"60/25/1"}},
        {"judicial deduction without itemised flags",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             // The suspended deduction is reported twice, as a deduction the code does not allow
             // and as a suspended amount under a code without suspension.
             i.GetSubJudice().GetDeducao(2).SetValor(reais(10));
         },
         {"60/25/1", "62/25/1"}},
        {"compensation of a code without suspension",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             i.GetCompensacao().GetAnoCalendario(1).SetValor(reais(10));
         },
         {"63/25/1"}},
        {"company with deduction, suspension and compensation",
         "3208",
         cnpj,
         [](TZorvItem& i) {
             // For a company, suspended and compensated amounts give 64 and 65 where a person gets
             // 62 and 63.
             renda(i);
             i.GetTributaveis().GetDeducao(1).SetValor(reais(10));
             i.GetSubJudice().GetDepositoJudicial(4).SetValor(reais(10));
             i.GetCompensacao().GetAnosAnteriores(1).SetValor(reais(10));
         },
         {"60/25/1", "64/25/1", "65/25/1"}},
        {"company withholding more than its income",
         "3208",
         cnpj,
         [](TZorvItem& i) { i.GetTributaveis().GetImpostoRetido(2).SetValor(reais(10)); },
         {"153/25/0", "317/25/1"}},
        {"the same under 6800",
         "6800",
         cnpj,
         [](TZorvItem& i) { i.GetTributaveis().GetImpostoRetido(2).SetValor(reais(10)); },
         {"153/25/0", "317/25/0"}},
        {"5706 with 10.00 a year",
         "5706",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             // The limit includes 10.00: that yearly tax brings the warning, and one cent more, in
             // the next case, clears it.
             i.GetTributaveis().GetImpostoRetido(1).SetValor(reais(10));
         },
         {"136/25/0"}},
        {"5706 with 10.01 a year",
         "5706",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             i.GetTributaveis().GetImpostoRetido(1).SetValor(reais(10.01));
         },
         {}},
        {"extinct code",
         "3249",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             i.GetTributaveis().GetRendimento(2).SetValor(reais(10));
             i.GetSubJudice().GetDepositoJudicial(2).SetValor(reais(10));
             i.GetCompensacao().GetAnoCalendario(2).SetValor(reais(10));
         },
         // The compensation equal to the income also trips the withheld-tax month rule.
         {"118/25/1", "118/27/1", "118/26/1", "156/25/0", "62/25/1", "63/25/1"}},
        {"month rule",
         "0561",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             // Deduction 800 plus tax 200 equal the income of 1000, and equality is enough for the
             // warning.
             i.GetTributaveis().GetDeducao(1).SetValor(reais(800));
             i.GetTributaveis().GetImpostoRetido(1).SetValor(reais(200));
         },
         {"146/25/0"}},
        {"month ceilings of a person",
         "0561",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             // The income is high enough for the month rule to stay quiet, as both amounts add up
             // to 40,000.02. What remains are the two ceilings, each passed by one cent over
             // 20,000.00.
             i.GetTributaveis().GetRendimento(1).SetValor(reais(100000));
             i.GetTributaveis().GetDeducao(1).SetValor(reais(20000.01));
             i.GetTributaveis().GetImpostoRetido(1).SetValor(reais(20000.01));
         },
         {"56/25/0", "55/25/0"}},
        {"illness without report date", "1889", kCpfBeneficiario, molestia("", {2, 3}), {"228/25/0"}},
        {"illness before the report",
         "1889",
         kCpfBeneficiario,
         molestia("15/03/2012", {1, 3, 4, 13}),
         {"226/25/1", "226/25/1"}},
        {"report on the first of the month", "1889", kCpfBeneficiario, molestia("01/03/2012", {3}), {}},
        {"report in the 13th", "1889", kCpfBeneficiario, molestia("02/12/2012", {13}), {"226/25/1"}},
        {"report date of the next year",
         "1889",
         kCpfBeneficiario,
         molestia("01/01/2013", {}),
         {"227/22/1", "59/25/1"}},
        {"report date not a date", "1889", kCpfBeneficiario, molestia("31/02/2012", {1}), {"227/22/1"}},
        {"empty report mask", "1889", kCpfBeneficiario, molestia("  /  /    ", {}), {"59/25/1"}},
        {"other exempt income badly described",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             i.GetIsentos().AnualOutros.SetValor(reais(10));
             i.GetIsentos().EspecificarOutros.SetTexto(QStringLiteral("1234"));
         },
         {"240/52/1"}},
        {"description without amount",
         "3208",
         kCpfBeneficiario,
         [](TZorvItem& i) {
             renda(i);
             i.GetIsentos().EspecificarOutros.SetTexto(QStringLiteral("aluguel"));
         },
         {"241/51/1"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(verifica(caso.edita, caso.codigo, caso.ni), caso.esperado);
    }
}

TEST_F(ZorvItemVerifica, ArgumentForms) {
    Codigo(QStringLiteral("3249"));
    Codigo(QStringLiteral("0561")).SetDeducaoPrevidenciaOficial(true);
    auto item = Item(QStringLiteral("3249"));
    item->GetBeneficiario().Codigo = QStringLiteral("3249");
    // Equal amounts of 10 in February set off the extinct-code finding once for each block, and
    // the compensation equal to the income sets off the month rule too. The description without an
    // amount adds the last finding.
    item->GetTributaveis().GetRendimento(2).SetValor(reais(10));
    item->GetSubJudice().GetRendimento(2).SetValor(reais(10));
    item->GetCompensacao().GetAnosAnteriores(2).SetValor(reais(10));
    item->GetIsentos().EspecificarOutros.SetTexto(QStringLiteral("x"));
    TErros erros;
    item->Verifica(erros);
    std::vector<QString> args;
    for (const auto& erro : erros)
        args.push_back(erro->Args());
    const std::vector<QString> esperado = {
        "3249;3249 111.444.777-35 Fev",
        "3249;3249 Exigibilidade Suspensa 111.444.777-35 Fev",
        "3249;3249 Compensação 111.444.777-35 Fev",
        "3249 111.444.777-35 Fev",
        "3249 111.444.777-35",
        "3249 111.444.777-35",
        ": 3249 111.444.777-35",
    };
    EXPECT_EQ(args, esperado);
    EXPECT_EQ(erros.GetItem(6).GetMensagem(),
              "Valor anual dos rendimentos isentos outros não informado: 3249 111.444.777-35.");

    // Month rule findings name the month.
    auto outro = Item(QStringLiteral("0561"));
    // VerificaValores is called by itself here, so the registered definition with its deduction
    // flag is first copied into the item's own code.
    consultas.codigos[QStringLiteral("0561")].CopiaPara(outro->GetCodigoRetencao());
    outro->GetTributaveis().GetRendimento(12).SetValor(reais(1000));
    outro->GetTributaveis().GetDeducao(12).SetValor(reais(1000));
    erros.Limpa();
    outro->VerificaValores(erros);
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_EQ(erros.GetItem(0).Args(), "0561 111.444.777-35 Dez");
}

TEST_F(ZorvItemVerifica, DeclarantFundRootAndExpectedTax) {
    Codigo(QStringLiteral("0561")).SetDecimoTerceiro(true);
    const QString filial = ComDigitos(QStringLiteral("112223330002"));
    // The declarant as its own beneficiary: an error, or a warning for an ostensible partner.
    EXPECT_EQ(verifica(renda, QStringLiteral("3208"), filial), std::vector<QString>{"181/22/1"});
    // The partner setting lowers the finding from error to warning without removing it. It is set
    // back to 0 below so that later items are judged normally.
    zorv.SetSocioOstensivo(2);
    EXPECT_EQ(verifica(renda, QStringLiteral("3208"), filial), std::vector<QString>{"181/22/0"});
    zorv.SetSocioOstensivo(0);

    // A branch whose root is used by a fund of the declaration.
    const QString outraFilial = ComDigitos(QStringLiteral("998877660002"));
    // The question about fund roots is asked for an administrator of funds. It receives the full
    // number of the branch, and the answer is the name of a fund, or empty when none shares the
    // root.
    zorv.SetAdministradoraFundos(1);
    EXPECT_EQ(verifica(renda, QStringLiteral("3208"), outraFilial), std::vector<QString>{});
    ASSERT_EQ(consultas.raizesPedidas.size(), 1u);
    EXPECT_EQ(consultas.raizesPedidas[0], outraFilial);
    consultas.fundoComRaiz = QStringLiteral("FUNDO X");
    EXPECT_EQ(verifica(renda, QStringLiteral("3208"), outraFilial), std::vector<QString>{"299/23/1"});
    // A head office is not asked about.
    EXPECT_EQ(verifica(renda, QStringLiteral("3208"), ComDigitos(QStringLiteral("998877660001"))),
              std::vector<QString>{});
    // The size is still 2, one question for each branch run. The fund name stays set meanwhile, so
    // the empty list for the head office comes from not asking.
    EXPECT_EQ(consultas.raizesPedidas.size(), 2u);

    // Expected tax of a nature-2 declarant: 27.22 on 2,000.00 a month in 2012.
    Natureza(2);
    // The returned edit runs after this lambda has ended, so it holds retido by value. It fills
    // month 13 too, which is why 0561 was registered with the 13th allowed.
    auto impostoMensal = [](double retido) {
        return [=](TZorvItem& i) {
            for (int mes = 1; mes <= 13; ++mes) {
                i.GetTributaveis().GetRendimento(mes).SetValor(reais(2000));
                i.GetTributaveis().GetImpostoRetido(mes).SetValor(reais(retido));
            }
        };
    };
    EXPECT_EQ(verifica(impostoMensal(27.22), QStringLiteral("0561")), std::vector<QString>{});
    auto achados = verifica(
        [&](TZorvItem& i) {
            // The regular amounts go in first and month 13 is then overwritten; in the other order
            // the change would be lost. A single cent over 27.22 is enough for the warning.
            impostoMensal(27.22)(i);
            i.GetTributaveis().GetImpostoRetido(13).SetValor(reais(27.23));
        },
        QStringLiteral("0561"));
    EXPECT_EQ(achados, std::vector<QString>{"290/25/0"});
}

TEST_F(ZorvItemVerifica, ReachedWarningLimitKeepsErrorsAndDropsWarnings) {
    TErros erros;
    // The loop includes its upper bound and so adds one warning more than MaxAvisos.
    for (int i = 0; i <= TErros::MaxAvisos(); ++i)
        erros.Adiciona(
            TErro(Msg::DeclaranteBeneficiarioDeleMesmo, QString(), TErro::Aviso, TErro::BotaoOk, 0));
    ASSERT_TRUE(erros.LimiteAtingido());
    // Limpa removes the entries, but the limit stays in force, as the missing warnings at the end
    // show.
    erros.Limpa();
    Codigo(QStringLiteral("5706"));
    auto item = Item(QStringLiteral("5706"));
    // 154 and 136 would be warnings; 60 and 61 are errors.
    item->GetTributaveis().GetRendimento(1).SetValor(reais(10));
    // Tax equal to the income breaks the month rule, and 10.00 in the year is within the limit of
    // 5706, so both warnings would be due. The code is registered without deduction or 13th flags,
    // which gives the two errors.
    item->GetTributaveis().GetImpostoRetido(1).SetValor(reais(10));
    item->GetTributaveis().GetDeducao(1).SetValor(reais(10));
    item->GetTributaveis().GetRendimento(13).SetValor(reais(10));
    item->Verifica(erros);
    EXPECT_EQ(Achados(erros), (std::vector<QString>{"60/25/1", "61/25/1"}));
}
