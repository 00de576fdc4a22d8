/*
 * Stores income statements of persons and companies in a declaration's database file and reads
 * them back, checking what is written, what is left out and what is deleted. The items live in
 * memory only: a statement receives them through AdicionaItem, and the collections store just what
 * was typed on top, such as natures, notes and partial amounts. For that reason a test adds the
 * items before it calls Carrega. Collections save one record at a time in interactive use, while
 * the batch test at the end groups its commits and watches the row count from outside.
 */
#include "persistence/TColecaoComprovantePF.h"

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/TBeneficiarioZorv.h"
#include "model/TComprovantePF.h"
#include "model/TComprovantePJ.h"
#include "model/TZorvItem.h"
#include "persistence/TColecaoCompensavel.h"
#include "persistence/TColecaoComprovantePJ.h"
#include "persistence/TColecaoZorv.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Turns whole reais into the fixed-point value of TMonetario, which has four decimals: reais(20)
// is 200000, and the raw 12345678 used below is 1234.5678. Amounts with cents must be written raw.
constexpr qint64 reais(qint64 valor) {
    return valor * TMonetario::Escala;
}

// Numbers without check digits, nine for the person and twelve for the company, as the tables hold
// them.
const QString kBasePessoa = QStringLiteral("111444777");
const QString kBaseEmpresa = QStringLiteral("112223330001");

/// A stored declaration of a company and beneficiaries of it; items are
/// made in memory and added to the statements directly.
class ComprovantesBanco : public CatalogoFixture {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this test the
        // code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        m_zorv = &declaracao(kCnpj);
        TColecaoZorv zorvs;
        zorvs.Inclui(*m_zorv);
        // Statements are saved under the declaration's key, and with an empty one nothing is
        // stored.
        ASSERT_FALSE(m_zorv->GetZorvDk().isEmpty());
        pessoa = std::make_unique<TBeneficiarioZorv>(m_zorv);
        pessoa->AtribuiBase(kBasePessoa);
        empresa = std::make_unique<TBeneficiarioZorv>(m_zorv);
        empresa->AtribuiBase(kBaseEmpresa);
    }
    void TearDown() override {
        // Items and beneficiaries were built with pointers to the declaration, so they are
        // released before the base fixture is taken down.
        m_itens.clear();
        empresa.reset();
        pessoa.reset();
        CatalogoFixture::TearDown();
    }

    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    QList<QVariantList> linhasDe(const QString& sql) { return linhas(arquivo(), sql); }

    // Makes an item of annex 0 with a retention code set by hand, without a catalogue search. The
    // summary passed here becomes the default nature of a statement that receives the item.
    TZorvItem& Item(const QString& codigo, const QString& regime, const QString& resumo) {
        auto item = std::make_unique<TZorvItem>(m_zorv, m_zorv);
        item->IndicadorAnexo = QStringLiteral("0");
        item->GetCodigoRetencao().SetCodigo(codigo);
        item->GetCodigoRetencao().SetRegime(regime);
        item->GetCodigoRetencao().SetResumo(resumo);
        m_itens.push_back(std::move(item));
        return *m_itens.back();
    }

    TZorv* m_zorv = nullptr;
    std::unique_ptr<TBeneficiarioZorv> pessoa;
    std::unique_ptr<TBeneficiarioZorv> empresa;

private:
    // Holding pointers keeps the references returned by Item valid when the vector grows, and the
    // items outlive the statements that use them.
    std::vector<std::unique_ptr<TZorvItem>> m_itens;
};

// ---- Person statements ---------------------------------------------------------------------

