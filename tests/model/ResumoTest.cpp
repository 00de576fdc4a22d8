/*
 * These tests check how the summary totals are kept without a database. AtualizaValores receives
 * the state of an item before and after an edit and moves the totals by the difference, while
 * AtribuiTotais replaces them with recomputed sums and keeps the beneficiary count. Zeroing,
 * copying and the test for judicial values are covered too. The last test inspects the text and
 * the field mapping of the recomputation queries, so that each total is fed exactly once.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "model/TCompensacao.h"
#include "model/TRendimentosTributaveis.h"
#include "model/TResumo.h"
#include "persistence/TConsultasTotaisResumo.h"
#include "model/TSubJudice.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace {

// Works in ten-thousandths: 3 and 33 cents give 30000 + 3300 = 33300.
qint64 reaisResumo(qint64 r, qint64 centavos = 0) {
    return r * 10000 + centavos * 100;
}
// Counts share the monetary type, so a count of 5 is stored as 5 times this scale.
constexpr qint64 um = TMonetario::Escala; // one beneficiary

// One state of an item with its own blocks.
struct Item {
    TRendimentosTributaveis tributaveis;
    TCompensacao compensacao;
    TSubJudice subJudice;
    QString chave;
    int acao = 0;
    // True leaves the stored deductions as they are; false makes AtualizaValores rebuild them from
    // their parts.
    bool deducaoEspecializada = true;
    QString ano = QStringLiteral("2012");

    // The result holds pointers into this Item, so the Item must outlive it. AtualizaValores may
    // also write through them, which the deductions test relies on.
    TResumo::ValoresItem valores() {
        TResumo::ValoresItem v;
        v.Chave = chave;
        v.Acao = acao;
        v.Tributaveis = &tributaveis;
        v.Compensacao = &compensacao;
        v.SubJudice = &subJudice;
        v.DeducaoEspecializada = deducaoEspecializada;
        v.AnoCalendario = ano;
        return v;
    }
};

} // namespace

TEST(Resumo, BeneficiaryCountFollowsKeysAndTheDeleteAction) {
    struct Caso {
        const char* chaveAnterior;
        const char* chaveAtual;
        int acao;
        qint64 esperado;
    } casos[] = {
        {"", "17", 0, 6},   // stored for the first time
        {"17", "17", 0, 5}, // stored again
        {"17", "", 0, 4},   // deleted
        {"", "", 0, 6},     // counted before it has a key
        {"", "", 3, 4},     // taken back before it had a key
        {"", "17", 3, 5},
    };
    for (const Caso& caso : casos) {
        TResumo resumo(nullptr);
        // Every case starts from five, so an expected 6 means one added and 4 means one taken
        // away. With action 3 a missing key costs one, while gaining a key leaves the count
        // unchanged.
        resumo.Beneficiarios.SetValor(5 * um);
        Item anterior;
        Item atual;
        anterior.chave = QString::fromLatin1(caso.chaveAnterior);
        atual.chave = QString::fromLatin1(caso.chaveAtual);
        atual.acao = caso.acao;
        resumo.AtualizaValores(anterior.valores(), atual.valores());
        EXPECT_EQ(resumo.Beneficiarios.GetValor(), caso.esperado * um)
            << caso.chaveAnterior << "->" << caso.chaveAtual << " action " << caso.acao;
        // The text shows the plain count, without the scale.
        EXPECT_EQ(resumo.Beneficiarios.GetTexto(), QString::number(caso.esperado));
    }
}

TEST(Resumo, TotalsMoveByTheYearlyDifferenceOfTheItem) {
    TResumo resumo(nullptr);
    resumo.Rendimento.SetValor(reaisResumo(1000));
    resumo.ImpostoRetido.SetValor(reaisResumo(10));
    resumo.Isentos.SetValor(reaisResumo(77));
    Item anterior;
    Item atual;
    anterior.tributaveis.GetRendimento(12).SetValor(reaisResumo(100));
    atual.tributaveis.GetRendimento(12).SetValor(reaisResumo(150));
    atual.tributaveis.GetImpostoRetido(13).SetValor(reaisResumo(3, 33)); // the 13th counts in the year
    atual.compensacao.GetAnoCalendario(2).SetValor(reaisResumo(4));
    atual.compensacao.GetAnosAnteriores(13).SetValor(reaisResumo(6));
    anterior.subJudice.GetRendimento(1).SetValor(reaisResumo(20));
    atual.subJudice.GetRendimento(1).SetValor(reaisResumo(5));
    atual.subJudice.GetDepositoJudicial(13).SetValor(reaisResumo(8));
    atual.subJudice.GetImpostoRetido(4).SetValor(reaisResumo(2));
    resumo.RendimentoJudicial.SetValor(reaisResumo(100));

    // Each total moves by after minus before, summed over the year. Income goes from 1000 by 150 -
    // 100 to 1050, and judicial income from 100 by 5 - 20 down to 85. Judicial tax is kept apart
    // from the ordinary tax, which only gains the 3.33.
    resumo.AtualizaValores(anterior.valores(), atual.valores());
    EXPECT_EQ(resumo.Rendimento.GetValor(), reaisResumo(1050));
    EXPECT_EQ(resumo.ImpostoRetido.GetValor(), reaisResumo(13, 33));
    EXPECT_EQ(resumo.CompensacaoAnoAtual.GetValor(), reaisResumo(4));
    EXPECT_EQ(resumo.CompensacaoAnosAnteriores.GetValor(), reaisResumo(6));
    EXPECT_EQ(resumo.RendimentoJudicial.GetValor(), reaisResumo(85));
    EXPECT_EQ(resumo.DepositoJudicial.GetValor(), reaisResumo(8));
    EXPECT_EQ(resumo.ImpostoRetidoJudicial.GetValor(), reaisResumo(2));
    // The exempt total does not follow the difference rule: the 77 set above ends up as zero.
    EXPECT_EQ(resumo.Isentos.GetValor(), 0);
}

TEST(Resumo, JudicialTotalsOnlyForAnAcceptedCalendarYear) {
    const std::pair<const char*, bool> anos[] = {
        {"", false}, {"2000", false}, {"2003", true}, {"2012", true}, {"2013", true}};
    for (const auto& [ano, atualiza] : anos) {
        TResumo resumo(nullptr);
        Item anterior;
        Item atual;
        // Only the new state gets the tested year; the old one keeps the default 2012. An empty
        // year or 2000 therefore blocks the judicial totals although the old state has an accepted
        // year.
        atual.ano = QString::fromLatin1(ano);
        atual.subJudice.GetRendimento(3).SetValor(reaisResumo(10));
        atual.subJudice.GetDeducao(3).SetValor(reaisResumo(1));
        atual.subJudice.GetDepositoJudicial(3).SetValor(reaisResumo(2));
        atual.tributaveis.GetRendimento(3).SetValor(reaisResumo(5));
        resumo.AtualizaValores(anterior.valores(), atual.valores());
        EXPECT_EQ(resumo.RendimentoJudicial.GetValor(), atualiza ? reaisResumo(10) : 0) << ano;
        EXPECT_EQ(resumo.DeducaoJudicial.GetValor(), atualiza ? reaisResumo(1) : 0) << ano;
        EXPECT_EQ(resumo.DepositoJudicial.GetValor(), atualiza ? reaisResumo(2) : 0) << ano;
        // Ordinary income moves in every case, whatever the year.
        EXPECT_EQ(resumo.Rendimento.GetValor(), reaisResumo(5)) << ano;
    }
}

TEST(Resumo, DeductionsOfAnItemWithoutItsOwnFlagAreRecomputedFromTheParts) {
    // The same figures run through both modes, because only the flag decides whether parts or
    // stored deductions count.
    for (const bool flagDoItem : {false, true}) {
        TResumo resumo(nullptr);
        Item anterior;
        Item atual;
        atual.deducaoEspecializada = flagDoItem;
        atual.tributaveis.GetDeducaoPO(3).SetValor(reaisResumo(100));
        atual.tributaveis.GetDeducaoPP(3).SetValor(reaisResumo(50));
        atual.tributaveis.GetDeducaoDP(3).SetValor(reaisResumo(171, 97));
        atual.tributaveis.GetDeducao(5).SetValor(reaisResumo(9)); // typed directly, without parts
        resumo.AtualizaValores(anterior.valores(), atual.valores());
        if (!flagDoItem) {
            // 100 + 50 + 171.97 gives 321.97, and it is written back into the item itself. The 9
            // typed into month 5 has no parts, so the rebuild drops it and the total is not
            // 330.97.
            EXPECT_EQ(atual.tributaveis.GetDeducao(3).GetValor(), reaisResumo(321, 97));
            EXPECT_EQ(resumo.Deducao.GetValor(), reaisResumo(321, 97));
        } else {
            // With the flag set the parts are ignored: month 3 stays at zero and only the 9 stored
            // directly reaches the total.
            EXPECT_EQ(atual.tributaveis.GetDeducao(3).GetValor(), 0);
            EXPECT_EQ(resumo.Deducao.GetValor(), reaisResumo(9));
        }
    }
}

TEST(Resumo, ZeroCopyAndJudicialPresence) {
    TResumo resumo(nullptr);
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador tela(&eventos, QStringLiteral("tela"));
    resumo.Rendimento.AdicionaObservador(&tela);
    resumo.Rendimento.SetValor(reaisResumo(5));
    resumo.Titulares.SetValor(3 * um);
    resumo.Zera();
    // Zeroing also sets the state flag to 1.
    EXPECT_EQ(resumo.ValorOk, 1);
    for (TMonetario* valor : resumo.Valores())
        EXPECT_EQ(valor->GetValorBruto(), 0);
    // One notification comes from storing 5 and one from zeroing it, so Zera does tell the
    // observers.
    EXPECT_EQ(tela.Contagem(QStringLiteral("alterado")), 2);
    // The observer is declared after the summary and thus destroyed before it. It has to be
    // detached first, or the summary would keep a pointer to a dead object.
    resumo.Rendimento.RemoveObservador(&tela);

    EXPECT_FALSE(resumo.TemValoresJudiciais());
    resumo.Rendimento.SetValor(reaisResumo(1));
    resumo.ImpostoRetido.SetValor(reaisResumo(1));
    // Ordinary income and tax do not count as judicial.
    EXPECT_FALSE(resumo.TemValoresJudiciais());
    EXPECT_FALSE(resumo.JudiciaisPresentes);
    // The smallest unit, 0.0001, in a compensation total is enough to make the answer true.
    resumo.CompensacaoAnosAnteriores.SetValor(1);
    EXPECT_TRUE(resumo.TemValoresJudiciais());
    EXPECT_TRUE(resumo.JudiciaisPresentes);

    resumo.Deducao.SetValor(-reaisResumo(7)); // a negative total is copied as 0
    resumo.PagoTitulares.SetValor(reaisResumo(12, 34));
    resumo.ValorOk = 0;
    TResumo copia(nullptr);
    // The copy starts with other values, so the checks prove that they are overwritten: 99 by the
    // zero that stands for the negative total, and the flag 1 by 0.
    copia.Deducao.SetValor(reaisResumo(99));
    copia.ValorOk = 1;
    resumo.CopiaPara(copia);
    EXPECT_EQ(copia.Deducao.GetValorBruto(), 0);
    EXPECT_EQ(copia.PagoTitulares.GetValor(), reaisResumo(12, 34));
    EXPECT_EQ(copia.CompensacaoAnosAnteriores.GetValor(), 1);
    EXPECT_EQ(copia.ValorOk, 0);
}

TEST(Resumo, RecomputedTotalsAreStoredAndTheBeneficiaryCountKept) {
    TResumo resumo(nullptr);
    resumo.Beneficiarios.SetValor(7 * um);
    TResumo::Totais totais;
    // 12340000 + 5678 gives 12345678, which shows that all four decimals are kept.
    totais.TotalRendimento = reaisResumo(1234) + 5678;
    totais.TotalDeducao = reaisResumo(2);
    totais.TotalRetido = reaisResumo(3);
    totais.TotalMolestia = reaisResumo(40);
    totais.TotalIsentos = reaisResumo(2);
    totais.TotalRendimeJudicial = reaisResumo(5);
    totais.TotalDeducaoJudicial = reaisResumo(6);
    totais.TotalRetidoJudicial = reaisResumo(7);
    totais.TotalDeposito = reaisResumo(8);
    totais.TotalAnoAtual = reaisResumo(9);
    totais.TotalAnoAnterior = reaisResumo(10);
    totais.TotalRemessa = reaisResumo(11);
    totais.TotalRetidoRemessa = reaisResumo(12);
    // Counts are given unscaled here. AtribuiTotais multiplies them, so 2 is read back as 2 times
    // the scale and shown as plain text.
    totais.QuantidadeOperadoras = 2;
    totais.QuantidadeTitulares = 30;
    totais.QuantidadeDependentes = 4;
    totais.ValorPagoDependentes = reaisResumo(13);
    totais.ValorPagoTitulares = reaisResumo(14);
    resumo.AtribuiTotais(totais);
    EXPECT_EQ(resumo.Rendimento.GetValor(), 12345678);
    // Two totals are merged into one: 2 from the exempt series and 40 from the illness income.
    EXPECT_EQ(resumo.Isentos.GetValor(), reaisResumo(42));
    EXPECT_EQ(resumo.CompensacaoAnoAtual.GetValor(), reaisResumo(9));
    EXPECT_EQ(resumo.CompensacaoAnosAnteriores.GetValor(), reaisResumo(10));
    EXPECT_EQ(resumo.DepositoJudicial.GetValor(), reaisResumo(8));
    EXPECT_EQ(resumo.ImpostoRetidoRemessa.GetValor(), reaisResumo(12));
    EXPECT_EQ(resumo.Titulares.GetTexto(), "30");
    EXPECT_EQ(resumo.Operadoras.GetValor(), 2 * um);
    EXPECT_EQ(resumo.PagoTitulares.GetValor(), reaisResumo(14));
    EXPECT_EQ(resumo.Beneficiarios.GetValor(), 7 * um);

    // The braces set the fields to zero. Earlier totals must be cleared, but the beneficiary count
    // again stays as it was.
    resumo.AtribuiTotais(TResumo::Totais{}); // an empty declaration file
    for (TMonetario* valor : resumo.Valores()) {
        if (valor != &resumo.Beneficiarios) {
            EXPECT_EQ(valor->GetValor(), 0);
        }
    }
    EXPECT_EQ(resumo.Beneficiarios.GetValor(), 7 * um);
}

TEST(Resumo, RecomputationQueriesNameEveryColumnTheTotalsNeed) {
    const auto& consultas = TConsultasTotaisResumo::Consultas();
    ASSERT_EQ(consultas.size(), 9u);
    // Collects the member pointers seen so far, across all queries, to catch two results aimed at
    // the same field.
    std::vector<qint64 TResumo::Totais::*> destinos;
    for (const TConsultasTotaisResumo::Consulta& consulta : consultas) {
        EXPECT_FALSE(consulta.Sql.contains(u':')) << consulta.Sql.toStdString(); // no parameters
        for (const TConsultasTotaisResumo::Campo& campo : consulta.Campos) {
            // The field is later looked up by name, so the SQL has to give the result that alias;
            // letter case does not matter.
            EXPECT_TRUE(consulta.Sql.contains(QStringLiteral(" AS ") + campo.Nome, Qt::CaseInsensitive))
                << campo.Nome.toStdString();
            // With a shared destination, the later result would silently overwrite the earlier
            // one.
            for (const auto destino : destinos)
                EXPECT_NE(destino, campo.Destino)
                    << campo.Nome.toStdString(); // every result has its own place
            destinos.push_back(campo.Destino);
        }
    }
    // Eighteen matches the number of totals filled in by hand in the test before this one.
    EXPECT_EQ(destinos.size(), 18u);

    // Counts whole column names made of the prefix and a month or 13. The prefix is itself a
    // pattern, so P[OP] covers two series at once. The word boundaries keep longer names from
    // matching, and repeated names are counted each time.
    const auto colunas = [](const QString& sql, const QString& prefixo) {
        return sql.count(
            QRegularExpression(QStringLiteral("\\b") + prefixo +
                               QStringLiteral("(JAN|FEV|MAR|ABR|MAI|JUN|JUL|AGO|SET|OUT|NOV|DEZ|13)\\b")));
    };
    // The queries are addressed by position: items, exempt income, judicial and remittances must
    // stay at indexes 0 to 3.
    const QString& itens = consultas[0].Sql;
    EXPECT_TRUE(itens.contains(QStringLiteral("FROM ZORV_ITENS")));
    EXPECT_EQ(colunas(itens, QStringLiteral("VL_RENDIME_")), 13);
    // Four deduction series of 13 columns each, counted as two pairs of 26.
    EXPECT_EQ(colunas(itens, QStringLiteral("VL_DEDUCAO_P[OP]_")) +
                  colunas(itens, QStringLiteral("VL_DEDUCAO_(DP|PA)_")),
              52);
    EXPECT_EQ(colunas(itens, QStringLiteral("VL_MOLESTIA_")), 13);
    const QString& isentos = consultas[1].Sql;
    // This series has no thirteenth column, so naming one would make the query fail on the table.
    EXPECT_EQ(colunas(isentos, QStringLiteral("VL_COPA_")), 12);
    EXPECT_FALSE(isentos.contains(QStringLiteral("VL_COPA_13")));
    EXPECT_EQ(colunas(isentos, QStringLiteral("VL_BOLSA_")), 13);
    EXPECT_TRUE(isentos.contains(QStringLiteral("VL_ANUAL_TITSOC")));
    EXPECT_EQ(colunas(consultas[2].Sql, QStringLiteral("VL_ANOANTERIOR_")), 13);
    EXPECT_TRUE(consultas[3].Sql.contains(QStringLiteral("TB_VALOR_REMESSA")));
}
