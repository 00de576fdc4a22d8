/*
 * Checks how the writer treats value records that the retention code does or does not admit for a
 * beneficiary. Each parameter seeds a fresh copy of the model database twice, once per test. As it
 * stands the record is refused, and the error text is compared with no file left behind; with one
 * more statement it is admitted, and its exact line must appear in the file. That file then goes
 * through the import's analysis, so writer and reader are held to the same rule.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/ConsultasSemente.h"
#include "support/DeclaracaoGravacaoTeste.h"
#include "support/AnaliseHarness.h"
#include "import/TArquivoDados.h"
#include "submission/TfoGravacao.h"
#include "support/RecordingUiHooks.h"

namespace zorv {
namespace {

// A value record that its retention code does not admit for the beneficiary
// fails the generation; the same amounts under a code (or for a beneficiary)
// that admits them are written.
struct CasoCodigo {
    // Becomes the suffix of the test's name through the generator at the end, so it must be unique
    // and made of letters and digits.
    const char* nome;
    // Split at each line break before it is run, so no statement may contain one of its own.
    const char* sql;          // the item and its values, one statement a line
    const char* tag;          // the record refused
    const char* codigo;       // its retention code
    const char* beneficiario; // as written, with check digits
    const char* permite;      // what makes the record admitted
    const char* linha;        // the record then written
};

// A company declarant with funds and processes: the person seed's own
// beneficiaries, an empty fund (2) and a process without lawyer (3).
QStringList sementeBase() {
    // The declarant is replaced by position: this relies on the person seed keeping its ZORVS
    // insert as the first statement.
    QStringList semente = test::sementePessoa();
    semente[0] = QStringLiteral(
        "INSERT INTO ZORVS (ZORV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, "
        "IN_ADM_FC, IN_ADVOGADO, IN_ENCERRA, RESP_NO_CNPJ, RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE) VALUES "
        "(1, '2', '112223330001', '2012', 'Gestora', 0, 1, 1, '0', '987654321', '123456789', 'Resp', "
        "'61', '33334444')");
    semente.append(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                                  "VALUES (2, '2', '334445550001', 'Fundo Alfa', 0)"));
    // Key 3 is what the two process cases point to through E_FONTE_DK, as key 2 is for the fund
    // case.
    semente.append(QStringLiteral(
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, TIPO_PROCESSO) "
        "VALUES (3, '3', '00012345620128010001', 1, '0', '1')"));
    return semente;
}

class TfoGravacaoCodigoTest : public ::testing::TestWithParam<CasoCodigo> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        m_banco = QDir(m_pasta.path()).filePath(QStringLiteral("DECL.FDB"));
        test::copiaModeloGravacao(m_banco);
        test::hooks().answers.clear();
    }

    // Seeds and writes in one go. The extra statements come last because some of them update the
    // item that the case's own statements insert.
    qint16 grava(const QStringList& extra) {
        QStringList semente = sementeBase();
        semente.append(QString::fromUtf8(GetParam().sql).split(u'\n'));
        semente.append(extra);
        test::executaSql(m_banco, semente);
        m_gravacao.SetAnoCalendario(2012);
        m_gravacao.SetTipo(QStringLiteral("O"));
        m_gravacao.SetArquivoBanco(m_banco);
        m_gravacao.SetUf(QStringLiteral("DF"));
        m_nome = QDir(m_pasta.path()).filePath(QStringLiteral("saida.dec"));
        // The name is passed by reference and comes back as the one really written, with its
        // extension in capitals; the second test reads the file through m_nome after this call.
        return m_gravacao.GravaDeclaracao(m_nome, false);
    }

    // Declared first, hence destroyed last: the folder is removed only after the writer is gone.
    QTemporaryDir m_pasta;
    QString m_banco;
    QString m_nome;
    TfoGravacao m_gravacao;
};

TEST_P(TfoGravacaoCodigoTest, ARecordTheCodeDoesNotAdmitFailsAndLeavesNoFile) {
    const CasoCodigo& c = GetParam();
    // A refusal still answers ResultadoGravado; only ErroGravacao tells it from a success, so both
    // are checked.
    EXPECT_EQ(grava({}), TfoGravacao::ResultadoGravado);
    ASSERT_TRUE(m_gravacao.ErroGravacao());
    // The three values are put in by a single arg call. The first case gives RTPO, 11122233396 and
    // 0916, in that order.
    const QString motivo =
        QStringLiteral("Registro recusado pelo leiaute: %1 do beneficiário %2 no código de receita %3: "
                       "Registro não permitido para o código de receita ou para a natureza do declarante "
                       "informados")
            .arg(QLatin1StringView(c.tag), QLatin1StringView(c.beneficiario), QLatin1StringView(c.codigo));
    EXPECT_TRUE(m_gravacao.TextoErro().contains(motivo)) << m_gravacao.TextoErro().toStdString();
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("DECL.FDB")});
}

TEST_P(TfoGravacaoCodigoTest, TheSameAmountsAreWrittenWhereTheCodeAdmitsThem) {
    const CasoCodigo& c = GetParam();
    EXPECT_EQ(grava({QString::fromUtf8(c.permite)}), TfoGravacao::ResultadoGravado);
    ASSERT_FALSE(m_gravacao.ErroGravacao()) << m_gravacao.TextoErro().toStdString();
    const QStringList linhas = test::linhasDeclaracao(m_nome);
    // The whole line must match. Amounts come out in hundredths, at the place of their month: a
    // May deposit of 50 is 5000 in the fifth value of ESDJ, a March deduction of 1 is 100 in the
    // third value of RTPO.
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(c.linha))) << linhas.join(u'\n').toStdString();
    // And the import takes the file as written.
    test::ConsultasSemente consultas(m_banco);
    // Declared after the queries it is given a pointer to, so it is destroyed before them.
    TArquivoDados estado;
    estado.SetConsultas(&consultas);
    ASSERT_TRUE(test::AnalisaArquivoCompleto(m_nome, estado));
    EXPECT_EQ(estado.QtdErros, 0);
    EXPECT_EQ(estado.RegistrosRejeitados, 0);
}

// The first three cases are admitted by changing the code's row in CODRET for 2012. The two
// process cases leave the code alone and turn the beneficiary from a company into the person
// 111222333, keeping the same item 10.
INSTANTIATE_TEST_SUITE_P(
    Casos, TfoGravacaoCodigoTest,
    ::testing::Values(
        CasoCodigo{"OwnDeductionOfAPerson",
                   "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN) VALUES (10, 1, '0916', '1', '111222333', 100, 10)",
                   "RTPO", "0916", "11122233396",
                   "UPDATE CODRET SET DEDUCAO = '1' WHERE ANO = '2012' AND ANEXO = '0' AND "
                   "COD_RETENCAO = '0916'",
                   "RTPO|1000|||||||||||||"},
        CasoCodigo{"OwnAnnualExemptOfAPerson",
                   "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_JAN) VALUES (10, 1, '3208', '1', '111222333', 100)\n"
                   "INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_ANUAL_TITSOC) VALUES (10, 50)",
                   "RIPTS", "3208", "11122233396",
                   "UPDATE CODRET SET RENDIMENTOS_ISENTOS = '5;7' WHERE ANO = '2012' AND ANEXO = '0' AND "
                   "COD_RETENCAO = '3208'",
                   "RIPTS|5000|"},
        CasoCodigo{"FundJudicialOfAPerson",
                   "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_JAN) VALUES (10, 2, '6800', '1', '111222333', 10)\n"
                   "INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_JAN) VALUES (10, 100)",
                   "ESDJ", "6800", "11122233396",
                   "UPDATE CODRET SET SUBJUDICE = 'T' WHERE ANO = '2012' AND ANEXO = '1' AND "
                   "COD_RETENCAO = '6800'",
                   "ESDJ|10000|||||||||||||"},
        CasoCodigo{"ProcessJudicialOfACompany",
                   "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_MAR) VALUES (10, 3, '5928', '2', '223334440001', 10)\n"
                   "INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_DEPOSITO_MAI) VALUES (10, 50)",
                   "ESDJ", "5928", "22333444000181",
                   "UPDATE ZORV_ITENS SET E_IN_PF_PJ = '1', E_NR_PF_PJ = '111222333' WHERE ZORV_ITEM_DK = 10",
                   "ESDJ|||||5000|||||||||"},
        CasoCodigo{"ProcessDeductionOfACompany",
                   "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                   "VL_RENDIME_MAR, VL_DEDUCAO_PO_MAR) VALUES (10, 3, '5928', '2', '223334440001', 10, 1)",
                   "RTPO", "5928", "22333444000181",
                   "UPDATE ZORV_ITENS SET E_IN_PF_PJ = '1', E_NR_PF_PJ = '111222333' WHERE ZORV_ITEM_DK = 10",
                   "RTPO|||100|||||||||||"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
} // namespace zorv