TEST_F(ComprovantesBanco, PessoaGravaEVoltaComNaturezaDeducoesEInformacao) {
    TZorvItem& item = Item(QStringLiteral("0561"), QStringLiteral("C"), QStringLiteral("Trabalho"));
    item.GetTributaveis().GetRendimento(1).SetValor(reais(5000));
    {
        // With false the deductions are typed by hand; with the default argument they are summed
        // from the items, and the typed amounts of this test would have no place.
        TComprovantePF c(pessoa.get(), false);
        c.AdicionaItem(item);
        c.Natureza.SetTexto(QStringLiteral("Salario de diretor"));
        c.Quadro3().GetPrevOficial()->SetValor(12345678);
        c.Quadro3().GetPensaoAlim()->SetValor(reais(20));
        // The text has 58 x, two spaces and ten y. What is stored ends with the last x, so the
        // tail is cut and the spaces before it are not kept.
        c.Quadro4().DescricaoLinha08.SetTexto(QString(58, u'x') + QStringLiteral("  yyyyyyyyyy"));
        c.InfoCompl.SetTexto(QStringLiteral("Linha um\r\nLinha dois"));
        TColecaoComprovantePF colecao(*m_zorv);
        // The result tells what happened: 1 for a new row, 2 for an update of the existing one.
        // The query below finds a single row after both calls.
        EXPECT_EQ(colecao.GravaComprovante(c), 1);
        EXPECT_EQ(colecao.GravaComprovante(c), 2);
        EXPECT_EQ(colecao.GetContadorGravacoes(), 0); // interactive: committed at once
    }
    const auto linha = linhasDe(QStringLiteral(
        "SELECT Q2NT, Q3L2, Q3L3, Q3L4, Q4L8DESCR FROM COMPROVS_PF WHERE NR_PF = '111444777'"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("Salario de diretor"));
    EXPECT_EQ(linha[0][1].toString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("0.0000"));
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("20.0000"));
    EXPECT_EQ(linha[0][4].toString(), QString(58, u'x'));

    TComprovantePF lido(pessoa.get(), false);
    // The item comes first because it supplies the default nature, which the stored text then
    // replaces.
    lido.AdicionaItem(item);
    TColecaoComprovantePF colecao(*m_zorv);
    EXPECT_TRUE(colecao.Carrega(lido));
    EXPECT_EQ(lido.Natureza.GetTexto(), QStringLiteral("Salario de diretor"));
    EXPECT_EQ(lido.Quadro3().GetPrevOficial()->GetValor(), 12345678);
    EXPECT_EQ(lido.Quadro3().GetPensaoAlim()->GetValor(), reais(20));
    EXPECT_EQ(lido.InfoCompl.GetTexto(), QStringLiteral("Linha um\r\nLinha dois"));
    EXPECT_TRUE(m_fins.isEmpty());
}

