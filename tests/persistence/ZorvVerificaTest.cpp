/*
 * Stores a small tax declaration in a database file, runs the pending-issues checks over it and
 * compares the rows they list, their order and their error and warning counts. A test changes the
 * declaration object first, then calls grava to store it, then adds detail rows with SQL straight
 * into the file, and finally runs the checks. That order matters: indicators and header data reach
 * the file through grava, while the SQL helpers need the file to be there already. The fixture
 * shares one frame, one error collector and one counter across the steps of a test, and tests that
 * loop over a table start each case from fresh ones through recomeca. The last tests also cover
 * stop requests, the writer's refusals and the rule that checking changes nothing.
 */
#include "CatalogoDeTeste.h"
#include "support/VerificacaoDeTeste.h"

#include <optional>

#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/TConsultasVerificacaoBanco.h"
#include "model/TConsultasVerificacao.h"
#include "model/TServicosModelo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"
#include "model/TVerificacaoPendencias.h"
#include "platform/hooks/TPedidoParada.h"
#include "submission/TfoGravacao.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Heading row that verifica writes before the checks start. The leading 08 is a two-digit row
// prefix like those of the other rows, followed by the formatted number 11.222.333/0001-81; the
// runs of spaces are part of the compared text.
const QString kLinhaDeclaracao =
    QStringLiteral("0811.222.333/0001-81     EMPRESA TESTE LTDA     Ano-calendário: 2012");

// Joins the rows into one string, so a single EXPECT_EQ compares content, order and count together
// and a failure prints the whole list line by line.
std::string texto(const QStringList& linhas) {
    return linhas.join(u'\n').toStdString();
}

