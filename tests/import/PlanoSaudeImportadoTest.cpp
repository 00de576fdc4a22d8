// The health-plan stores on a real declaration file: operators, holders and
// dependants, and the ids each parent hands to the lines under it.

#include "BancoImportacaoTeste.h"

#include "import/stores/TRegistroDTPSE.h"
#include "import/stores/TRegistroIDPSE.h"
#include "import/stores/TRegistroOPSE.h"
#include "import/stores/TRegistroTPSE.h"

namespace zorv::test {

namespace local_PlanoSaudeImportadoTest {

using T = TTipoRegistro;

// Holds one store per record type of the health-plan block, all built over the same Dados(). The
// ids kept there, IdOperadora and IdTitular, tie the rows of one level to their parent, so lines
// have to be imported in file order: operator, holder, then dependants.
class PlanoSaudeImportadoTest : public BancoImportacaoFixture {
protected:
    void SetUp() override {
        BancoImportacaoFixture::SetUp();
        // A fatal failure in the base SetUp returns just from that function, so without this test
        // the stores would be built over a fixture that is not ready.
        if (HasFatalFailure())
            return;
        m_bloco = std::make_unique<TRegistroIDPSE>(Dados(), Tipos({T::PSE}));
        m_operadoras = std::make_unique<TRegistroOPSE>(Dados(), Tipos({T::OPSE}));
        m_titulares = std::make_unique<TRegistroTPSE>(Dados(), Tipos({T::TPSE}));
        m_dependentes = std::make_unique<TRegistroDTPSE>(Dados(), Tipos({T::DTPSE}));
    }
    // Members would otherwise live until the fixture's destructor, after the base TearDown.
    // Resetting them here, in reverse order of creation, lets the stores go while the base fixture
    // is still in place.
    void TearDown() override {
        m_dependentes.reset();
        m_titulares.reset();
        m_operadoras.reset();
        m_bloco.reset();
        BancoImportacaoFixture::TearDown();
    }

    // Anything that is not PSE, OPSE or TPSE falls to the dependants' store, so tests should pass
    // lines of these four types.
    IRegistroTransferObject& Store(TTipoRegistro tipo) {
        switch (tipo) {
        case T::PSE:
            return *m_bloco;
        case T::OPSE:
            return *m_operadoras;
        case T::TPSE:
            return *m_titulares;
        default:
            return *m_dependentes;
        }
    }

    /// Each line to the store of its type, then the last flush.
    void Importa(const QStringList& linhas) {
        // The line is parsed once here to pick its store; the script then gets the raw text.
        for (const QString& texto : linhas)
            m_roteiro(Store(Linha(texto).Tipo()), texto);
        m_roteiro.Fim();
    }

    // Amounts come back as whole hundredths: 150000 in the file is 1500.00 in the column and
    // 150000 again after the multiplication. The inner joins drop a holder that lacks its operator
    // or its beneficiary row, so a broken link shows as a missing line.
    QStringList Titulares() {
        return Tabela(QStringLiteral(
            "select O.TPO_NR_PF_PJ, T.TPT_IN_PF_PJ, T.TPT_NR_PF_PJ, cast(T.TPT_VL_PAGO * 100 as bigint), "
            "B.NM_NM_EMPR from TB_PS_TITULAR T join TB_PS_OPERADORA O on O.TPO_ID = T.TPT_TPO_ID "
            "join BENEFICIARIOS B on B.IN_PF_PJ = T.TPT_IN_PF_PJ and B.NR_PF_PJ = T.TPT_NR_PF_PJ "
            "order by T.TPT_ID"));
    }

