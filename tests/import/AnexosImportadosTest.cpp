// The stores of fund, process, retention-code, complementary-information and
// end-of-file lines, on a real declaration file.

#include "BancoImportacaoTeste.h"

#include "import/stores/TRegistroAnexoFC.h"
#include "import/stores/TRegistroAnexoProc.h"
#include "import/stores/TRegistroIDRec.h"
#include "import/stores/TRegistroInf.h"
#include "import/stores/TRegistroNulo.h"
#include "platform/fb/Query.h"
#include "platform/fb/Transaction.h"

namespace zorv::test {

namespace local_AnexosImportadosTest {

using T = TTipoRegistro;

class AnexosImportadosTest : public BancoImportacaoFixture {};

// Key 1 is the source of the declaration itself, the one current before a fund or process is
// stored. Leaving it out keeps only the annexes, in the order they were written.
const QString kFontes = QStringLiteral(
    "select FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, "
    "TIPO_PROCESSO from FONTES where FONTE_DK > 1 order by FONTE_DK");

} // namespace local_AnexosImportadosTest
using namespace local_AnexosImportadosTest;

// Roteiro holds a line back and flushes its store when the next line arrives, or at Fim for the
// last one. The new key must reach FonteAtual at that flush, because the items that follow are
// stored under it.
TEST_F(AnexosImportadosTest, CadaFundoRecebeChavePropriaQuePassaAosItens) {
    TRegistroAnexoFC fundos(Dados(), Tipos({T::FCI}));
    Roteiro roteiro;
    EXPECT_EQ(Dados().FonteAtual, 1);

    roteiro(fundos, QStringLiteral("FCI|11222333000181|  Fundo Alfa  |"));
    // Nothing is written before the line after it arrives.
    EXPECT_EQ(Dados().FonteAtual, 1);
    roteiro(fundos, QStringLiteral("FCI|44555666000172|Clube Beta|"));
    // By now only the first fund has been written, so this is its key; the second gets its own at
    // Fim.
    const qint32 primeiro = Dados().FonteAtual;
    roteiro.Fim();
    const qint32 segundo = Dados().FonteAtual;

    EXPECT_NE(primeiro, 1);
    EXPECT_NE(segundo, primeiro);
    // The CNPJ is stored by its first 12 digits, 11222333000181 as 112223330001, and the name
    // without the spaces around it. Funds have 0 as IN_TIPO and as process type.
    EXPECT_EQ(Tabela(kFontes),
              QStringList({QStringLiteral("%1|2|112223330001|Fundo Alfa|0||||0").arg(primeiro),
                           QStringLiteral("%1|2|445556660001|Clube Beta|0||||0").arg(segundo)}));
    EXPECT_EQ(Estado().Fundos, 2);
}

// The court code of the line becomes TIPO_PROCESSO, and IN_TIPO is 1 for each process. The first
// case gives a lawyer's name with the number 0, and the name is dropped along with the number.
TEST_F(AnexosImportadosTest, ProcessoGuardaJusticaEAdvogado) {
    struct Caso {
        const char* linha;
        const char* esperado; // IN_PF_PJ .. TIPO_PROCESSO of the stored row
    };
    const Caso casos[] = {
        // No lawyer: the number "0" or empty stores no lawyer at all.
        {"PROC|1|0001234-56.2012|1|0|Ninguem|", "2|0001234-56.2012||1||||1"},
        {"PROC|3|  PROC 3  ||||", "2|PROC 3||1||||3"},
        // A lawyer's office: the first 12 digits of the CNPJ.
        {"PROC|2|777|2|11222333000181|  Escritorio Gama  |", "2|777||1|2|112223330001|Escritorio Gama|2"},
        // A lawyer: the first 9 digits of the CPF.
        {"PROC|1|888|1|12345678909|Advogado Delta|", "2|888||1|1|123456789|Advogado Delta|1"},
    };
    int quantidade = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // Each case has a new store, yet the counters checked after the loop add up, since they
        // belong to the run state.
        TRegistroAnexoProc processos(Dados(), Tipos({T::PROC}));
        processos.ArmazenaLinha(Linha(QString::fromUtf8(c.linha)));
        ASSERT_TRUE(processos.Grava());
        ++quantidade;
        // After the flush FonteAtual is the key of the row just written, which picks it out among
        // those of earlier cases.
        const QStringList linhas =
            Tabela(QStringLiteral("select IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                                  "NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO from FONTES where FONTE_DK = %1")
                       .arg(Dados().FonteAtual));
        EXPECT_EQ(linhas, QStringList(QString::fromUtf8(c.esperado)));
    }
    EXPECT_EQ(Estado().ProcessosFederal, 2);
    EXPECT_EQ(Estado().ProcessosTrabalho, 1);
    EXPECT_EQ(Estado().ProcessosEstadual, 1);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from FONTES where IN_TIPO = 1")).value(0).value(0),
              QVariant(QString::number(quantidade)));
}

