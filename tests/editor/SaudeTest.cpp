/*
 * Checks the health plan part of a declaration at two levels. The first three tests call static
 * validators and text routines with no database, mostly as tables of input and expected message.
 * The fixture tests then store an operator, its holder and the holder's dependants through their
 * DAOs, and read them back both through the DAOs and with direct SQL. Each level points to the one
 * above it, so rows must be stored from the operator down, with the returned id set on the object
 * before the next level is stored. Two of the fixture tests start from Monta; the other two need
 * no plan data.
 */
#include "DeclaracaoTeste.h"

#include "model/saude/TRegistroAns.h"
#include "model/saude/TwkzDependentePlanoSaude.h"
#include "persistence/saude/TwkzDependentePlanoSaudeDAO.h"
#include "model/saude/TwkzPlanoSaude.h"
#include "persistence/saude/TwkzPlanoSaudeDAO.h"
#include "persistence/saude/TwkzRelacaoDependenciaDAO.h"
#include "model/saude/TwkzTitularPlanoSaude.h"
#include "persistence/saude/TwkzTitularPlanoSaudeDAO.h"
#include "model/TErro.h"

namespace zorv::test {
namespace {

// An empty registration passes, so a field left blank is no error here. Otherwise Valida wants
// exactly six digits whose last one fits the first five: 12345 takes 5, so 123455 passes and
// 123456 does not. It does not strip the hyphen itself, which is why "12345-5" fails.
TEST(RegistroAnsTest, DigitoVerificador) {
    const struct {
        const char* registro;
        Msg codigo;
    } casos[] = {{"", Msg::SemErro},
                 {"123455", Msg::SemErro},
                 {"000001", Msg::SemErro},
                 {"200000", Msg::SemErro},
                 {"123456", Msg::RegistroAnsInvalido},
                 {"12345", Msg::RegistroAnsInvalido},
                 {"1234567", Msg::RegistroAnsInvalido},
                 {"12345A", Msg::RegistroAnsInvalido},
                 {"12345-5", Msg::RegistroAnsInvalido}};
    for (const auto& c : casos)
        EXPECT_EQ(TRegistroAns::Valida(QString::fromLatin1(c.registro)), c.codigo) << c.registro;
    // Formata can be applied twice without harm: 123455 becomes 12345-5, and 12345-5 stays as it
    // is.
    EXPECT_EQ(TRegistroAns::Formata(QStringLiteral("123455")), QStringLiteral("12345-5"));
    EXPECT_EQ(TRegistroAns::Formata(QStringLiteral("12345-5")), QStringLiteral("12345-5"));
    // Every hyphen goes, not just the one before the check digit.
    EXPECT_EQ(TRegistroAns::RemoveHifen(QStringLiteral("1-2-3")), QStringLiteral("123"));

    TRegistroAns registro;
    // SetTexto, unlike Valida, takes the hyphen and outer spaces, and keeps the text exactly as
    // typed rather than a cleaned form.
    registro.SetTexto(QStringLiteral(" 12345-5 "));
    EXPECT_EQ(registro.GetTexto(), QStringLiteral(" 12345-5 "));
    try {
        registro.SetTexto(QStringLiteral("12345-6"));
        // FAIL records the failure and returns from the test, so the checks further down do not
        // run if the bad number is accepted.
        FAIL() << "aceito";
    } catch (const TErro& e) {
        EXPECT_EQ(e.Codigo(), 258);
        EXPECT_EQ(e.Args(), QStringLiteral("12345-6"));
    }
    // A refused text must leave the earlier one in place: the exception comes before any change to
    // the object.
    EXPECT_EQ(registro.GetTexto(), QStringLiteral(" 12345-5 "));
    registro.AtribuiTexto(QStringLiteral("999999"));
    EXPECT_EQ(registro.GetTexto(), QStringLiteral("999999"));
}

// Each row goes through ValidaDataNascimento with 2012 as the year. 29/02 in a common year has its
// own message (2011), while other impossible days such as 31/04 give DataInvalida. The year rule
// comes before that special case: 29/02/1900 is reported for being before 1901, though 1900 had no
// such day. Years up to 1850 and after 2012 are AnoInvalido; 1851 to 1900 get the other year
// message.
TEST(DependentePlanoSaudeTest, DataDeNascimento) {
    const struct {
        const char* data;
        // Compared with the birth date only when comEvento is true. Being born on the event's own
        // day is accepted, and 30/12/1899 counts as no event: a birth in 2012 passes against it.
        const char* evento;
        // With false the event date is ignored, so 20/03/2012 passes beside an event of 15/03/2012
        // that would otherwise refuse it.
        bool comEvento;
        Msg codigo;
    } casos[] = {
        {"29/02/2011", "", false, Msg::VerifiqueDataNascimento},
        {"29/02/2008", "", false, Msg::SemErro},
        {"31/04/1990", "", false, Msg::DataInvalida},
        {"01/01/1850", "", false, Msg::AnoInvalido},
        {"01/01/1851", "", false, Msg::AnoDataNascimentoAnterior1901},
        {"01/01/1900", "", false, Msg::AnoDataNascimentoAnterior1901},
        {"01/01/1901", "", false, Msg::SemErro},
        {"01/01/2013", "", false, Msg::AnoInvalido},
        {"010105", "", false, Msg::SemErro},
        {"010110", "", false, Msg::SemErro},
        {"0101", "", false, Msg::DataInvalida},
        {"AB/CD/EFGH", "", false, Msg::DataInvalida},
        {"20/03/2012", "15/03/2012", true, Msg::NascimentoAposEvento},
        {"15/03/2012", "15/03/2012", true, Msg::SemErro},
        {"20/03/12", "15/03/2012", true, Msg::SemErro},
        {"20/03/2012", "30/12/1899", true, Msg::SemErro},
        {"20/03/2012", "15/03/2012", false, Msg::SemErro},
        {"29/02/1900", "", false, Msg::AnoDataNascimentoAnterior1901},
        {"30/02/1996", "", false, Msg::DataInvalida},
    };
    // The two-digit "20/03/12" passes against an event of 15/03/2012, whereas the same day written
    // with 2012 is refused, so the short year is not read as 2012.
    for (const auto& c : casos)
        EXPECT_EQ(TwkzDependentePlanoSaude::ValidaDataNascimento(QString::fromLatin1(c.data),
                                                                 QStringLiteral("2012"),
                                                                 QString::fromLatin1(c.evento), c.comEvento),
                  c.codigo)
            << c.data << " " << c.evento;
}

TEST(DependentePlanoSaudeTest, RotinasDeTexto) {
    using D = TwkzDependentePlanoSaude;
    EXPECT_EQ(D::InverteData(QStringLiteral("20120315")), QStringLiteral("15032012"));
    EXPECT_EQ(D::FormataData(QStringLiteral("15032012")), QStringLiteral("15/03/2012"));
    // Only eight digits get the slashes; a six-digit date comes back untouched.
    EXPECT_EQ(D::FormataData(QStringLiteral("150312")), QStringLiteral("150312"));
    EXPECT_EQ(D::DataAAAAMMDD(QStringLiteral("15/03/2012")), QStringLiteral("20120315"));
    // Six digits are reordered with no century added: 150312 gives 120315. Choosing the century is
    // left to DataNascimentoArmazenada.
    EXPECT_EQ(D::DataAAAAMMDD(QStringLiteral("150312")), QStringLiteral("120315"));
    EXPECT_EQ(D::FormataCpf(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(D::RemoveMascara(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
    EXPECT_EQ(D::RemoveBarras(QStringLiteral("1/2/3")), QStringLiteral("123"));
    // The stored date follows the rule the check used.
    EXPECT_EQ(D::DataNascimentoArmazenada(QStringLiteral("010110")), QStringLiteral("19100101"));
    // Year 05 goes to 2005 while 10, just above, went to 1910, so the century changes somewhere
    // between them. A four-digit year is kept as typed.
    EXPECT_EQ(D::DataNascimentoArmazenada(QStringLiteral("01/01/05")), QStringLiteral("20050101"));
    EXPECT_EQ(D::DataNascimentoArmazenada(QStringLiteral("01/01/2005")), QStringLiteral("20050101"));
}

class SaudeDAOTest : public DeclaracaoFixture {
protected:
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        m_planosDao = std::make_unique<TwkzPlanoSaudeDAO>();
        m_titularesDao = std::make_unique<TwkzTitularPlanoSaudeDAO>();
        m_dependentesDao = std::make_unique<TwkzDependentePlanoSaudeDAO>();
    }
    // The DAOs go before the base class tears down. Left to the destructor, they would outlive
    // that step, since members are destroyed only after TearDown has run.
    void TearDown() override {
        m_dependentesDao.reset();
        m_titularesDao.reset();
        m_planosDao.reset();
        DeclaracaoFixture::TearDown();
    }

    // An operator, a holder and two dependants (one without CPF, date or relation).
    void Monta() {
        // The order matters: the holder points to m_operadora and the dependants to m_titular, so
        // each parent needs its id before its children are stored.
        m_operadora.GetContribuinte().AtribuiNi(QStringLiteral("11444777000161"));
        m_operadora.GetContribuinte().Nome.SetTexto(QStringLiteral("SAUDE EXEMPLO SA"));
        m_operadora.Registro.SetTexto(QStringLiteral("12345-5"));
        m_operadora.SetId(m_planosDao->Inclui(m_operadora));
        m_titular.GetContribuinte().AtribuiNi(QStringLiteral("52998224725"));
        m_titular.GetContribuinte().Nome.SetTexto(QStringLiteral("MARIA DA SILVA"));
        // Amounts are whole numbers of ten-thousandths, as the SQL check on TPT_VL_PAGO shows:
        // 12345678 stands for 1234.5678.
        m_titular.GetValorPago().SetValor(12345678);
        m_titular.SetId(m_titularesDao->Inclui(m_titular));
        TwkzDependentePlanoSaude com(&m_titular);
        com.Contribuinte.AtribuiNi(QStringLiteral("11144477735"));
        com.Contribuinte.Nome.SetTexto(QStringLiteral("JOAO DA SILVA"));
        com.SetDataNascimento(QStringLiteral("20050101"));
        com.SetCdRelacao(QStringLiteral("04"));
        com.ValorPago.SetValor(5000);
        // The dependants are locals that end with this method, so only their ids are kept for the
        // tests.
        m_idCom = m_dependentesDao->Inclui(com);
        TwkzDependentePlanoSaude sem(&m_titular);
        sem.Contribuinte.Nome.SetTexto(QStringLiteral("ANA DA SILVA"));
        sem.ValorPago.SetValor(7);
        m_idSem = m_dependentesDao->Inclui(sem);
    }

    // Made once the declaration is open.
    std::unique_ptr<TwkzPlanoSaudeDAO> m_planosDao;
    std::unique_ptr<TwkzTitularPlanoSaudeDAO> m_titularesDao;
    std::unique_ptr<TwkzDependentePlanoSaudeDAO> m_dependentesDao;
    TwkzPlanoSaude m_operadora;
    // Declared after m_operadora because it holds its address: the operator is built first and
    // destroyed last.
    TwkzTitularPlanoSaude m_titular{&m_operadora};
    qint32 m_idCom = 0;
    qint32 m_idSem = 0;
};

TEST_F(SaudeDAOTest, OperadoraTitularDependente) {
    // Zero means not found; a stored operator gives its own id.
    EXPECT_EQ(m_planosDao->JaExiste(m_operadora), 0);
    EXPECT_EQ(m_planosDao->Total(), 0);
    Monta();
    ASSERT_GT(m_operadora.GetId(), 0);
    EXPECT_EQ(m_planosDao->JaExiste(m_operadora), m_operadora.GetId());
    EXPECT_EQ(m_planosDao->Total(), 1);
    EXPECT_EQ(m_titularesDao->JaExiste(m_titular), m_titular.GetId());
    // The search takes the CPF without its two check digits, 111444777 from 11144477735, and only
    // within one holder: the next holder id finds nothing.
    EXPECT_EQ(m_dependentesDao->JaExiste(QStringLiteral("111444777"), m_titular.GetId()), m_idCom);
    EXPECT_EQ(m_dependentesDao->JaExiste(QStringLiteral("111444777"), m_titular.GetId() + 1), 0);
    EXPECT_EQ(m_titularesDao->BuscaOperadora(QString::number(m_titular.GetId())), m_operadora.GetId());
    const auto titularidade = m_dependentesDao->BuscaTitular(m_idSem);
    EXPECT_EQ(titularidade.IdOperadora, m_operadora.GetId());
    EXPECT_EQ(titularidade.IdTitular, m_titular.GetId());

    const auto operadoras = m_planosDao->ListaOperadoras();
    ASSERT_EQ(operadoras.size(), 1u);
    EXPECT_EQ(operadoras[0]->GetContribuinte().GetNi(), QStringLiteral("11444777000161"));
    // Entered as 12345-5 and read back as 123455, so the hyphen does not survive storage.
    EXPECT_EQ(operadoras[0]->Registro.GetTexto(), QStringLiteral("123455"));
    EXPECT_EQ(operadoras[0]->GetContribuinte().Nome.GetTexto(), QStringLiteral("SAUDE EXEMPLO SA"));
    EXPECT_EQ(operadoras[0]->GetZorv(), nullptr);

    const auto titulares = m_titularesDao->ListaTitulares(m_operadora);
    ASSERT_EQ(titulares.size(), 1u);
    EXPECT_EQ(titulares[0]->GetContribuinte().GetNi(), QStringLiteral("52998224725"));
    EXPECT_EQ(titulares[0]->GetValorPago().GetValor(), 12345678);
    // Listed holders point to the very operator object passed in, not to a copy, so it must
    // outlive the list.
    EXPECT_EQ(titulares[0]->GetOperadora(), &m_operadora);
    QList<TwkzTitularPlanoSaudeDAO::LinhaTitular> linhas;
    m_titularesDao->PreencheTitulares(m_operadora.GetId(), linhas);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].CPF, QStringLiteral("52998224725"));
    EXPECT_EQ(linhas[0].Operadora_Id, m_operadora.GetId());

    const auto dependentes = m_dependentesDao->ListaDependentes(m_titular);
    // An ASSERT, since the two lines below index the list and must not run on a shorter one.
    ASSERT_EQ(dependentes.size(), 2u);
    const TwkzDependentePlanoSaude& sem = *dependentes[0]; // NULL numbers sort first
    const TwkzDependentePlanoSaude& com = *dependentes[1];
    EXPECT_TRUE(sem.Contribuinte.GetNi().isEmpty());
    EXPECT_EQ(sem.Contribuinte.Nome.GetTexto(), QStringLiteral("ANA DA SILVA"));
    EXPECT_TRUE(sem.DataNascimento.isEmpty());
    EXPECT_TRUE(sem.CdRelacao.isEmpty());
    EXPECT_EQ(sem.ValorPago.GetValor(), 7);
    EXPECT_EQ(com.Contribuinte.GetNi(), QStringLiteral("11144477735"));
    EXPECT_EQ(com.Contribuinte.Nome.GetTexto(), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(com.DataNascimento, QStringLiteral("20050101"));
    EXPECT_EQ(com.CdRelacao, QStringLiteral("04"));
    // The object shows missing data as empty text, which could also come from a blank column.
    // Reading the row directly proves the four columns are NULL.
    const auto nulos = Linhas(QStringLiteral("SELECT TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_DT_NASC, TPD_TPRD_CD "
                                             "FROM TB_PS_DEPENDENTE WHERE TPD_ID = %1")
                                  .arg(m_idSem));
    ASSERT_EQ(nulos.size(), 1);
    for (const QVariant& v : nulos[0])
        EXPECT_FALSE(v.isValid());

    QString nome;
    m_planosDao->BuscaNome(QStringLiteral("52998224725"), 1, nome);
    EXPECT_EQ(nome, QStringLiteral("MARIA DA SILVA"));
    // The same variable is used again on purpose: it still holds MARIA DA SILVA, so this proves
    // that a number not found clears it.
    m_planosDao->BuscaNome(QStringLiteral("99999999999"), 1, nome);
    EXPECT_TRUE(nome.isEmpty());
}

TEST_F(SaudeDAOTest, AtualizaEExcluiEmCascata) {
    Monta();
    m_operadora.Registro.SetTexto(QStringLiteral("000001"));
    m_planosDao->Atualiza(m_operadora);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TPO_REGISTRO_ANS FROM TB_PS_OPERADORA")).toString(),
              QStringLiteral("000001"));
    // One ten-thousandth, the smallest step of the scale, would be lost if the column or the
    // update rounded to cents.
    m_titular.GetValorPago().SetValor(1);
    m_titularesDao->Atualiza(m_titular);
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT CAST(TPT_VL_PAGO * 10000 AS BIGINT) FROM TB_PS_TITULAR")).toLongLong(),
        1);

    // A new object with only the id set is enough to reach the stored row; it also fills the birth
    // date that Monta left NULL.
    TwkzDependentePlanoSaude dependente(&m_titular);
    dependente.SetId(m_idSem);
    dependente.Contribuinte.Nome.SetTexto(QStringLiteral("ANA SOUZA"));
    dependente.SetDataNascimento(QStringLiteral("20100101"));
    m_dependentesDao->Atualiza(dependente);
    // In SQL, joining text with a NULL gives NULL, so this one value proves that both columns were
    // written.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT TPD_NOME || '/' || TPD_DT_NASC FROM TB_PS_DEPENDENTE WHERE TPD_ID = %1")
                  .arg(m_idSem))
            .toString(),
        QStringLiteral("ANA SOUZA/20100101"));
    m_dependentesDao->Exclui(dependente);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")).toInt(), 1);