// Declaration D: a company with a responsible person, no e-mail, no person
// responsible before the CNPJ, no items and every indicator off; each test
// changes what it needs, stores it and runs the checks over it.
class VerificaDeclaracao : public CatalogoFixture {
public:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // The services are handed over as pointers to fixture members, so the registration must
        // end before those members do. The optional lets SetUp start it and TearDown end it at
        // chosen moments.
        m_usoServicos.emplace(TServicosModelo{.ConsultasItem = &m_consultasItem,
                                              .ConsultasAnexo = &m_consultasAnexo,
                                              .ConsultasVerificacao = &m_consultasVerificacao});
        TZorv& z = declaracao(kCnpj);
        z.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
        z.SetCodigoNaturezaRegistrandoErro(0);
        z.SetTipo(QStringLiteral("O"));
        z.SetDataEvento(QStringLiteral("30/12/1899"));
        TResponsavel& r = z.GetResponsavel();
        // A person's number with its two check digits. The SQL helpers below take the nine-digit
        // base instead, and the listed rows show the check digits worked out from it: for
        // 529982247 the weighted sums are 295 and 347, remainders 9 and 6 by 11, so the digits are
        // 11-9=2 and 11-6=5, giving 529.982.247-25.
        r.AtribuiNi(QStringLiteral("11144477735"));
        r.Nome.SetTexto(QStringLiteral("MARIA SILVA"));
        r.Telefone.DDD.SetTexto(QStringLiteral("11"));
        r.Telefone.Numero.SetTexto(QStringLiteral("12345678"));
        // Keeps the address of an object obtained from the base fixture; this class never deletes
        // it.
        m_zorv = &z;
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the declaration lets go of its collections while the services
        // are still registered, then the registration ends, and the base fixture closes last.
        m_zorv->LiberaColecoes();
        m_usoServicos.reset();
        CatalogoFixture::TearDown();
    }

    // A fresh declaration and frame for the next case of a table.
    void recomeca() {
        // Runs the teardown and setup pair by hand inside one test. The framework still calls
        // TearDown once at the end, so the calls stay balanced. m_zorv is assigned again here, so
        // whatever a case sets on the declaration has to come after this call.
        TearDown();
        SetUp();
        m_frame.Reinicia();
        m_contador = 0;
    }
    // The responsible's e-mail and the CNPJ's responsible, which a declaration
    // meant to pass needs filled.
    void completaResponsaveis() {
        // The two gaps weigh differently: the first test shows a missing e-mail as a 00 row,
        // counted as a warning, and a missing CPF before the CNPJ as a 01 row, counted as an
        // error.
        m_zorv->GetResponsavel().Email.SetTexto(QStringLiteral("maria@empresa.com.br"));
        m_zorv->GetRespCnpj().AtribuiNi(QStringLiteral("11144477735"));
    }

    // Stores the declaration as it stands now.
    void grava() {
        TColecaoZorv zorvs;
        zorvs.Inclui(*m_zorv);
        // Leaves no paying source above key 1. The item helper hangs its rows on source 1, and a
        // test that needs another source inserts it after this call, or it would be deleted here.
        executa(arquivo(), QStringLiteral("DELETE FROM FONTES WHERE FONTE_DK > 1;"));
    }
    QString arquivo() const {
        // The path is rebuilt from the company number and the year 2012, the same year the heading
        // shows, so the helpers reach the stored file without asking the declaration for it.
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }

    // The frame's run over the stored declaration: heading, then the checks.
    bool verifica() {
        // The heading has to be written first because the expected lists start with it. The result
        // is false when an error is listed or the run is stopped; rows that are just warnings do
        // not decide it, but they are counted in the frame.
        m_frame.EscreveDeclaracao(m_zorv->GetContribuinte().GetNiFormatado(),
                                  m_zorv->GetContribuinte().Nome.GetTexto(), m_zorv->GetAnoCalendario());
        return m_zorv->Verifica(m_erros, m_frame, m_contador);
    }

    void beneficiario(const QString& tipo, const QString& base, const QString& nome) {
        // Firebird's UPDATE OR INSERT with MATCHING on kind and number lets several helpers name
        // the same person without a duplicate key; the last name given wins. Kind 1 is a person
        // with a nine-digit base, kind 2 a company with twelve digits. An empty name is stored as
        // an empty string, which the blank-name test relies on.
        executa(arquivo(),
                QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES ('%1', '%2', '%3') MATCHING (IN_PF_PJ, NR_PF_PJ);")
                    .arg(tipo, base, nome));
    }
    // An item of the declarant: code 0561, a person, income and tax in January.
    void item(int chave, const QString& cpfBase, const QString& nome) {
        // The person goes in before the item, because the item carries just the kind and the base
        // number and the name is read from BENEFICIARIOS.
        beneficiario(QStringLiteral("1"), cpfBase, nome);
        executa(arquivo(),
                QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%1, 1, '0561', '1', "
                               "'%2', 5000, 100);")
                    .arg(chave)
                    .arg(cpfBase));
    }
    // The kind decides the section the row is listed under: 1 is the declarant's accumulated
    // income, 2 the one of the courts. January gets income, tax and a month count together, so the
    // rule about months without income stays quiet; a test of that rule writes its own INSERT.
    void rra(int chave, int tipo, const QString& cpfBase, const QString& nome, const QString& meses = "1") {
        beneficiario(QStringLiteral("1"), cpfBase, nome);
        executa(
            arquivo(),
            QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "RRA_PROCESSO, VL_RENDIME_JAN, VL_RETIDO_JAN, QTDE_MESES_JAN) VALUES "
                           "(%1, '%2', '1', '%3', 'Trabalho', '12345678901234567890', 3000, 10, %4);")
                .arg(chave)
                .arg(tipo)
                .arg(cpfBase, meses));
    }
    void operadora(int id, const QString& cnpjBase, const QString& ans) {
        // The operator's name lives in BENEFICIARIOS as a company, so the operator row itself
        // holds the number and the registration.
        beneficiario(QStringLiteral("2"), cnpjBase, QStringLiteral("OPERADORA SAUDE LTDA"));
        executa(arquivo(), QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, "
                                          "TPO_REGISTRO_ANS) VALUES (%1, '2', '%2', '%3');")
                               .arg(id)
                               .arg(cnpjBase, ans));
    }
    // The amount is placed in the SQL unquoted, so it must be a number literal with a decimal
    // point, such as 9999999.99. It is passed as text to keep the exact cents at the limit values.
    void titular(int id, int operadora, const QString& cpfBase, const QString& nome, const QString& valor) {
        beneficiario(QStringLiteral("1"), cpfBase, nome);
        executa(arquivo(), QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, "
                                          "TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (%1, %2, '1', '%3', %4);")
                               .arg(id)
                               .arg(operadora)
                               .arg(cpfBase, valor));
    }
    // `valores` lists the columns after the keys: kind, number, birth date, relation, name, amount.
    void dependente(int id, int titular, const QString& valores) {
        // The values are pasted in as raw SQL, quotes included, so that a test can pass NULL for a
        // missing number, birth date or name.
        executa(
            arquivo(),
            QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_IN_PF_PJ, TPD_NR_PF_PJ, "
                           "TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, TPD_VL_PAGO) VALUES (%1, %2, %3);")
                .arg(id)
                .arg(titular)
                .arg(valores));
    }
    // The declaration's stored indicator, as the writer reads it.
    int indicadorGravado(const char* coluna) {
        // Reads the database rather than m_zorv, so a test can tell a change written to the file
        // from one made in memory. The column name is inserted as text because an identifier
        // cannot be a query parameter.
        return valor(arquivo(), QStringLiteral("SELECT %1 FROM ZORVS").arg(QLatin1String(coluna))).toInt();
    }
    // The rows from the first one that starts with the text.
    QStringList aPartirDe(const QString& inicio) const {
        const QStringList d = m_frame.Descricoes();
        for (qsizetype i = 0; i < d.size(); ++i)
            if (d.at(i).startsWith(inicio))
                return d.mid(i);
        // No match gives an empty list. Callers then read it with value(1), contains or a size
        // check, so a missing heading fails the expectation instead of indexing out of range.
        return {};
    }
    // Rows whose description starts with the text.
    QStringList comecandoPor(const QString& inicio) const {
        // Matching by prefix lets a test assert that a whole family of rows is absent, for example
        // every section listed as 20, without spelling out each text.
        QStringList d;
        for (const QString& l : m_frame.Descricoes())
            if (l.startsWith(inicio))
                d.append(l);
        return d;
    }

    // These three are declared before m_usoServicos, which holds their addresses. Members are
    // destroyed in reverse order, so the registration goes first even if TearDown did not end it.
    TConsultasZorvItemBanco m_consultasItem;
    TConsultasAnexoFCBanco m_consultasAnexo;
    // The writer's refusal routine is passed in here, which is how refusals of the writer become
    // rows of the verification in the tests further down.
    TConsultasVerificacaoBanco m_consultasVerificacao{TfoGravacao::RecusasDeclaracao};
    std::optional<TUsoServicos> m_usoServicos;
    TZorv* m_zorv = nullptr;
    TErros m_erros{true};
    // Built on m_erros, so it has to stay declared after it.
    VerificacaoDeTeste m_frame{m_erros};
    // Passed to Verifica, which advances it by one per item checked; the stop test uses it to see
    // at which item the run ended.
    int m_contador = 0;
};