// A later code replaces the earlier one as soon as its line is stored. A fund line given to this
// store must leave the code alone, and the flush succeeds without creating a source, so FonteAtual
// stays 1.
TEST_F(AnexosImportadosTest, CodigoDeReceitaFicaNoAcessoSemGravarNada) {
    TRegistroIDRec codigos(Dados(), Tipos({T::IDREC}));
    Roteiro roteiro;
    roteiro(codigos, QStringLiteral("IDREC|0561|"));
    roteiro(codigos, QStringLiteral("IDREC|3208|"));
    EXPECT_EQ(Dados().CodigoAtual, QStringLiteral("3208"));
    codigos.ArmazenaLinha(Linha(QStringLiteral("FCI|11222333000181|Fundo|")));
    EXPECT_EQ(Dados().CodigoAtual, QStringLiteral("3208"));
    EXPECT_TRUE(codigos.Grava());
    EXPECT_EQ(Dados().FonteAtual, 1);
}

TEST_F(AnexosImportadosTest, InformacaoComplementarSoParaBeneficiarioDaDeclaracao) {
    // One beneficiary with items, one only among the RRA items.
    TRegistroInf infos(Dados(), {});
    // The set of accepted types is empty, which makes each INF line ask for a flush of the one
    // before; the store still takes the lines it is given.
    EXPECT_FALSE(infos.TipoPermitido(T::INF));
    // Binding the query to the import's own unit of work puts these rows in its transaction, where
    // the store can see them without a commit.
    auto executa = [this](const QString& sql) {
        fb::Query q;
        Dados().Unidade().Vincula(q);
        q.setSql(sql);
        q.execute();
    };
    executa(QStringLiteral("insert into BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "values ('1', '123456789', 'Com Item')"));
    executa(QStringLiteral("insert into RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) "
                           "values (900, '1', '1', '987654321')"));

    Roteiro roteiro;
    // Beneficiaries are matched by the first 9 digits of the CPF. The first two are found, one
    // among the beneficiaries and one among the RRA items; the third is in neither table and must
    // leave no row.
    roteiro(infos, QStringLiteral("INF|12345678909|Primeira informacao|"));
    roteiro(infos, QStringLiteral("INF|98765432100|Beneficiario de RRA|"));
    roteiro(infos, QStringLiteral("INF|55566677788|Ninguem na declaracao|"));
    roteiro.Fim();
    // A flush with no line pending writes nothing.
    EXPECT_FALSE(infos.Grava());

    EXPECT_EQ(Tabela(QStringLiteral("select NR_PF_PJ, INFO_COMPL from INFOCOMPS order by NR_PF_PJ")),
              QStringList({QStringLiteral("123456789|Primeira informacao"),
                           QStringLiteral("987654321|Beneficiario de RRA")}));
    EXPECT_EQ(Tabela(QStringLiteral("select NR_PF from COMPROVS_PF order by NR_PF")),
              QStringList({QStringLiteral("123456789"), QStringLiteral("987654321")}));
}

// The fund is written when the end-of-file line arrives behind it. The commit comes from the flush
// of the end-of-file store, which Roteiro makes at Fim.
TEST_F(AnexosImportadosTest, FimDoArquivoConfirmaATransacao) {
    TRegistroAnexoFC fundos(Dados(), Tipos({T::FCI}));
    TRegistroNulo fim(Dados(), Tipos({T::FIMZORV}));
    Roteiro roteiro;
    roteiro(fundos, QStringLiteral("FCI|11222333000181|Fundo Alfa|"));
    roteiro(fim, QStringLiteral("FIMZORV|"));
    // Written, but not yet seen by another attachment.
    EXPECT_TRUE(
        TabelaSemSalvar(QStringLiteral("select NM_NM_EMPR from FONTES where FONTE_DK > 1")).isEmpty());
    roteiro.Fim();
    EXPECT_EQ(TabelaSemSalvar(QStringLiteral("select NM_NM_EMPR from FONTES where FONTE_DK > 1")),
              QStringList(QStringLiteral("Fundo Alfa")));
}

} // namespace zorv::test