    m_titularesDao->Exclui(m_titular); // its dependants go with it
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")).toInt(), 0);
    // The holder is stored again under the operator that is still there, and takes its new id
    // before a dependant is attached, so the next delete has two levels to clear.
    m_titular.SetId(m_titularesDao->Inclui(m_titular));
    TwkzDependentePlanoSaude outro(&m_titular);
    outro.Contribuinte.Nome.SetTexto(QStringLiteral("LUCAS DA SILVA"));
    m_dependentesDao->Inclui(outro);
    m_planosDao->Exclui(m_operadora); // holders and dependants go with it
    // Counts are never negative, so a sum of zero means all three tables are empty. RDB$DATABASE
    // is Firebird's one-row system table, used here to select a single value.
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM TB_PS_OPERADORA) + (SELECT COUNT(*) FROM "
                             "TB_PS_TITULAR) + (SELECT COUNT(*) FROM TB_PS_DEPENDENTE) FROM RDB$DATABASE"))
            .toInt(),
        0);
}

TEST_F(SaudeDAOTest, FundoOuClubePelaRaiz) {
    // UPDATE OR INSERT lets source 1 be written whether or not the row already exists. Numbers are
    // stored as twelve digits, without the two check digits.
    Executa(
        {QStringLiteral("UPDATE OR INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                        "VALUES (1, '2', '114447770001', 'DECLARANTE', 0) MATCHING (FONTE_DK)"),
         QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                        "VALUES (2, '2', '112223330001', 'FUNDO', 0)"),
         QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                        "VALUES (3, '2', '556667770001', 'PROCESSO', 1)")});
    // The match is on the first eight digits: 11222333000262 is branch 0002, while the stored fund
    // is 0001, and both share the root 11222333.
    EXPECT_TRUE(m_planosDao->EhFundoOuClube(QStringLiteral("11222333000262")));
    EXPECT_FALSE(m_planosDao->EhFundoOuClube(QStringLiteral("11444777000161"))); // the declarant's own row
    EXPECT_FALSE(m_planosDao->EhFundoOuClube(QStringLiteral("55666777000190"))); // a process, not a fund
    EXPECT_FALSE(m_planosDao->EhFundoOuClube(QStringLiteral("1122%")));          // no wildcard
}

TEST_F(SaudeDAOTest, Relacoes) {
    TwkzRelacaoDependenciaDAO dao;
    const auto relacoes = dao.ListaRelacoes();
    QStringList codigos;
    for (const auto& r : relacoes)
        codigos.append(r->Cd);
    // Comparing whole lists fixes the order as well as the codes, so a missing, extra or misplaced
    // relation fails.
    EXPECT_EQ(codigos, (QStringList{"03", "04", "06", "08", "10"}));
    EXPECT_FALSE(relacoes.front()->Descricao.isEmpty());
}

} // namespace
} // namespace zorv::test
