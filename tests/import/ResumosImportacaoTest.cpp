// The annex totals an import writes from what it summed while storing must be
// what ATUALIZAR_RESUMO computes from the rows stored; a run it cannot vouch
// for leaves them to the procedure. Each case imports a file, then reads
// RESUMOS, runs the procedure on the same rows and reads it again.

#include <gtest/gtest.h>

#include <QFile>

#include "ImportacaoHarness.h"
#include "import/stores/TResumosImportacao.h"
#include "model/TNiContribuinte.h"
#include "support/ConexoesDeTeste.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"
#include "support/BancosIsolados.h"

namespace zorv {
namespace {

// The declarant's number here is the one the test passes to criaDeclaracao, so the file and the
// database belong to the same company.
const QByteArray kCabecalho = "ZORV|2013|2012|N||7C2DE7J|\r\n"
                              "RESPO|12345678909|JOSE DA SILVA|61|33334444|||JOSE@EMPRESA.COM.BR|\r\n"
                              "DECPJ|11222333000181|EMPRESA ACAO & CIA|0|98765432100|N|S|S|S|S|S|N||\r\n";

// Every column of every row, in key order.
QStringList linhasResumos(fb::Transaction& t) {
    // Runs in the caller's transaction, so it also sees changes not yet committed. The second
    // reading of resumosEProcedimento depends on this.
    fb::Query q(&t);
    // The key order lets two readings be compared row by row, and lets the test take the first row
    // as the declarant's.
    q.setSql(QStringLiteral("select * from RESUMOS order by E_FONTE_DK"));
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QStringList campos;
        // Taking the columns by position covers whatever the table holds. The <null> mark keeps a
        // null distinct from an empty text, so a total left null does not pass for a blank one.
        for (int i = 0; i < q.fieldCount(); ++i)
            campos.append(q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asTrimmed());
        linhas.append(campos.join(u'|'));
    }
    q.close();
    return linhas;
}

// RESUMOS as the import left it, and as the procedure recomputes it from the
// same rows (undone afterwards).
std::pair<QStringList, QStringList> resumosEProcedimento(const QString& banco) {
    fb::Connection c = ::zorv::test::ConexoesDeTeste::Propria();
    c.setDatabaseName(banco);
    c.connect();
    std::pair<QStringList, QStringList> r;
    {
        // Both readings and the procedure share this transaction: the second reading sees the
        // recomputed rows, and the rollback then leaves the table as the import wrote it. The
        // inner block ends the queries and the transaction before the connection is closed.
        fb::Transaction t(&c);
        r.first = linhasResumos(t);
        fb::Query p(&t);
        p.setSql(QStringLiteral("EXECUTE PROCEDURE ATUALIZAR_RESUMO"));
        p.execute();
        r.second = linhasResumos(t);
        t.rollback();
    }
    c.disconnect();
    return r;
}

// `n` person beneficiaries under code 0561, each with the value line `valores`.
QByteArray beneficiarios(int n, const QByteArray& valores) {
    QByteArray b = "IDREC|0561|\r\n";
    for (int i = 0; i < n; ++i) {
        // Starting at 100000000 keeps the base at nine digits for any count used here, and adding
        // i makes each person's number distinct. The check digits are computed for each base.
        const QString base = QString::number(100000000 + i);
        b += QStringLiteral("BPFDEC|%1%2|BENEFICIARIO %3||\r\n")
                 .arg(base, TNiContribuinte::CalculaDigitosNi(base), test::SufixoNome(i))
                 .toLatin1();
        b += valores;
    }
    return b;
}

QByteArray mensal(const char* tipo, const char* valor) {
    // The record type followed by the same amount thirteen times, one more than the months of the
    // year, and a closing bar. An amount of 0 gives thirteen explicit zeros, which is not the same
    // input as empty fields.
    QByteArray l = tipo;
    for (int mes = 0; mes < 13; ++mes)
        l += QByteArray("|") + valor;
    return l + "|\r\n";
}

struct Caso {
    const char* nome;
    QByteArray arquivo;           // empty: the full fixture file
    QStringList antes;            // run on the declaration before the import
    bool daMemoria;               // the totals come from what was summed
    const char* contem = nullptr; // in the declarant's totals row
};

// The largest amount a field holds, in every month: 700 items stay just
// inside NUMERIC(18,4); 720 leave it.
const QByteArray kMaximo = mensal("RTRT", "9999999999999");

// The limit cases rest on NUMERIC(18,4) being a 64-bit integer in Firebird, which ends at
// 922337203685477.5807. Each item adds thirteen times 99999999999.99, so 700 items make
// 909999999999909.00, which fits, and 720 make 935999999999906.40, which does not. The strings are
// built during static initialisation, so kCabecalho and kMaximo must stay defined above this
// table.
const Caso kCasos[] = {
    {"every annex, several sources, judicial rows", {}, {}, true},
    {"annexes without items, zero and judicial amounts",
     kCabecalho +
         "IDREC|0561|\r\n"
         "BPFDEC|01234567890|JOAO PEDRO||\r\n" +
         mensal("RTRT", "0") +
         "BPFDEC|09876543229|MARIA JOSE D AVILA||\r\n"
         "RTRT|100|||||||||||||\r\n"
         "ESDJ|10000|||||||||||||\r\n"
         "BPFDEC|33344455508|PAULO SERGIO NUNES||\r\n"
         "RTRT|500000|500000|||||||||||500000|\r\n"
         "RTPO|55000||||||||||||55000|\r\n"
         "RTIRF|25000|||||||||||||\r\n"
         "CJAA|1000|||||||||||||\r\n"
         "CJAC||2000||||||||||||\r\n"
         "ESRT||||300000||||||||||\r\n"
         "ESPO||||3000||||||||||\r\n"
         "ESPA||||2500||||||||||\r\n"
         "ESIR||||4500||||||||||\r\n"
         "ESDJ||||4500||||||||||\r\n"
         "IDREC|3208|\r\n"
         "BPFDEC|11122233396|ANA SOUZA||\r\n"
         "RTRT||200000||||||||||||\r\n"
         "FCI|33444555000181|FUNDO ALFA|\r\n"
         "FCI|44555666000181|FUNDO BETA|\r\n"
         "IDREC|6800|\r\n"
         "BPFFCI|11122233396|ANA SOUZA|\r\n"
         "RTRT|1000|||||||||||||\r\n"
         "PROC|1|00012345620128010001||||\r\n"
         "IDREC|5928|\r\n"
         "BPFPROC|11122233396|ANA SOUZA||\r\n"
         "RTRT||||10000||||||||||\r\n"
         "ESRT|||||7000|||||||||\r\n"
         "ESDJ||||||||||||300||\r\n"
         "PROC|1|00099988820128010001||||\r\n"
         "FIMZORV|\r\n",
     {},
     true},
    {"a declaration that held items goes to the procedure",
     {},
     {QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                     "VALUES (900, '2', '999888770001', 'OUTRA')"),
      QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                     "VL_RENDIME_JAN) VALUES (900000, 900, '0561', '1', '999999999', 12.5)")},
     false},
    {"a judicial row left without its item goes to the procedure",
     {},
     {QStringLiteral("INSERT INTO JUDICIAIS (E_ZORV_ITEM_DK, VL_RENDIME_JAN) VALUES (1, 12.5)")},
     false},
    {"sums close to the limit",
     kCabecalho + beneficiarios(700, kMaximo) + "FIMZORV|\r\n",
     {},
     true,
     "|700.0000|909999999999909.0000|"},
    {"a sum beyond the limit goes to the procedure",
     kCabecalho + beneficiarios(720, kMaximo) + "FIMZORV|\r\n",
     {},
     false},
};

