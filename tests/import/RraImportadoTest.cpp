// The RRA store on a real declaration file: the process data each
// beneficiary carries, the monthly series, and a file imported twice.

#include "BancoImportacaoTeste.h"

#include "import/stores/TRegistroRraItem.h"

namespace zorv::test {

namespace local_RraImportadoTest {

using T = TTipoRegistro;

// The tables keep their rows between Importa calls of one test, so a test can import twice and see
// what the second run added.
class RraImportadoTest : public BancoImportacaoFixture {
protected:
    /// The lines through one store, as one import run.
    void Importa(const QStringList& linhas) {
        TRegistroRraItem rra(Dados(), Tipos({T::IDREC, T::RRA, T::BPFRRA, T::RTRT, T::RTPO, T::RTPA, T::RTIRF,
                                             T::RIMOG, T::DAJUD, T::QTMESES}));
        Roteiro roteiro;
        // Order matters: an RRA line gives the process to the BPFRRA lines below it, and a monthly
        // line belongs to the beneficiary above it.
        for (const QString& linha : linhas)
            roteiro(rra, linha);
        // Needed after the last line: arquivo() ends on a BPFRRA line, so no further line comes to
        // show that this beneficiary is complete.
        roteiro.Fim();
    }
    // Counts RRA_ITEM without the joins of kItens, so a row whose beneficiary was not stored would
    // still be counted.
    int Quantidade() {
        return Linhas(QStringLiteral("select count(*) from RRA_ITEM")).value(0).value(0).toInt();
    }
};

// A monthly line with one month filled; `meses` fields in all.
QString mensal(const QString& tag, int mes, const QString& valor, int meses = 13) {
    QString linha = tag + u'|';
    // Empty months keep their delimiter. With mes 1, valor 0125 and meses 12 the line is
    // QTMESES|0125| and eleven more delimiters.
    for (int m = 1; m <= meses; ++m)
        linha += (m == mes ? valor : QString()) + u'|';
    return linha;
}

// Five beneficiaries under four RRA lines: A and B share the first. The RTRT line of Benef A must
// stay at index 3, because the reimport test replaces it by position.
QStringList arquivo() {
    return {QStringLiteral("RRA|1|||||"),
            QStringLiteral("IDREC|1889|"),
            QStringLiteral("BPFRRA|11111111111|Benef A|Natureza A||"),
            mensal(QStringLiteral("RTRT"), 1, QStringLiteral("100000")),
            mensal(QStringLiteral("QTMESES"), 1, QStringLiteral("0125"), 12),
            QStringLiteral("BPFRRA|22222222222|Benef B||20120101|"),
            mensal(QStringLiteral("RTIRF"), 12, QStringLiteral("4321")),
            mensal(QStringLiteral("RIMOG"), 3, QStringLiteral("777")),
            mensal(QStringLiteral("DAJUD"), 6, QStringLiteral("99")),
            mensal(QStringLiteral("RTPO"), 2, QStringLiteral("11")),
            mensal(QStringLiteral("RTPA"), 2, QStringLiteral("22")),
            QStringLiteral("RRA|2|PROC-1|1|12345678909|Advogado Um|"),
            QStringLiteral("IDREC|1889|"),
            QStringLiteral("BPFRRA|33333333333|Benef C|||"),
            mensal(QStringLiteral("RIMOG"), 1, QStringLiteral("1")),
            QStringLiteral("RRA|2|PROC-2|2|11222333000181|Escritorio Dois|"),
            QStringLiteral("BPFRRA|44444444444|Benef D|||"),
            QStringLiteral("RRA|2|PROC-3||0|Nome Sem Numero|"),
            QStringLiteral("BPFRRA|55555555555|Benef E|||")};
}

// Amounts are scaled by 100 and months by 10, then cast to integers, so rows compare as exact
// text. The inner join drops an item whose beneficiary has no row; the left join keeps items
// without a lawyer.
const QString kItens = QStringLiteral(
    "select R.IN_TIPO_RRA, R.NR_PF_PJ, B.NM_NM_EMPR, R.NATUREZA, R.RRA_PROCESSO, R.IN_MOLESTIA, "
    "R.DATA_LAUDO, "
    "R.IN_PF_PJ_ADVOGADO, R.NR_ADVOGADO, A.NM_NM_EMPR, cast(R.VL_RENDIME_JAN * 100 as bigint), "
    "cast(R.QTDE_MESES_JAN * 10 as bigint), cast(R.VL_RETIDO_DEZ * 100 as bigint), "
    "cast(R.VL_MOLESTIA_MAR * 100 as bigint), cast(R.VL_CUSTAS_JUN * 100 as bigint), "
    "cast(R.VL_DEDUCAO_PO_FEV * 100 as bigint), cast(R.VL_DEDUCAO_PA_FEV * 100 as bigint) from RRA_ITEM R "
    "join BENEFICIARIOS B on B.IN_PF_PJ = R.IN_PF_PJ and B.NR_PF_PJ = R.NR_PF_PJ "
    "left join BENEFICIARIOS A on A.IN_PF_PJ = R.IN_PF_PJ_ADVOGADO and A.NR_PF_PJ = R.NR_ADVOGADO "
    "order by R.RRA_ITEM_ID");

} // namespace local_RraImportadoTest
using namespace local_RraImportadoTest;

// Numbers are expected without their last two digits: 11111111111 is stored as 111111111 and
// 11222333000181 as 112223330001.
TEST_F(RraImportadoTest, CadaBeneficiarioLevaOProcessoDaLinhaAcima) {
    Importa(arquivo());
    EXPECT_EQ(
        Tabela(kItens),
        QStringList({
            // No report date: "N" and the empty date; 12.5 months.
            QStringLiteral("1|111111111|Benef A|Natureza A|~|N|30/12/1899|~|~|~|100000|125|0|0|0|0|0"),
            QStringLiteral("1|222222222|Benef B|~|~|S|01/01/2012|~|~|~|0|0|4321|777|99|11|22"),
            // A serious-illness line turns the indicator on.
            QStringLiteral("2|333333333|Benef C|~|PROC-1|S|30/12/1899|1|123456789|Advogado Um|0|0|0|0|0|0|0"),
            QStringLiteral("2|444444444|Benef D|~|PROC-2|N|30/12/1899|2|112223330001|Escritorio Dois|0|0|0|0|"
                           "0|0|0"),
            // A lawyer numbered "0" is no lawyer.
            QStringLiteral("2|555555555|Benef E|~|PROC-3|N|30/12/1899|~|~|~|0|0|0|0|0|0|0"),
        }));
    // Counts beneficiaries, not RRA lines: the single type 1 line carries two of them, the three
    // type 2 lines one each.
    EXPECT_EQ(Estado().RraDeclarante, 2);
    EXPECT_EQ(Estado().RraProcesso, 3);
}

TEST_F(RraImportadoTest, SegundaImportacaoDoMesmoArquivoNaoDuplica) {
    Importa(arquivo());
    const QStringList primeira = Tabela(kItens);
    ASSERT_EQ(primeira.size(), 5);

    Importa(arquivo());
    EXPECT_EQ(Tabela(kItens), primeira);

    // A beneficiary whose values changed is a new item; the others stay single.
    QStringList alterado = arquivo();
    // One cent more in January is enough to make this a different item.
    alterado.replace(3, mensal(QStringLiteral("RTRT"), 1, QStringLiteral("100001")));
    Importa(alterado);
    const QStringList terceira = Tabela(kItens);
    ASSERT_EQ(terceira.size(), 6);
    // The first item of Benef A keeps its 100000; the changed one is added after it and does not
    // replace it.
    EXPECT_EQ(terceira.mid(0, 5), primeira);
    EXPECT_TRUE(terceira.last().startsWith(QStringLiteral("1|111111111|Benef A|")))
        << terceira.last().toStdString();
    EXPECT_TRUE(terceira.last().contains(QStringLiteral("|100001|"))) << terceira.last().toStdString();
}

// RRA and IDREC lines only set the context for a beneficiary; without a BPFRRA line they must
// leave neither a row nor a current code.
TEST_F(RraImportadoTest, LinhaRraSemBeneficiarioNaoGravaNada) {
    Importa({QStringLiteral("RRA|1|||||"), QStringLiteral("IDREC|1889|"),
             QStringLiteral("RRA|2|PROC-9|1|12345678909|Advogado|")});
    EXPECT_EQ(Quantidade(), 0);
    EXPECT_EQ(Dados().CodigoAtual, QString());
}

} // namespace zorv::test