TEST_F(ComprovantesBanco, PessoaComNaturezaPadraoGravaVazioESemLinhaLimpaOQueSeDigitou) {
    TZorvItem& item = Item(QStringLiteral("0561"), QStringLiteral("C"), QStringLiteral("Trabalho"));
    item.GetTributaveis().GetRendimento(1).SetValor(reais(5000));
    item.GetTributaveis().GetDeducaoPO(1).SetValor(reais(300));
    TColecaoComprovantePF colecao(*m_zorv);
    {
        TComprovantePF c(pessoa.get());
        c.AdicionaItem(item);
        // Equal to the item's summary once case and outer spaces are ignored, so it counts as the
        // default and an empty text is stored. The statement thus keeps following the item.
        c.Natureza.SetTexto(QStringLiteral("  trabalho "));
        EXPECT_EQ(colecao.GravaComprovante(c), 1);
    }
    const auto linha =
        linhasDe(QStringLiteral("SELECT Q2NT, Q3L2 FROM COMPROVS_PF WHERE NR_PF = '111444777'"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QString());
    EXPECT_EQ(linha[0][1].toString(), QStringLiteral("300.0000")); // itemised: the items' sum

    TBeneficiarioZorv outra(m_zorv);
    // This person has no row in COMPROVS_PF. The values typed next exist only to show that a load
    // without a row clears them instead of leaving them from an earlier beneficiary.
    outra.AtribuiBase(QStringLiteral("222333444"));
    TComprovantePF semLinha(&outra, false);
    semLinha.AdicionaItem(item);
    semLinha.Quadro3().GetPrevOficial()->SetValor(reais(9));
    semLinha.InfoCompl.SetTexto(QStringLiteral("digitado"));
    semLinha.Quadro4().Linha08.SetValor(reais(4));
    EXPECT_FALSE(colecao.Carrega(semLinha));
    EXPECT_EQ(semLinha.Quadro3().GetPrevOficial()->GetValor(), 0);
    EXPECT_EQ(semLinha.Quadro4().Linha08.GetValor(), 0);
    EXPECT_TRUE(semLinha.InfoCompl.GetTexto().isEmpty());
    // What the items gave stays.
    EXPECT_EQ(semLinha.Quadro3().GetTotRend().GetValor(), reais(5000));
    EXPECT_EQ(semLinha.Natureza.GetTexto(), QStringLiteral("Trabalho"));
}

TEST_F(ComprovantesBanco, SemChaveDaDeclaracaoNadaSeGrava) {
    TColecaoComprovantePF colecao(*m_zorv);
    // The key is removed after the collection was built, so it has to be examined at the time of
    // saving. The result 0 means nothing was written.
    m_zorv->SetZorvDk(QString());
    TComprovantePF c(pessoa.get());
    c.InfoCompl.SetTexto(QStringLiteral("x"));
    EXPECT_EQ(colecao.GravaComprovante(c), 0);
    EXPECT_TRUE(linhasDe(QStringLiteral("SELECT NR_PF FROM COMPROVS_PF")).isEmpty());
}

TEST_F(ComprovantesBanco, PlanoDeSaudeEQuadrosDeRraDosAnexos) {
    // Titular 11 and accumulated-income item 4 belong to another person and must not show up.
    // Dependent 100 has a number and no name, dependent 101 a name and no number. The COMPROVS_PF
    // row has only its key, enough for Carrega to return true.
    executa(arquivo(), QStringLiteral(R"(
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '112223330001', 'SAUDE BOA');
INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '222333444', 'FILHA CADASTRADA');
INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) VALUES (1, '2', '112223330001');
INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (10, 1, '1', '111444777', 1234.5);
INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (11, 1, '1', '999888777', 1);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_VL_PAGO) VALUES (100, 10, '1', '222333444', 10);
INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) VALUES (101, 10, 'SEM CPF', 20);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN, VL_RENDIME_DEZ, VL_RETIDO_MAR, QTDE_MESES_JAN, QTDE_MESES_FEV)
    VALUES (1, '1', '1', '111444777', 'Aposentadoria', NULL, 100, 50.25, 7, 1000, 234.5);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_CUSTAS_JUL, VL_DEDUCAO_PO_AGO, VL_DEDUCAO_PA_JUL, VL_MOLESTIA_NOV, QTDE_MESES_MAR)
    VALUES (2, '1', '1', '111444777', NULL, '00012345620124010000', 3, 4, 5, 6, 12.5);
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO)
    VALUES (3, '1', '1', '111444777', 'Pensao', '00099999920124010000');
INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA) VALUES (4, '1', '1', '999888777', 'Outro');
INSERT INTO COMPROVS_PF (NR_PF) VALUES ('111444777');
)"));
    TComprovantePF c(pessoa.get());
    TColecaoComprovantePF colecao(*m_zorv);
    ASSERT_TRUE(colecao.Carrega(c));
    // A flat list in groups of four: marker, number, name and amount with a decimal comma. Names
    // missing from the plan tables come from BENEFICIARIOS, as with SAUDE BOA and FILHA
    // CADASTRADA. The dependent without a number comes first although its id is higher.
    EXPECT_EQ(
        c.PlanoSaude,
        (QStringList{QStringLiteral("|O|"), QStringLiteral("112223330001"), QStringLiteral("SAUDE BOA"),
                     QStringLiteral("1234,50"), QStringLiteral("|D|"), QString(), QStringLiteral("SEM CPF"),
                     QStringLiteral("20,00"), QStringLiteral("|D|"), QStringLiteral("222333444"),
                     QStringLiteral("FILHA CADASTRADA"), QStringLiteral("10,00")}));

    // Three of the four items belong to this person.
    ASSERT_EQ(c.Rra.Quantidade(), 3);
    // Ordered by process, a missing one first, then by nature.
    const TQuadroRRA& semProcesso = c.Rra.GetItem(0);
    EXPECT_EQ(semProcesso.Titulo.GetTexto(), QStringLiteral("Aposentadoria"));
    // The months are added up: 100 in January and 50.25 in December make 150.25, held as 1502500.
    EXPECT_EQ(semProcesso.TotalRendimento.GetValor(), 1502500);
    EXPECT_EQ(semProcesso.ImpostoRetido.GetValor(), reais(7));
    // The months sum to 1000 + 234.5 = 1234.5, more than the field can show, so it stays at its
    // largest value.
    EXPECT_EQ(semProcesso.GetMeses().GetTextoFormatado(), QStringLiteral("999,9"));
    const TQuadroRRA& soProcesso = c.Rra.GetItem(1);
    // The title is built from what exists: the nature alone, the process alone with its label, or
    // both joined by a dash as in the third item.
    EXPECT_EQ(soProcesso.Titulo.GetTexto(), QStringLiteral("Processo Nº: 00012345620124010000"));
    EXPECT_EQ(soProcesso.Natureza.GetTexto(), QString());
    EXPECT_EQ(soProcesso.Custas.GetValor(), reais(3));
    EXPECT_EQ(soProcesso.PrevidenciaOficial.GetValor(), reais(4));
    EXPECT_EQ(soProcesso.PensaoAlimenticia.GetValor(), reais(5));
    EXPECT_EQ(soProcesso.IsentoMolestia.GetValor(), reais(6));
    EXPECT_EQ(soProcesso.GetMeses().GetTextoFormatado(), QStringLiteral("12,5"));
    EXPECT_EQ(c.Rra.GetItem(2).Titulo.GetTexto(),
              QStringLiteral("Pensao - Processo Nº: 00099999920124010000"));
    EXPECT_EQ(c.Rra.GetItem(2).Processo.GetTexto(), QStringLiteral("00099999920124010000"));
}