TEST_F(VerificaDeclaracao, DeclaracaoDListaExatamenteSuasPendencias) {
    grava();
    EXPECT_FALSE(verifica());
    // The prefixes carry the meaning: 20 is a section with nothing to report, 10 opens one with
    // findings, 00 is a warning and 01 an error. Two 01 rows and one 00 row match the counts of 2
    // and 1 below.
    EXPECT_EQ(texto(m_frame.Descricoes()),
              texto({kLinhaDeclaracao, "20Identificação do declarante",
                     "10Responsável pelo preenchimento da declaração",
                     "00Correio eletrônico(e-mail) não informado.", "10Responsável perante o CNPJ",
                     "01CPF do responsável perante o CNPJ inválido ou não informado.", "10Beneficiários",
                     "01Não é permitida a entrega de declaração original sem beneficiário."}));
    EXPECT_EQ(m_frame.quantidadeErros, 2);
    EXPECT_EQ(m_frame.quantidadeAvisos, 1);
    // The frame ends with a row of 18 spaces that Descricoes leaves out, which is why it is
    // missing from the list above. Row indexes up to there are the same in both, so rows 5 and 7
    // below are the two 01 rows.
    EXPECT_EQ(m_frame.linhas.last().Descricao, QString(18, u' '));
    // The in-progress mark must be back at zero once the run is over; the stop test checks the
    // same after an early end.
    EXPECT_EQ(m_zorv->EmVerificacao, 0);
    // The locate data of the two errors.
    const TLinhaVerificacao& resp = m_frame.linhas.at(5);
    // The error about the missing responsible is located by the company's formatted number, as
    // there is no person's number to use.
    EXPECT_EQ(resp.QuemEh, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(resp.Objeto, 12);
    EXPECT_EQ(m_frame.linhas.at(7).Objeto, 22);
}

TEST_F(VerificaDeclaracao, RetificadoraVaziaAvisaQueExcluiAEntregue) {
    // Type R instead of the O from SetUp turns the missing beneficiary from an error into a
    // warning. One error is left, the CPF before the CNPJ, and the e-mail makes the second
    // warning.
    m_zorv->SetTipo(QStringLiteral("R"));
    grava();
    verifica();
    const QStringList d = m_frame.Descricoes();
    EXPECT_TRUE(d.contains("00Zorv sem beneficiário exclui a declaração entregue anteriormente."))
        << texto(d);
    EXPECT_TRUE(comecandoPor("01Não é permitida").isEmpty());
    EXPECT_EQ(m_frame.quantidadeErros, 1);
    EXPECT_EQ(m_frame.quantidadeAvisos, 2);
}

TEST_F(VerificaDeclaracao, DeclaracaoCompletaSoTemSecoesSemPendencia) {
    completaResponsaveis();
    grava();
    item(10, QStringLiteral("529982247"), QStringLiteral("JOAO PEREIRA"));
    EXPECT_TRUE(verifica()) << texto(m_frame.Descricoes());
    // The accumulated income section of the declarant is listed even with no such row stored,
    // while the fund and health-plan sections are absent because their indicators are off.
    EXPECT_EQ(texto(m_frame.Descricoes()),
              texto({kLinhaDeclaracao, "20Identificação do declarante",
                     "20Responsável pelo preenchimento da declaração", "20Responsável perante o CNPJ",
                     "20Beneficiários", "20Rendimentos recebidos acumuladamente - Declarante"}));
    EXPECT_EQ(m_contador, 1);
    EXPECT_EQ(m_frame.verificados, 1);
}

// One indicator case per row: what is listed, and that the declaration keeps
// its indicators in memory and in its file.
TEST_F(VerificaDeclaracao, IndicadoresContraOsDados) {
    // prepara runs before grava, so what it sets is stored; depois runs after it and adds rows to
    // the file. prepara is called without a check and must be given, even as an empty lambda,
    // while depois may be empty. presentes are whole rows, ausentes are prefixes.
    struct Caso {
        const char* nome;
        std::function<void(VerificaDeclaracao&)> prepara;
        std::function<void(VerificaDeclaracao&)> depois;
        QStringList presentes;
        QStringList ausentes;
    };
    const std::vector<Caso> casos = {
        {"administradora sem fundo",
         [](VerificaDeclaracao& t) { t.m_zorv->SetAdministradoraFundos(1); },
         {},
         {"00Instituição administradora ou intermediadora de fundos ou clubes sem o preenchimento da "
          "respectiva "
          "ficha."},
         {"20Fundo ou clube de investimento"}},
        {"depositaria so com rra da justica",
         [](VerificaDeclaracao& t) { t.m_zorv->SetDepositarioJudicial(1); },
         [](VerificaDeclaracao& t) {
             // A single court row of kind 2 is enough to back the judicial deposit indicator, so
             // the section is listed as 20 and the warning about the depositary does not appear.
             t.rra(1, 2, QStringLiteral("529982247"), QStringLiteral("JOAO PEREIRA"));
         },
         {"20Justiça do trabalho/federal/estadual/Distrito Federal",
          "20Rendimentos recebidos acumuladamente - Justiça"},
         {"00Instituição financeira depositária"}},
        {"plano sem operadora",
         [](VerificaDeclaracao& t) { t.m_zorv->SetPlanoSaude(1); },
         {},
         {"00Plano privado de assistência à saúde sem o preenchimento da respectiva ficha."},
         {"20Plano privado de assistência à saúde - coletivo empresarial"}},
        {"operadora sem indicador",
         [](VerificaDeclaracao&) {},
         [](VerificaDeclaracao& t) {
             // The opposite mismatch: data is stored but the indicator is off. One inconsistency
             // warning is listed and the operator itself is not, so no 30 row and no health-plan
             // section.
             t.operadora(1, QStringLiteral("114447770001"), QStringLiteral("999999"));
         },
         {"00Declaração inconsistente. Feche e abra novamente a declaração para recuperação automática de "
          "consistência."},
         {"30", "20Plano privado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        c.prepara(*this);
        grava();
        if (c.depois)
            c.depois(*this);
        // Taken after storing and before the run, so the comparisons below show a change made by
        // the checks and not by the preparation.
        const quint8 adm = m_zorv->GetAdministradoraFundos();
        const quint8 dep = m_zorv->GetDepositarioJudicial();
        verifica();
        const QStringList d = m_frame.Descricoes();
        for (const QString& p : c.presentes)
            EXPECT_TRUE(d.contains(p)) << p.toStdString() << "\n" << texto(d);
        for (const QString& a : c.ausentes)
            EXPECT_TRUE(comecandoPor(a).isEmpty()) << a.toStdString() << "\n" << texto(d);
        EXPECT_EQ(m_zorv->GetAdministradoraFundos(), adm);
        EXPECT_EQ(m_zorv->GetDepositarioJudicial(), dep);
        // Memory and file are compared separately, since a check could correct one and leave the
        // other.
        EXPECT_EQ(indicadorGravado("IN_ADM_FC"), adm);
        EXPECT_EQ(indicadorGravado("IN_ADVOGADO"), dep);
    }
}

TEST_F(VerificaDeclaracao, TitularesEDependentesDePlanoDeSaude) {
    m_zorv->SetPlanoSaude(1);
    grava();
    operadora(1, QStringLiteral("114447770001"), QStringLiteral("123455"));
    // The four holders sit around the limits: 0 with no dependent gives a warning and an error,
    // 9,999,999.99 is the largest amount accepted and is not listed, 10,000,000.00 exceeds it by
    // one cent, and 100 is fine by itself but has dependents with findings.
    titular(1, 1, QStringLiteral("529982247"), QStringLiteral("JOAO PEREIRA"), QStringLiteral("0"));
    titular(2, 1, QStringLiteral("987654321"), QStringLiteral("ANA COSTA"), QStringLiteral("9999999.99"));
    titular(3, 1, QStringLiteral("222333444"), QStringLiteral("PEDRO ALVES"), QStringLiteral("10000000.00"));
    titular(4, 1, QStringLiteral("333444555"), QStringLiteral("LUCIA MOTA"), QStringLiteral("100"));
    // Neither number nor birth date, which yields a warning and not an error.
    dependente(1, 4, QStringLiteral("NULL, NULL, NULL, '03', 'CARLOS MOTA', 50"));
    // Same base number as holder 4 and no name of its own. The row is still listed as LUCIA MOTA,
    // the name stored for that number in BENEFICIARIOS.
    dependente(2, 4, QStringLiteral("'1', '333444555', '20000101', '03', NULL, 50"));
    verifica();
    const QString operadoraLinha =
        QStringLiteral("3011.444.777/0001-61  Plano privado de assistência à saúde - coletivo empresarial");
    // Compares everything from the operator's row to the end, so an extra row would fail too. Ana
    // is missing as she has no finding; Lucia appears as a heading because of her dependents.
    EXPECT_EQ(texto(aPartirDe(QStringLiteral("30"))),
              texto({operadoraLinha, "10Titular - 529.982.247-25 - JOAO PEREIRA",
                     "00O valor pago no ano referente ao titular igual a zero.",
                     "01Titular sem dependente e informado com valor pago no ano igual a zero.",
                     "10Titular - 222.333.444-05 - PEDRO ALVES", "01Valor superior a R$ 9.999.999,99.",
                     "10Titular - 333.444.555-08 - LUCIA MOTA", "10         Dependente - CARLOS MOTA",
                     "00CPF e data de nascimento do dependente não informados.",
                     "10         Dependente - LUCIA MOTA", "01CPF do dependente igual ao do titular."}));
    EXPECT_TRUE(comecandoPor("20Plano privado").isEmpty());
    EXPECT_EQ(m_zorv->SemPendenciaPlanoSaude, 0);
}

TEST_F(VerificaDeclaracao, NomeGravadoInvalidoEhListadoEAVerificacaoSegue) {
    m_zorv->SetPlanoSaude(1);
    grava();
    // Names are written by SQL so that invalid ones reach the file without passing through the
    // declaration's own fields. The run must report them when it loads them and go on to the next
    // holder.
    operadora(1, QStringLiteral("114447770001"), QStringLiteral("123455"));
    titular(1, 1, QStringLiteral("529982247"), QStringLiteral("JOAO 123"), QStringLiteral("100"));
    titular(2, 1, QStringLiteral("987654321"), QStringLiteral("ANA COSTA"), QStringLiteral("0"));
    rra(1, 1, QStringLiteral("222333444"), QStringLiteral("PEDRO @@"));
    EXPECT_NO_THROW(verifica());
    const QStringList d = m_frame.Descricoes();
    // Both the holder with the bad name and the next one are listed.
    EXPECT_TRUE(d.contains("10Titular - 529.982.247-25 - JOAO 123")) << texto(d);
    EXPECT_TRUE(d.contains("10Titular - 987.654.321-00 - ANA COSTA")) << texto(d);
    EXPECT_TRUE(d.contains("13222.333.444-05 - PEDRO @@")) << texto(d);
    // The descriptions hold just the text, so the full rows are searched for the data that leads
    // to the name field.
    bool nomeDoTitular = false;
    for (const TLinhaVerificacao& l : m_frame.linhas)
        nomeDoTitular = nomeDoTitular || (l.QuemEh == u"nome" && l.Objeto == 55 && l.APertence == u"1");
    EXPECT_TRUE(nomeDoTitular);
}

// A name left blank (as a repair leaves a lost one, with the number) is an
// error the verification points at, for an item's beneficiary, an RRA
// beneficiary and a health-plan holder alike: the declaration is not clean
// until the name is typed.
TEST_F(VerificaDeclaracao, NomeEmBrancoEhPedido) {
    const struct {
        const char* nome;
        std::function<void(VerificaDeclaracao&)> semNome;
        // For an item this is the section's heading, so the finding has to carry the CPF; for the
        // other two the heading already names the person and the finding does not repeat it.
        QString cabecalho; // the heading the finding is listed under
        QString pedido;
    } casos[] = {
        {"item", [](VerificaDeclaracao& t) { t.item(10, QStringLiteral("529982247"), QString()); },
         QStringLiteral("10Beneficiários"),
         QStringLiteral("01Nome deve ter no mínimo duas letras:  529.982.247-25.")},
        {"rra", [](VerificaDeclaracao& t) { t.rra(1, 1, QStringLiteral("529982247"), QString()); },
         QStringLiteral("13529.982.247-25 - "), QStringLiteral("01Nome deve ter no mínimo duas letras.")},
        {"titular",
         [](VerificaDeclaracao& t) {
             // This lambda runs after grava, so the indicator is set on the object that the checks
             // run on, and that is enough for the health-plan section to be visited.
             t.m_zorv->SetPlanoSaude(1);
             t.operadora(1, QStringLiteral("114447770001"), QStringLiteral("123455"));
             t.titular(1, 1, QStringLiteral("529982247"), QString(), QStringLiteral("100"));
         },
         QStringLiteral("10Titular - 529.982.247-25 - "), QStringLiteral("01Nome não informado.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        // Removes the error about the missing CPF before the CNPJ, so that it cannot be what makes
        // the run fail.
        completaResponsaveis();
        grava();
        c.semNome(*this);
        EXPECT_FALSE(verifica()) << texto(m_frame.Descricoes());
        // The finding must be the row right after its heading. value(1) gives an empty string when
        // there is none, which then differs from the expected text.
        EXPECT_EQ(aPartirDe(c.cabecalho).value(1), c.pedido) << texto(m_frame.Descricoes());
    }
}

// The month rule that only the verification applies (months without income)
// reaches the RRA items of the run.
TEST_F(VerificaDeclaracao, MesesSemRendimentoNoRraSoNaVerificacao) {
    completaResponsaveis();
    grava();
    beneficiario(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("ANA COSTA"));
    // Two months in March with no amount in any month. The rra helper cannot be used, as it fills
    // January with income.
    executa(arquivo(),
            QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "QTDE_MESES_MAR) VALUES (7, '1', '1', '987654321', 'Trabalho', 2);"));
    EXPECT_FALSE(verifica());
    // Accumulated income with findings opens with an 11 row, and a 13 row names each person before
    // that person's findings.
    const QStringList d = aPartirDe(QStringLiteral("11Rendimentos recebidos acumuladamente - Declarante"));
    // Has to abort the test here, because the reads at 1 and 2 below need those rows to exist.
    ASSERT_GE(d.size(), 3) << texto(m_frame.Descricoes());
    EXPECT_EQ(d.at(1), QStringLiteral("13987.654.321-00 - ANA COSTA"));
    EXPECT_TRUE(
        d.at(2).startsWith(QStringLiteral("01Quantidade meses preenchido sem a informação dos valores")))
        << texto(d);
    EXPECT_TRUE(comecandoPor(QStringLiteral("20Rendimentos recebidos")).isEmpty());
    EXPECT_EQ(m_zorv->SemPendenciaRraDeclarante, 0);
}

TEST_F(VerificaDeclaracao, ParadaDuranteOsItensEncerraTudo) {
    completaResponsaveis();
    m_zorv->SetPlanoSaude(1);
    m_zorv->SetAdministradoraFundos(1);
    grava();
    QString script;
    for (int i = 0; i < 150; ++i) {
        // Nine-digit bases from 100000000 to 100000149, each a different person, with item keys 10
        // to 159. In the script one arg call fills both places marked %1, which ties the item to
        // its person.
        const QString base = QStringLiteral("%1").arg(100000000 + i);
        script +=
            QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '%1', "
                           "'PESSOA TESTE');\nINSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                           "E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%2, 1, '0561', "
                           "'1', '%1', 5000, 100);\n")
                .arg(base)
                .arg(10 + i);
    }
    executa(arquivo(), script);
    // Gives the health-plan section something to list, so the absence of a 30 row below shows that
    // the section was not reached.
    operadora(1, QStringLiteral("114447770001"), QStringLiteral("000000"));
    // The frame asks for the stop at item 100 of 150, leaving 50 that would be counted if the run
    // went on.
    m_frame.pararEm = 100;
    EXPECT_FALSE(verifica());
    EXPECT_EQ(m_contador, 100);
    // Nothing after the stop: no later section, no "20" row.
    EXPECT_EQ(texto(comecandoPor(QStringLiteral("20"))),
              texto({"20Responsável pelo preenchimento da declaração", "20Responsável perante o CNPJ"}));
    EXPECT_TRUE(comecandoPor("30").isEmpty());
    EXPECT_TRUE(comecandoPor("09").isEmpty());
    EXPECT_EQ(m_zorv->EmVerificacao, 0);
}

// A stop request of the program's end (a signal of the system) raised at a
// step of the pending-issues run: the run ends at that step, stopped, and no
// later step runs, neither the items after it nor the later sections.
TEST_F(VerificaDeclaracao, PedidoDeParadaEncerraARodadaNoPassoEmQueChega) {
    // The request is shared by the whole program, so it is withdrawn by a destructor, which also
    // runs when a failed ASSERT leaves the test early. Left in place it would stop the
    // verifications of later tests.
    struct Retira {
        ~Retira() { TPedidoParada::Limpa(); }
    } retira;
    completaResponsaveis();
    grava();
    QString script;
    for (int i = 0; i < 450; ++i)
        script +=
            QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '%1', "
                           "'PESSOA TESTE');\nINSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, "
                           "E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%2, 1, '0561', "
                           "'1', '%1', 5000, 100);\n")
                .arg(100000000 + i)
                .arg(10 + i);
    executa(arquivo(), script);

    TVerificacaoPendencias v;
    // The declaration is chosen by the year plus the first twelve digits of the CNPJ, without its
    // check digits. This run uses its own frame object, so m_frame and m_contador play no part.
    v.SetDeclaracoes({QStringLiteral("2012") + kCnpj.left(12)});
    QList<int> passos;
    std::size_t linhasNoPedido = 0;
    // The lambda is called directly during ExecutaVerificacao, so the request arrives in the
    // middle of the run as a signal of the system would.
    QObject::connect(&v, &TVerificacaoPendencias::contadoresMudaram, [&] {
        passos.append(v.Verificados());
        // The second condition keeps a repeated notification at 200 from taking the row count
        // again. The count is taken before the request, so rows added in reaction to it would show
        // up in the final comparison.
        if (v.Verificados() == 200 && !TPedidoParada::Solicitada()) {
            linhasNoPedido = v.Linhas().size();
            TPedidoParada::Solicita();
        }
    });
    int contador = 0;
    v.ExecutaVerificacao(contador);
    EXPECT_EQ(contador, 200);
    // The counter could be right while later steps were still announced; the largest announced
    // step rules that out.
    EXPECT_EQ(*std::max_element(passos.begin(), passos.end()), 200) << passos.size();
    EXPECT_TRUE(v.Interrompida());
    EXPECT_EQ(v.GetResultado(), TVerificacaoPendencias::Resultado::Incompleta);
    EXPECT_FALSE(v.LabelStopVisivel()) << "not stopped by the user";
    // No row after the step: no later section was written.
    ASSERT_GT(linhasNoPedido, 0u);
    EXPECT_EQ(v.Linhas().size(), linhasNoPedido);
}

// Whatever the writer would refuse is an error of the verification, in the
// writer's words, on a declaration that is otherwise clean of errors.
TEST_F(VerificaDeclaracao, OQueAGravacaoRecusariaEhErroDaVerificacao) {
    // Either step may be empty. antes changes the declaration before it is stored, depois adds
    // rows to the file once the item with key 10 exists.
    struct Caso {
        const char* nome;
        std::function<void(VerificaDeclaracao&)> antes;
        std::function<void(VerificaDeclaracao&)> depois;
        QString recusa;
    };
    const std::vector<Caso> casos = {
        {"plano sem indicador",
         {},
         [](VerificaDeclaracao& t) {
             t.operadora(1, QStringLiteral("114447770001"), QStringLiteral("123455"));
             t.titular(1, 1, QStringLiteral("987654321"), QStringLiteral("ANA COSTA"), QStringLiteral("100"));
         },
         QStringLiteral(
             "Planos de saúde informados, mas o declarante não está indicado como pagador de plano "
             "privado de assistência à saúde coletivo empresarial")},
        {"remessa sem indicador",
         {},
         [](VerificaDeclaracao& t) {
             t.executa(
                 t.arquivo(),
                 QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, "
                                "TREM_NOME, TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF) VALUES "
                                "(1, '1', 63, 'JOHN SMITH', 'S', 'N');"));
         },
         QStringLiteral("Rendimentos pagos a residentes no exterior informados, mas o declarante não está "
                        "indicado como pagador a não residentes")},
        {"processo sem indicador",
         {},
         [](VerificaDeclaracao& t) {
             // Source 5 survives because it is inserted after grava has deleted the sources above
             // 1. The item uses the person already stored for item 10, so no other name is needed.
             t.executa(
                 t.arquivo(),
                 QStringLiteral("INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (5, "
                                "'12345678901234567890', 1, '1');\nINSERT INTO ZORV_ITENS (ZORV_ITEM_DK, "
                                "E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN) VALUES "
                                "(90, 5, '5928', '1', '529982247', 1000);"));
         },
         QStringLiteral(
             "Processos judiciais informados, mas o declarante não está indicado como depositário de "
             "crédito decorrente de decisão judicial")},
        {"meses negativos no rra",
         {},
         [](VerificaDeclaracao& t) {
             t.beneficiario(QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("ANA COSTA"));
             t.executa(
                 t.arquivo(),
                 QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, "
                                "NATUREZA, VL_RENDIME_JAN, VL_RENDIME_FEV, QTDE_MESES_JAN, QTDE_MESES_FEV) "
                                "VALUES (1, '1', '1', '987654321', 'Trabalho', 3000, 3000, -1, 5);"));
         },
         QStringLiteral("Quantidade de meses negativa no RRA")},
        {"copa sem indicador",
         {},
         [](VerificaDeclaracao& t) {
             // Refers to item 10, which is why this step must run after the item is inserted.
             t.executa(t.arquivo(),
                       QStringLiteral("INSERT INTO ISENTOS (E_ZORV_ITEM_DK, VL_COPA_JAN) VALUES (10, "
                                      "50);"));
         },
         QStringLiteral("Rendimento isento de voluntário da copa sem o indicador do declarante")},
        {"recibo da retificadora",
         [](VerificaDeclaracao& t) {
             // Type and receipt number belong to the declaration's header, so they are set before
             // grava. The refusal repeats the text 12345 as it was loaded.
             t.m_zorv->SetTipo(QStringLiteral("R"));
             t.m_zorv->GetNrRecibo().CarregaTexto(QStringLiteral("12345"));
         },
         {},
         QStringLiteral("Número do recibo da declaração retificada inválido: 12345")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        completaResponsaveis();
        if (c.antes)
            c.antes(*this);
        grava();
        // Gives the declaration a valid beneficiary, so the missing-beneficiary finding does not
        // mix with the refusal under test.
        item(10, QStringLiteral("529982247"), QStringLiteral("JOAO PEREIRA"));
        if (c.depois)
            c.depois(*this);
        EXPECT_FALSE(verifica());
        // Looks from the writer's heading onwards, so the same words under an earlier section
        // would not satisfy the test.
        const QStringList d = aPartirDe(QStringLiteral("10Gravação da declaração para entrega"));
        EXPECT_TRUE(d.contains(QStringLiteral("01") + c.recusa)) << texto(m_frame.Descricoes());
    }
}

// Stored values the checks accept but the record layout does not: the writer's
// refusals, in its words, keep the declaration from being clean.
TEST_F(VerificaDeclaracao, RecusasDoLeiauteQueSoAGravacaoVe) {
    // In the first case the item has a deduction of 100 on code 3208, and the refused record is
    // named by the full number 11144477735, the base 111444777 plus its check digits 35.
    const struct {
        const char* nome;
        QString sql;
        // Just the start of the refusal is compared. In the second case the stored 99999999999999
        // is written in cents, without a decimal point, as 9999999999999900: sixteen digits, more
        // than the January field takes.
        QString inicio;
    } casos[] = {
        {"dedução que o código não admite",
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN) VALUES (20, 1, '3208', '1', '111444777', 1000, 100);"),
         QStringLiteral(
             "01Registro recusado pelo leiaute: RTPO do beneficiário 11144477735 no código de receita "
             "3208: ")},
        {"valor maior que o campo",
         QStringLiteral(
             "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
             "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (20, 1, '0561', '1', '111444777', 99999999999999, 10);"),
         QStringLiteral(
             "01Registro recusado pelo leiaute: RTRT: campo 2 (Janeiro) com \"9999999999999900\"")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        recomeca();
        completaResponsaveis();
        grava();
        // The SQL of both cases inserts the item alone, so the person it refers to is stored
        // first.
        beneficiario(QStringLiteral("1"), QStringLiteral("111444777"), QStringLiteral("PEDRO ALVES"));
        executa(arquivo(), c.sql);
        EXPECT_FALSE(verifica());
        EXPECT_FALSE(comecandoPor(c.inicio).isEmpty()) << texto(m_frame.Descricoes());
    }
}

// The checks read; they never write back nor mark the declaration modified.
TEST_F(VerificaDeclaracao, AVerificacaoNaoAlteraADeclaracao) {
    // Both indicators are on with no data behind them, the state in which a check that corrected
    // indicators would have a reason to turn them off.
    m_zorv->SetAdministradoraFundos(1);
    m_zorv->SetDepositarioJudicial(1);
    grava();
    // Cleared after storing, because filling in the fields may have raised the flags; one found
    // set at the end was therefore raised by the run.
    m_zorv->GetContribuinte().SetModificado(false);
    m_zorv->GetResponsavel().SetModificado(false);
    m_zorv->GetRespCnpj().SetModificado(false);
    const QString nome = m_zorv->GetContribuinte().Nome.GetTexto();
    const QString resp = m_zorv->GetResponsavel().GetNi();
    // The result is not looked at: the missing CPF before the CNPJ is an error here, and what
    // counts is the state left behind.
    verifica();
    EXPECT_FALSE(m_zorv->GetContribuinte().GetModificado());
    EXPECT_FALSE(m_zorv->GetResponsavel().GetModificado());
    EXPECT_FALSE(m_zorv->GetRespCnpj().GetModificado());
    EXPECT_EQ(m_zorv->GetAdministradoraFundos(), 1);
    EXPECT_EQ(m_zorv->GetDepositarioJudicial(), 1);
    EXPECT_EQ(m_zorv->GetContribuinte().Nome.GetTexto(), nome);
    EXPECT_EQ(m_zorv->GetResponsavel().GetNi(), resp);
    EXPECT_EQ(m_zorv->GetTipo(), QStringLiteral("O"));
    EXPECT_EQ(indicadorGravado("IN_ADM_FC"), 1);
    EXPECT_EQ(indicadorGravado("IN_ADVOGADO"), 1);
}

} // namespace