// Joins the import fixture with a case parameter, so each entry of kCasos runs as a test with its
// own SetUp and TearDown.
class ResumosImportacaoTest : public test::ImportacaoFixture, public ::testing::WithParamInterface<Caso> {};

TEST_P(ResumosImportacaoTest, TotalsWrittenAreTheProcedures) {
    const Caso& c = GetParam();
    const QString banco = criaDeclaracao(QStringLiteral("11222333000181"));
    // Runs before the import so that the declaration already holds rows the import will not have
    // summed. An amount of 12.5 stored earlier would be missing from totals kept in memory, which
    // is why those cases expect the procedure.
    if (!c.antes.isEmpty())
        test::executaComandos(banco, c.antes);
    QString arquivo = QStringLiteral(ZORV_FIXTURES_DIR "/import/importacao_completa.txt");
    // The inner block closes the file before the import reads it.
    if (!c.arquivo.isEmpty()) {
        arquivo = caminho(QStringLiteral("resumos.txt"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.arquivo);
    }
    TArquivoDados& estado = TServicoImportacao::EmUso().Inicia();
    ASSERT_TRUE(estado.AbreLog(caminho(QStringLiteral("dec.log"))));
    // Gravacoes() is a running count, so only its growth across this import says anything about
    // this case.
    const int antes = TResumosImportacao::Gravacoes();
    ASSERT_TRUE(importa(arquivo, estado));
    // Not fatal, so that the block below can still add the import log to the failure.
    EXPECT_EQ(estado.QtdErros, 0);
    {
        // The log is closed first, so that its whole text can be read back from disk.
        estado.FechaLog();
        QFile log(caminho(QStringLiteral("dec.log")));
        if (estado.QtdErros && log.open(QIODevice::ReadOnly))
            ADD_FAILURE() << log.readAll().toStdString();
    }
    // Equal totals alone would not tell which path produced them. One write means they came from
    // what was summed, and none means they were left to the procedure.
    EXPECT_EQ(TResumosImportacao::Gravacoes() - antes, c.daMemoria ? 1 : 0);

    const auto [gravado, procedimento] = resumosEProcedimento(banco);
    // Two empty readings would compare as equal and prove nothing, and first() below needs a row.
    ASSERT_FALSE(gravado.isEmpty());
    // Checks the declarant's row against fixed figures, here 700 items and their sum, so that the
    // import and the procedure cannot agree on a wrong total unnoticed.
    if (c.contem) {
        EXPECT_TRUE(gravado.first().contains(QString::fromLatin1(c.contem))) << gravado.first().toStdString();
    }
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(gravado.size(), procedimento.size());
    for (qsizetype i = 0; i < gravado.size(); ++i)
        EXPECT_EQ(gravado[i], procedimento[i]);
}

INSTANTIATE_TEST_SUITE_P(Casos, ResumosImportacaoTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used, caso0 to caso5, and not the sentence in nome.
                             return "caso" + std::to_string(i.index);
                         });

} // namespace
} // namespace zorv