// ---- Company statements -----------------------------------------------------------------------

TEST_F(ComprovantesBanco, EmpresaGuardaSoNaturezasDiferentesDoPadrao) {
    // Income in March, May and November gives the statement three lines, numbered 0 to 2 and
    // stored under months 03, 05 and 11.
    TZorvItem& item = Item(QStringLiteral("1708"), QStringLiteral("C"), QStringLiteral("Serviços"));
    for (int mes : {3, 5, 11})
        item.GetTributaveis().GetRendimento(mes).SetValor(reais(100));
    TColecaoComprovantePJ colecao(*m_zorv);
    const QString sql =
        QStringLiteral("SELECT MES, NAT_RENDIMENTO FROM COMPROVS_PJ WHERE NR_PJ = '112223330001' "
                       "ORDER BY MES");
    // Gives a statement as a new session would see it. Carrega succeeds even when nothing is
    // stored yet, and the modified mark is cleared afterwards so that only later edits count as
    // changes.
    auto novo = [&] {
        auto c = std::make_unique<TComprovantePJ>(empresa.get());
        c->AdicionaItem(item);
        EXPECT_TRUE(colecao.Carrega(*c));
        c->SetModificado(false);
        return c;
    };
    {
        auto c = novo();
        c->GetLinha(0).SetNatureza(QStringLiteral("Consultoria"));
        c->GetLinha(1).SetNatureza(QStringLiteral("Assessoria"));
        c->GetLinha(2).SetNatureza(QStringLiteral("serviços")); // the default: nothing to store
        c->InfoComplIn4.SetTexto(QStringLiteral("in4"));
        colecao.GravaComprovante(*c);
    }
    // November has no row because its nature equals the summary apart from case.
    EXPECT_EQ(linhasDe(sql), (QList<QVariantList>{{QStringLiteral("03"), QStringLiteral("Consultoria")},
                                                  {QStringLiteral("05"), QStringLiteral("Assessoria")}}));
    {
        auto c = novo();
        EXPECT_EQ(c->GetLinha(0).GetNatureza(), QStringLiteral("Consultoria"));
        // A line without a stored row falls back to the item's summary.
        EXPECT_TRUE(c->GetLinha(2).NaturezaPadrao());
        EXPECT_EQ(c->InfoComplIn4.GetTexto(), QStringLiteral("in4"));
        EXPECT_TRUE(c->InfoCompl.GetTexto().isEmpty());
        // One save has to do three things: delete March, which returns to the default even with
        // the capital Ç, update May and insert November.
        c->GetLinha(0).SetNatureza(QStringLiteral("SERVIÇOS"));
        c->GetLinha(1).SetNatureza(QStringLiteral("Assessoria juridica"));
        c->GetLinha(2).SetNatureza(QStringLiteral("Nova"));
        c->InfoComplIn4.Limpa();
        colecao.GravaComprovante(*c);
        EXPECT_EQ(linhasDe(sql),
                  (QList<QVariantList>{{QStringLiteral("05"), QStringLiteral("Assessoria juridica")},
                                       {QStringLiteral("11"), QStringLiteral("Nova")}}));
        // Back to the default within the same session, one of them stored in it.
        c->GetLinha(1).SetNatureza(QStringLiteral("Serviços"));
        c->GetLinha(2).SetNatureza(QStringLiteral("Serviços"));
        colecao.GravaComprovante(*c);
    }
    EXPECT_TRUE(linhasDe(sql).isEmpty());
    // The additional texts have a table of their own, and its row goes away when neither text has
    // content.
    EXPECT_TRUE(linhasDe(QStringLiteral("SELECT NR_PJ FROM COMPROVS_PJ_COMPL")).isEmpty());
    EXPECT_TRUE(m_fins.isEmpty());
}

