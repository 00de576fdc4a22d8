/*
 * The test runs the summary's recomputation queries against a real Firebird database, created in a
 * temporary directory with a reduced schema. The fixture creates the tables, executa runs and
 * commits statements, and calcula runs each query and writes its fields into a TResumo::Totais.
 * The totals then go through AtribuiTotais, and the summary's values are compared with hand-made
 * sums. Money is held as whole ten-thousandths throughout, so comparisons are exact.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "model/TResumo.h"
#include "persistence/TConsultasTotaisResumo.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Script.h"
#include "platform/fb/Transaction.h"

using namespace zorv;

namespace local_ResumoConsultasTest {

// Converts an amount to ten-thousandths: 110 and 50 cents become 1100000 + 5000 = 1105000.
qint64 reaisConsultas(qint64 r, qint64 centavos = 0) {
    return r * 10000 + centavos * 100;
}

// Builds one column name per month plus the suffix 13. Series without a thirteenth column pass
// false, as VL_COPA_ does.
QStringList meses(const QString& prefixo, bool comDecimoTerceiro = true) {
    QStringList lista;
    for (const char* mes :
         {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"})
        lista << prefixo + QLatin1StringView(mes);
    if (comDecimoTerceiro)
        lista << prefixo + QStringLiteral("13");
    return lista;
}

// Every added column is nullable, which the test relies on, and its four decimals match the
// ten-thousandths of the expected values.
QString tabela(const QString& nome, const QStringList& colunas) {
    QStringList definicoes{QStringLiteral("ID INTEGER")};
    for (const QString& coluna : colunas)
        definicoes << coluna + QStringLiteral(" NUMERIC(18,4)");
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, definicoes.join(QStringLiteral(", ")));
}

// The tables the recomputation reads, with only the columns it needs.
QStringList esquema() {
    // Four series of 13 columns, 52 in all, shared by the item table and the judicial table.
    const QStringList deducoes =
        meses(QStringLiteral("VL_DEDUCAO_PO_")) + meses(QStringLiteral("VL_DEDUCAO_PP_")) +
        meses(QStringLiteral("VL_DEDUCAO_DP_")) + meses(QStringLiteral("VL_DEDUCAO_PA_"));
    return {
        tabela(QStringLiteral("ZORV_ITENS"), meses(QStringLiteral("VL_RENDIME_")) + deducoes +
                                                 meses(QStringLiteral("VL_RETIDO_")) +
                                                 meses(QStringLiteral("VL_MOLESTIA_"))),
        tabela(QStringLiteral("ISENTOS"),
               meses(QStringLiteral("VL_RIP65_")) + meses(QStringLiteral("VL_DAC_")) +
                   meses(QStringLiteral("VL_PDV_")) + meses(QStringLiteral("VL_AP_")) +
                   meses(QStringLiteral("VL_BOLSA_")) + meses(QStringLiteral("VL_COPA_"), false) +
                   QStringList{QStringLiteral("VL_ANUAL_OUTRO"), QStringLiteral("VL_ANUAL_LUCDIV"),
                               QStringLiteral("VL_ANUAL_TITSOC")}),
        tabela(QStringLiteral("JUDICIAIS"),
               meses(QStringLiteral("VL_RENDIME_")) + deducoes + meses(QStringLiteral("VL_RETIDO_")) +
                   meses(QStringLiteral("VL_DEPOSITO_")) + meses(QStringLiteral("VL_ANOATUAL_")) +
                   meses(QStringLiteral("VL_ANOANTERIOR_"))),
        tabela(QStringLiteral("TB_VALOR_REMESSA"),
               {QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"), QStringLiteral("TVRE_VL_IRRF")}),
        QStringLiteral("CREATE TABLE TB_PS_OPERADORA (TPO_ID INTEGER)"),
        QStringLiteral("CREATE TABLE TB_PS_TITULAR (TPT_ID INTEGER, TPT_VL_PAGO NUMERIC(18,4))"),
        QStringLiteral("CREATE TABLE TB_PS_DEPENDENTE (TPD_ID INTEGER, TPD_VL_PAGO NUMERIC(18,4))"),
    };
}

class ResumoConsultas : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion here leaves SetUp at once, so no database is created in an invalid
        // directory.
        ASSERT_TRUE(m_dir.isValid());
        m_db.setDatabaseName(m_dir.filePath(QStringLiteral("ZORV2013TESTE.FDB")));
        m_db.create();
        executa(esquema());
    }

    void executa(const QStringList& comandos) {
        fb::Transaction t(&m_db);
        // Failed statements are returned rather than thrown. Each is reported as a test failure
        // with its SQL, and the commit still follows, so that later transactions see the rest.
        for (const auto& falha : fb::runScript(t, comandos))
            ADD_FAILURE() << falha.sql.toStdString() << ": " << falha.message.toStdString();
        t.commit();
    }

    // What the summary collection does: each query once, its fields into the totals.
    TResumo::Totais calcula() {
        TResumo::Totais totais;
        fb::Transaction t(&m_db, fb::TransactionOptions::readCommitted());
        t.start();
        for (const TConsultasTotaisResumo::Consulta& consulta : TConsultasTotaisResumo::Consultas()) {
            fb::Query q(&t);
            q.setSql(consulta.Sql);
            q.open();
            // A row is demanded even when the tables are empty, and the check below also demands a
            // value that is not NULL in each field. The queries therefore have to turn missing
            // data into zero themselves.
            EXPECT_TRUE(q.first()) << consulta.Sql.toStdString();
            for (const TConsultasTotaisResumo::Campo& campo : consulta.Campos) {
                const fb::Field f = q.field(campo.Nome);
                EXPECT_FALSE(f.isNull()) << campo.Nome.toStdString();
                // Destino is a pointer to a member of Totais, so the query list itself decides
                // where each result lands. Counts are read as plain integers and amounts as money;
                // AtribuiTotais brings the counts to the scale of the summary.
                totais.*campo.Destino = campo.Contagem ? f.asInt() : f.asMoney();
            }
            q.close();
        }
        t.commit();
        return totais;
    }

    // The directory is declared before the connection. Members are destroyed in reverse order, so
    // the connection goes first and the directory is removed after it.
    QTemporaryDir m_dir;
    fb::Connection m_db = ::zorv::test::ConexoesDeTeste::Propria();
};

} // namespace local_ResumoConsultasTest
using namespace local_ResumoConsultasTest;

TEST_F(ResumoConsultas, EmptyFileGivesZeroAndNullColumnsDoNotHideARow) {
    TResumo resumo(nullptr);
    // The two starting values show the difference: the 99 in Rendimento must be overwritten with
    // zero, while the beneficiary count of 3 must survive.
    resumo.Beneficiarios.SetValor(3 * TMonetario::Escala);
    resumo.Rendimento.SetValor(reaisConsultas(99));
    resumo.AtribuiTotais(calcula());
    for (TMonetario* valor : resumo.Valores()) {
        if (valor != &resumo.Beneficiarios) {
            EXPECT_EQ(valor->GetValorBruto(), 0);
        }
    }
    EXPECT_EQ(resumo.Beneficiarios.GetValor(), 3 * TMonetario::Escala);

    // Most columns in these rows stay NULL on purpose. A sum that adds columns without replacing
    // NULL would lose the whole row in SQL, because NULL plus a number is NULL.
    executa({
        // Columns left NULL must not drop the row from the sums.
        QStringLiteral(
            "INSERT INTO ZORV_ITENS (ID, VL_RENDIME_JAN, VL_RENDIME_13, VL_DEDUCAO_PA_13, VL_RETIDO_DEZ) "
            "VALUES (1, 100.5, 10, 1.2345, 7)"),
        QStringLiteral("INSERT INTO ZORV_ITENS (ID, VL_RENDIME_DEZ, VL_MOLESTIA_MAR, VL_DEDUCAO_PO_JAN) "
                       "VALUES (2, 0.0001, 40, 2)"),
        QStringLiteral(
            "INSERT INTO ISENTOS (ID, VL_COPA_DEZ, VL_ANUAL_TITSOC, VL_RIP65_13) VALUES (1, 2, 3, 0.5)"),
        QStringLiteral("INSERT INTO JUDICIAIS (ID, VL_ANOANTERIOR_13, VL_DEPOSITO_FEV, VL_RENDIME_13, "
                       "VL_DEDUCAO_DP_MAI) VALUES (1, 7, 8, 9, 1)"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 10, NULL)"),
        QStringLiteral(
            "INSERT INTO TB_VALOR_REMESSA (ID, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (2, 20, 1)"),
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID) VALUES (1)"),
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID) VALUES (2)"),
        QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_VL_PAGO) VALUES (1, 1)"),
        QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_VL_PAGO) VALUES (2, 2.25)"),
        QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_VL_PAGO) VALUES (3, NULL)"),
        QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_VL_PAGO) VALUES (1, 0.5)"),
    });

    resumo.AtribuiTotais(calcula());
    // 100.5 + 10 + 0.0001 is 110.5001, stored as 1105001, so the smallest unit and the thirteenth
    // column both count.
    EXPECT_EQ(resumo.Rendimento.GetValor(), reaisConsultas(110, 50) + 1);
    // 1.2345 + 2 gives 3.2345, taken from two different deduction series and two rows.
    EXPECT_EQ(resumo.Deducao.GetValor(), reaisConsultas(3) + 2345);
    EXPECT_EQ(resumo.ImpostoRetido.GetValor(), reaisConsultas(7));
    // 2 + 3 + 0.5 from ISENTOS plus 40 from VL_MOLESTIA_MAR in the item table.
    EXPECT_EQ(resumo.Isentos.GetValor(), reaisConsultas(45, 50)); // exempt series plus the illness income
    EXPECT_EQ(resumo.CompensacaoAnosAnteriores.GetValor(), reaisConsultas(7));
    // The judicial row exists, but all its VL_ANOATUAL_ columns are NULL, so the total must be
    // zero.
    EXPECT_EQ(resumo.CompensacaoAnoAtual.GetValor(), 0);
    EXPECT_EQ(resumo.DepositoJudicial.GetValor(), reaisConsultas(8));
    EXPECT_EQ(resumo.RendimentoJudicial.GetValor(), reaisConsultas(9));
    EXPECT_EQ(resumo.DeducaoJudicial.GetValor(), reaisConsultas(1));
    EXPECT_EQ(resumo.Remessa.GetValor(), reaisConsultas(30));
    // One of the two rows has a NULL tax. It adds nothing to this sum, yet its income of 10 still
    // counts in the 30 above.
    EXPECT_EQ(resumo.ImpostoRetidoRemessa.GetValor(), reaisConsultas(1));
    EXPECT_EQ(resumo.Operadoras.GetTexto(), "2");
    // The third holder has no paid amount but is counted, while the sum below comes only from 1 +
    // 2.25.
    EXPECT_EQ(resumo.Titulares.GetTexto(), "3");
    EXPECT_EQ(resumo.Dependentes.GetTexto(), "1");
    EXPECT_EQ(resumo.PagoTitulares.GetValor(), reaisConsultas(3, 25));
    EXPECT_EQ(resumo.PagoDependentes.GetValor(), reaisConsultas(0, 50));
}