    std::unique_ptr<TRegistroIDPSE> m_bloco;
    std::unique_ptr<TRegistroOPSE> m_operadoras;
    std::unique_ptr<TRegistroTPSE> m_titulares;
    std::unique_ptr<TRegistroDTPSE> m_dependentes;
    Roteiro m_roteiro;
};

} // namespace local_PlanoSaudeImportadoTest
using namespace local_PlanoSaudeImportadoTest;

TEST_F(PlanoSaudeImportadoTest, CadaNivelFicaSobOIdDoNivelAcima) {
    // The second holder and the second operator each follow deeper lines, so the import has to
    // climb back a level and replace the current parent id.
    Importa({QStringLiteral("PSE|"), QStringLiteral("OPSE|11222333000181|  Operadora Um  |123456|"),
             QStringLiteral("TPSE|12345678909|Titular Um|150000|"),
             QStringLiteral("DTPSE|98765432100|19800101|Dependente Um|03|5000|"),
             QStringLiteral("DTPSE||20100505|  Filho Sem Cpf  ||0|"),
             QStringLiteral("TPSE|11122233396|Titular Dois||"), QStringLiteral("DTPSE|||Sem Nada|||"),
             QStringLiteral("OPSE|44555666000172|Operadora Dois|654321|"),
             QStringLiteral("TPSE|22233344405|Titular Tres|1|")});

    // Numbers are stored without their two check digits, 11222333000181 as 112223330001, next to a
    // kind: 2 for a company, 1 for a person. Blanks around names are trimmed.
    EXPECT_EQ(Tabela(QStringLiteral("select O.TPO_IN_PF_PJ, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, B.NM_NM_EMPR "
                                    "from TB_PS_OPERADORA O join BENEFICIARIOS B on B.IN_PF_PJ = "
                                    "O.TPO_IN_PF_PJ and B.NR_PF_PJ = O.TPO_NR_PF_PJ order by O.TPO_ID")),
              QStringList({QStringLiteral("2|112223330001|123456|Operadora Um"),
                           QStringLiteral("2|445556660001|654321|Operadora Dois")}));
    // The third holder sits under the second operator, and the empty amount of the second holder
    // is stored as 0.
    EXPECT_EQ(Titulares(), QStringList({QStringLiteral("112223330001|1|123456789|150000|Titular Um"),
                                        QStringLiteral("112223330001|1|111222333|0|Titular Dois"),
                                        QStringLiteral("445556660001|1|222333444|1|Titular Tres")}));
    // A dependant without CPF keeps no kind or number; empty date and
    // relation are NULL; an empty amount is 0.
    EXPECT_EQ(
        Tabela(QStringLiteral(
            "select T.TPT_NR_PF_PJ, D.TPD_IN_PF_PJ, D.TPD_NR_PF_PJ, D.TPD_DT_NASC, D.TPD_TPRD_CD, "
            "coalesce(D.TPD_NOME, B.NM_NM_EMPR), cast(D.TPD_VL_PAGO * 100 as bigint) from TB_PS_DEPENDENTE D "
            "join TB_PS_TITULAR T on T.TPT_ID = D.TPD_TPT_ID left join BENEFICIARIOS B on "
            "B.IN_PF_PJ = D.TPD_IN_PF_PJ and B.NR_PF_PJ = D.TPD_NR_PF_PJ order by D.TPD_ID")),
        QStringList({QStringLiteral("123456789|1|987654321|19800101|03|Dependente Um|5000"),
                     QStringLiteral("123456789|~|~|20100505|~|Filho Sem Cpf|0"),
                     QStringLiteral("111222333|~|~|~|~|Sem Nada|0")}));
    EXPECT_EQ(Estado().Operadoras, 2);
    // Dependants without a CPF are counted too.
    EXPECT_EQ(Estado().DependentesAdicionados, 3);
    // The shared ids stay at the last parent stored, which has the highest id in its table.
    EXPECT_EQ(Dados().IdOperadora,
              Linhas(QStringLiteral("select max(TPO_ID) from TB_PS_OPERADORA")).value(0).value(0).toInt());
    EXPECT_EQ(Dados().IdTitular,
              Linhas(QStringLiteral("select max(TPT_ID) from TB_PS_TITULAR")).value(0).value(0).toInt());
}

TEST_F(PlanoSaudeImportadoTest, OperadoraJaGuardadaNaoSeRepete) {
    Importa({QStringLiteral("PSE|"), QStringLiteral("OPSE|11222333000181|Operadora Um|123456|"),
             QStringLiteral("TPSE|12345678909|Titular Um|100|")});
    const qint32 existente = Dados().IdOperadora;
    // Clearing the id makes the later comparison meaningful: the value can come back just from the
    // second import finding the stored operator, not from a leftover of the first.
    Dados().IdOperadora = 0;

    Importa({QStringLiteral("PSE|"), QStringLiteral("OPSE|11222333000181|Outro Nome|999999|"),
             QStringLiteral("TPSE|11122233396|Titular Dois|200|")});

    EXPECT_EQ(Dados().IdOperadora, existente);
    // One row with the first registration number: the name and the 999999 of the second import do
    // not overwrite it.
    EXPECT_EQ(Tabela(QStringLiteral("select TPO_ID, TPO_REGISTRO_ANS from TB_PS_OPERADORA")),
              QStringList(QStringLiteral("%1|123456").arg(existente)));
    // The new holder is attached to the operator that was already stored.
    EXPECT_EQ(Titulares(), QStringList({QStringLiteral("112223330001|1|123456789|100|Titular Um"),
                                        QStringLiteral("112223330001|1|111222333|200|Titular Dois")}));
}

// Operators and holders wait for the import's commit like every other unit:
// a rollback takes a holder and its dependants together.
TEST_F(PlanoSaudeImportadoTest, OperadoraETitularEsperamAConfirmacaoDaImportacao) {
    Importa({QStringLiteral("PSE|"), QStringLiteral("OPSE|11222333000181|Operadora Um|123456|"),
             QStringLiteral("TPSE|12345678909|Titular Um|100|"),
             QStringLiteral("DTPSE|98765432100|19800101|Dependente Um|03|50|")});
    // RDB$DATABASE is Firebird's system table with a single row, so the three counts come back as
    // one line.
    const QString contagem = QStringLiteral("select (select count(*) from TB_PS_OPERADORA) || '/' || "
                                            "(select count(*) from TB_PS_TITULAR) || '/' || "
                                            "(select count(*) from TB_PS_DEPENDENTE) from RDB$DATABASE");
    // The imported rows are not yet visible to this query.
    EXPECT_EQ(TabelaSemSalvar(contagem), QStringList(QStringLiteral("0/0/0")));
    Dados().Desfaz();
    // Tabela is the call that shows imported rows in the other tests, so zeros here mean that
    // Desfaz removed all three levels.
    EXPECT_EQ(Tabela(contagem), QStringList(QStringLiteral("0/0/0")));
}

} // namespace zorv::test