// ---- Compensable income -----------------------------------------------------------------------

TEST_F(ComprovantesBanco, ParcialGuardadaEApagadaAoVoltarAZero) {
    // Regime P makes the item appear among the statement's partial incomes, with 10000 of income
    // and 1000 of tax as the amounts to be divided.
    TZorvItem& item = Item(QStringLiteral("1889"), QStringLiteral("P"), QStringLiteral("Parcial"));
    item.GetTributaveis().GetRendimento(1).SetValor(reais(10000));
    item.GetTributaveis().GetImpostoRetido(1).SetValor(reais(1000));
    TColecaoCompensavel colecao(*m_zorv);
    const QString sql =
        QStringLiteral("SELECT COD_RETENCAO, REND_COMPENSAVEL, IRRF_COMPENSAVEL FROM COMPENSAVEIS");
    // As with companies, loading succeeds without stored rows, and the mark is cleared so that
    // only the test's own edits count.
    auto novo = [&] {
        auto c = std::make_unique<TComprovantePF>(pessoa.get());
        c->AdicionaItem(item);
        EXPECT_TRUE(colecao.Carrega(*c));
        c->SetModificado(false);
        return c;
    };
    {
        auto c = novo();
        c->GetRendimentoParcial(0).ParteRendimento.SetValor(5);
        // Being modified is not enough to create a row: the mark is up, but both parts are zero.
        c->GetRendimentoParcial(0).ParteRendimento.SetValor(0); // changed, but 0 and 0: nothing to store
        EXPECT_TRUE(c->GetRendimentoParcial(0).GetModificado());
        colecao.GravaCompensaveis(*c);
        EXPECT_TRUE(linhasDe(sql).isEmpty());
        c->GetRendimentoParcial(0).ParteRendimento.SetValor(reais(4000));
        c->GetRendimentoParcial(0).ParteImposto.SetValor(reais(300));
        colecao.GravaCompensaveis(*c);
    }
    EXPECT_EQ(linhasDe(sql), (QList<QVariantList>{{QStringLiteral("1889"), QStringLiteral("4000.0000"),
                                                   QStringLiteral("300.0000")}}));
    {
        auto c = novo();
        EXPECT_EQ(c->GetRendimentoParcial(0).ParteRendimento.GetValor(), reais(4000));
        // The remainder is derived and not stored: 1000 withheld less the 300 loaded leaves 700.
        EXPECT_EQ(c->GetRendimentoParcial(0).ImpostoRestante.GetValor(), reais(700));
        // Both parts must be zero for the save to delete the row.
        c->GetRendimentoParcial(0).ParteRendimento.SetValor(0);
        c->GetRendimentoParcial(0).ParteImposto.SetValor(0);
        colecao.GravaCompensaveis(*c);
    }
    EXPECT_TRUE(linhasDe(sql).isEmpty());
}

TEST_F(ComprovantesBanco, ParcialCarregadaAcimaDoItemEhAjustada) {
    // The row is written by script because its amounts exceed the item's, 20000 against 10000 of
    // income and 5000 against 1000 of tax.
    executa(arquivo(), QStringLiteral("INSERT INTO COMPENSAVEIS (NR_PF, COD_RETENCAO, REND_COMPENSAVEL, "
                                      "IRRF_COMPENSAVEL) VALUES ('111444777', '1889', 20000, 5000);"));
    TZorvItem& item = Item(QStringLiteral("1889"), QStringLiteral("P"), QStringLiteral("Parcial"));
    item.GetTributaveis().GetRendimento(1).SetValor(reais(10000));
    item.GetTributaveis().GetImpostoRetido(1).SetValor(reais(1000));
    TComprovantePF c(pessoa.get());
    // The item supplies the limits, so it must be present before the load; the two parts are then
    // lowered to 10000 and 1000.
    c.AdicionaItem(item);
    TColecaoCompensavel colecao(*m_zorv);
    EXPECT_TRUE(colecao.Carrega(c));
    EXPECT_EQ(c.GetRendimentoParcial(0).ParteRendimento.GetValor(), reais(10000));
    EXPECT_EQ(c.GetRendimentoParcial(0).ParteImposto.GetValor(), reais(1000));
}

// ---- Batch use ------------------------------------------------------------------------------

class ComprovantesEmLote : public ComprovantesBanco {};

TEST_F(ComprovantesEmLote, ConfirmaACada50MilEVoltaCompleto) {
    // More than one commit period and less than two, so the test sees one commit on the way and a
    // remainder written at the end.
    constexpr int kTotal = 60000;
    executa(arquivo(), QStringLiteral("INSERT INTO IMPCOMPS (NR_PF) VALUES ('123456789');"));
    auto base = [](int i) { return QString::number(100000000 + i); };
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM COMPROVS_PF");
    {
        TColecaoComprovantePF colecao(*m_zorv);
        // Leaving interactive mode starts the batch: commits are grouped, duplicates are tracked,
        // and the row put into IMPCOMPS above is gone, so an earlier batch cannot make new numbers
        // look repeated.
        colecao.SetInterativo(false);
        EXPECT_EQ(colecao.GetControlaDuplicatas(), 1);
        EXPECT_EQ(valor(arquivo(), QStringLiteral("SELECT COUNT(*) FROM IMPCOMPS")).toInt(), 0);

        // One beneficiary and one statement serve the whole loop. The statement follows the
        // beneficiary's number as it changes, and the nature is set to that same number so a
        // mixed-up row can be recognised later.
        TBeneficiarioZorv beneficiario(m_zorv);
        TComprovantePF c(&beneficiario, false);
        for (int i = 1; i <= kTotal; ++i) {
            beneficiario.AtribuiBase(base(i));
            c.Natureza.SetTexto(base(i));
            ASSERT_EQ(colecao.GravaComprovante(c), 1) << i;
            // The count is read from outside the batch and sees committed rows only. After
            // PeriodoCommit saves it is still 0; the next save commits, itself included, so the
            // count jumps to i.
            if (i == TColecaoComprovantePF::PeriodoCommit) {
                EXPECT_EQ(valor(arquivo(), contagem).toInt(), 0);
            } else if (i == TColecaoComprovantePF::PeriodoCommit + 1) {
                EXPECT_EQ(valor(arquivo(), contagem).toInt(), i);
            }
        }
        // The counter restarted at that commit. With a period of 50000 it now stands at 60000 -
        // 50000 - 1 = 9999.
        EXPECT_EQ(colecao.GetContadorGravacoes(), kTotal - TColecaoComprovantePF::PeriodoCommit - 1);
        // Number 7 was saved before the commit, so the duplicate record has to survive it. The
        // result 3 means refused, and the total below does not grow.
        beneficiario.AtribuiBase(base(7));
        EXPECT_EQ(colecao.GravaComprovante(c), 3); // already stored in this batch
    }
    // The collection has left its block, and with that the pending rows were committed too.
    EXPECT_EQ(valor(arquivo(), contagem).toInt(), kTotal);

    TColecaoComprovantePF colecao(*m_zorv);
    TBeneficiarioZorv beneficiario(m_zorv);
    // Samples the first row, the last row of the periodic commit and the last row of the
    // remainder, read through a new collection.
    for (int i : {1, TColecaoComprovantePF::PeriodoCommit + 1, kTotal}) {
        beneficiario.AtribuiBase(base(i));
        TComprovantePF lido(&beneficiario, false);
        EXPECT_TRUE(colecao.Carrega(lido)) << i;
        EXPECT_EQ(lido.Natureza.GetTexto(), base(i));
    }
    EXPECT_TRUE(m_fins.isEmpty());
}

} // namespace
