/*
 * Runs the checks of the fund and process annex against a declaration database and compares, row
 * by row, the text they write. The base fixture installs the database queries as services, saves
 * one declaration and opens the way for plain SQL inserts; a helper then calls the check with an
 * error list, a recording IVerificacao and a running counter. The check and the recorder share
 * that error list, and a finding becomes a row when DescarregaErros is called, so the order of
 * headings and findings in the recorded rows is part of what is tested. Services go in before any
 * check runs and come out before the base fixture is torn down.
 */
#include "model/TAnexoFC.h"

#include <optional>

#include "CatalogoDeTeste.h"

#include <gtest/gtest.h>

#include "model/IVerificacao.h"
#include "model/TDeclaranteAnexo.h"
#include "model/TErros.h"
#include "model/TServicosModelo.h"
#include "persistence/TColecaoAnexo.h"
#include "persistence/TColecaoZorv.h"
#include "persistence/TConsultasAnexoFCBanco.h"
#include "persistence/TConsultasZorvItemBanco.h"

using namespace zorv;
using namespace zorv::test;

namespace {

// Records what the checks write, as the frame would list it: a finding as
// its two-digit severity and text, then owner key, identifier and object.
class VerificacaoGravada : public IVerificacao {
public:
    explicit VerificacaoGravada(TErros& erros) : m_erros(erros) {}

    // Copies the pending findings into rows in list order. It does not empty the list itself, yet
    // the tests expect a count of 0 after a check, so the emptying happens on the caller's side.
    bool DescarregaErros() override {
        for (std::size_t i = 0; i < m_erros.Quantidade(); ++i) {
            const TErro& e = m_erros.GetItem(i);
            // Warnings are counted before the filter, so a hidden one still leaves a trace in
            // avisos.
            if (e.Tipo() == TErro::Aviso) {
                ++avisos;
                if (!mostraAvisos)
                    continue;
            }
            // The severity takes %1, the three texts take %2 to %4 and the object number takes %5.
            // Severity 1, owner 5, no identifier and object 38 give "01Processo sem
            // beneficiários.|5||38".
            linhas.append(QStringLiteral("%1%2|%3|%4|%5")
                              .arg(int(e.Tipo()), 2, 10, QLatin1Char('0'))
                              .arg(e.GetMensagem(), e.Pertence(), e.QuemEh())
                              .arg(NumeroObjeto(e.Objeto())));
        }
        ++descargas;
        return false;
    }
    // Empty texts are dropped, so a blank row written by a check cannot be seen in the expected
    // lists.
    void EscreveLinha(const QString& texto) override {
        if (!texto.isEmpty())
            linhas.append(texto);
    }
    // The leading "09" plays the part that the severity plays for findings, and five spaces part
    // the columns, as in kLinhaFundoA.
    void EscreveFundo(const QString& ni, const QString& nome) override {
        linhas.append(QStringLiteral("09") + ni + QStringLiteral("     ") + nome + QStringLiteral("     ") +
                      QStringLiteral("Fundos ou clubes de investimentos"));
    }
    void EscreveProcesso(const QString& texto1, const QString& texto2) override {
        linhas.append(QStringLiteral("11") + texto1 + QStringLiteral("     Processo ") + texto2);
    }
    // The row kinds from here to EscreveRra are swallowed; a check that called them would leave
    // nothing in linhas.
    void EscreveDeclaracao(const QString&, const QString&, const QString&) override {}
    void EscreveRemessas() override {}
    void EscreveBeneficiario(const QString&) override {}
    void EscreveOperadora(const QString&) override {}
    void EscreveBeneficiarioRra(const QString&) override {}
    void EscreveRra(const QString&) override {}
    void AtualizaVerificados(int numero) override { verificados = numero; }
    bool Interrompida() const override { return interrompida; }
    // Answers from the same flag that DescarregaErros filters by, so the check and the recorder
    // agree on whether warnings are shown.
    bool CkbAvisosMarcado() const override { return mostraAvisos; }

    QStringList linhas;
    // Starts at -1 so that a count reported as 0 can be told from no report at all.
    int verificados = -1;
    int avisos = 0;
    int descargas = 0;
    bool interrompida = false;
    bool mostraAvisos = true;

private:
    // Not owned. The fixture declares the list before the recorder, so the list outlives this
    // reference.
    TErros& m_erros;
};

// A company declaration administering funds and a judicial depositary, the
// database answers of the checks installed.
class VerificaAnexos : public CatalogoFixture {
protected:
    // The order matters: the base fixture first, then the services, then the declaration that is
    // saved, and last the direct SQL on its file.
    void SetUp() override {
        CatalogoFixture::SetUp();
        // The services hold pointers to the two query members, which are declared before
        // m_usoServicos and therefore outlive it.
        m_usoServicos.emplace(
            TServicosModelo{.ConsultasItem = &m_consultasItem, .ConsultasAnexo = &m_consultasAnexo});
        TZorv& z = declaracao(kCnpj);
        z.SetCodigoNaturezaRegistrandoErro(0);
        z.SetAdministradoraFundos(1);
        z.SetDepositarioJudicial(1);
        {
            // The collection lives for the save alone and is gone before executa works on the same
            // database.
            TColecaoZorv zorvs;
            zorvs.Inclui(z);
        }
        m_zorv = &z;
        // Clears the sources above key 1, so the tests can insert rows under their own keys from 3
        // upwards without meeting older ones.
        executa(arquivo(), QStringLiteral("DELETE FROM FONTES WHERE FONTE_DK > 1;"));
    }
    // Undoes SetUp backwards: the collections of the declaration are released while the services
    // are still installed, and the base fixture goes last.
    void TearDown() override {
        m_zorv->LiberaColecoes();
        m_usoServicos.reset();
        CatalogoFixture::TearDown();
    }
    // The name must be that of the file the declaration was saved to, or the inserted rows would
    // not be the ones the checks read.
    QString arquivo() const {
        return caminho(QStringLiteral("ZORV2013") + kCnpj + QStringLiteral("2012.FDB"));
    }
    // A fund row; `itens` are (key, beneficiary kind, number base) under code 3426.
    void fundo(int chave, const QString& numero, const QString& nome) {
        // Type 0 marks the row as a fund, while the processes further down use 1. The number is
        // stored as twelve digits without its check digits.
        executa(arquivo(),
                QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, "
                               "TIPO_PROCESSO) VALUES (%1, '2', '%2', '%3', 0, '0');")
                    .arg(chave)
                    .arg(numero, nome));
    }
    // The beneficiary is written first and matched on kind and number, so several items may name
    // the same one. Each item carries 1000 of income and 10 withheld in January.
    void item(int chave, int fonte, const QString& codigo, const QString& tipo, const QString& numero,
              const QString& nome) {
        executa(arquivo(),
                QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES ('%1', '%2', '%3') MATCHING (IN_PF_PJ, NR_PF_PJ);"
                               "INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%4, %5, '%6', '%1', '%2', "
                               "1000, 10);")
                    .arg(tipo, numero, nome)
                    .arg(chave)
                    .arg(fonte)
                    .arg(codigo));
    }
    // Runs the check of the stored fund with that key.
    void verificaFundo(int chave) {
        // The key is all that is set by hand; Localiza fills in the rest of the record before the
        // check runs.
        TAnexoFC anexo(m_zorv);
        anexo.SetFonteDk(QString::number(chave));
        TColecaoAnexo* anexos = m_zorv->GetAnexos();
        // A failed ASSERT leaves this helper but not the test that called it, whose own
        // expectations then run on without a check having been made.
        ASSERT_TRUE(anexos->Localiza(anexo));
        anexo.Verifica(m_erros, m_verificacao, m_contador);
    }
    // No key is set here: one call covers the stored processes, as the list expected in
    // AchadosDeCadaProcessoSobSuaLinha shows.
    void verificaProcessos() {
        TAnexoFC anexo(m_zorv, TAnexoFC::ProcessoJudicial);
        anexo.VerificaProcessos(m_erros, m_verificacao, m_contador);
    }

    TConsultasZorvItemBanco m_consultasItem;
    TConsultasAnexoFCBanco m_consultasAnexo;
    // Optional so that SetUp and TearDown decide when the services are installed and withdrawn,
    // not the lifetime of the fixture.
    std::optional<TUsoServicos> m_usoServicos;
    TZorv* m_zorv = nullptr;
    TErros m_erros{true};
    VerificacaoGravada m_verificacao{m_erros};
    // Handed to the checks, which add the items they have gone through.
    int m_contador = 0;
};

// The rows one per line, readable in a failure.
std::string texto(const QStringList& linhas) {
    return linhas.join(u'\n').toStdString();
}

// The stored number 778889990001 as the check prints it, with punctuation and the check digits 81
// added.
const QString kLinhaFundoA =
    QStringLiteral("0977.888.999/0001-81     FUNDO A     Fundos ou clubes de investimentos");

// Without items the check writes the fund row, a heading and one error with owner 3 and object 30.
// The flag is set to 1 beforehand so that its fall to 0 is visible.
TEST_F(VerificaAnexos, FundoSemBeneficiarios) {
    fundo(3, QStringLiteral("778889990001"), QStringLiteral("FUNDO A"));
    m_zorv->SemPendenciaFundos = 1;
    verificaFundo(3);
    EXPECT_EQ(texto(m_verificacao.linhas),
              texto({kLinhaFundoA, "10Beneficiários",
                     "01Fundo ou clube de investimento sem beneficiários.|3||30"}));
    EXPECT_EQ(m_zorv->SemPendenciaFundos, 0);
    EXPECT_EQ(m_erros.Quantidade(), 0u);
    EXPECT_EQ(m_verificacao.verificados, 0);
    EXPECT_TRUE(m_fins.isEmpty());
}

// The fund row itself is missing too, so it is written only once there is something to report.
TEST_F(VerificaAnexos, FundoSemPendenciasNaoEscreveNada) {
    fundo(3, QStringLiteral("778889990001"), QStringLiteral("FUNDO A"));
    item(10, 3, QStringLiteral("3426"), QStringLiteral("2"), QStringLiteral("445556660001"),
         QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
    m_zorv->SemPendenciaFundos = 1;
    // Starting at 7 shows that the check adds its one item to the caller's count, giving 8,
    // instead of starting again from zero.
    m_contador = 7;
    verificaFundo(3);
    EXPECT_EQ(texto(m_verificacao.linhas), "");
    EXPECT_EQ(m_zorv->SemPendenciaFundos, 1);
    EXPECT_EQ(m_verificacao.verificados, 8);
    EXPECT_EQ(m_contador, 8);
}

// With 205 items the events are pumped at 100 and at 200, hence 2, and the last five add no
// further call.
TEST_F(VerificaAnexos, ACadaCemItensMostraAContagemEDeixaOsEventosCorrerem) {
    fundo(3, QStringLiteral("778889990001"), QStringLiteral("FUNDO A"));
    QString script;
    for (int i = 0; i < 205; ++i)
        script +=
            QStringLiteral("INSERT INTO ZORV_ITENS (ZORV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%1, 3, '3426', '2', '%2', "
                           "1000, 10);\n")
                .arg(100 + i)
                .arg(445556000001LL + i);
    executa(arquivo(), script);
    // Reset after the inserts, so that the counts below come from the check alone.
    hooks().reset();
    verificaFundo(3);
    EXPECT_EQ(m_contador, 205);
    EXPECT_EQ(m_verificacao.verificados, 205);
    EXPECT_EQ(hooks().pumps, 2);
    // The wait cursor is back when the check ends.
    EXPECT_EQ(hooks().busyDepth, 0);
}

// The beneficiary 778889990002 shares the first eight digits 77888999 with the fund, which brings
// two findings on the same item. The operator clash comes first and carries the fund key as
// identifier, with owner 0.
TEST_F(VerificaAnexos, FilialDoFundoComoBeneficiariaEOperadoraDePlano) {
    fundo(3, QStringLiteral("778889990001"), QStringLiteral("FUNDO A"));
    executa(arquivo(), QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) "
                                      "VALUES (1, '2', '778889990001');"));
    item(10, 3, QStringLiteral("3426"), QStringLiteral("2"), QStringLiteral("778889990002"),
         QStringLiteral("FILIAL DO FUNDO"));
    item(11, 3, QStringLiteral("3426"), QStringLiteral("2"), QStringLiteral("445556660001"),
         QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
    verificaFundo(3);
    // Only the first five rows are compared; what may follow them is left open.
    ASSERT_GE(m_verificacao.linhas.size(), 5);
    EXPECT_EQ(
        texto(m_verificacao.linhas.mid(0, 5)),
        texto({kLinhaFundoA,
               "01CNPJ (77.888.999/0001-81) já utilizado em operadora de plano privado de assistência a "
               "saúde.|0|3|28",
               "10Beneficiários do fundo ou clube de investimento",
               "01Beneficiário não pode ser filial de fundo ou clube de investimento: "
               "77.888.999/0002-62.|3|10|31",
               "01O fundo ou clube de investimento não pode ser beneficiário dele mesmo: "
               "77.888.999/0002-62.|3|0|31"}));
    // Two findings stand under this heading, yet it is written once.
    EXPECT_EQ(m_verificacao.linhas.count("10Beneficiários do fundo ou clube de investimento"), 1);
    EXPECT_EQ(m_contador, 2);
}

// The fund has the number of the declaration itself, and the finding gives that number, formatted,
// as its identifier instead of a key.
TEST_F(VerificaAnexos, FundoComOCnpjDoDeclarante) {
    fundo(3, QStringLiteral("112223330001"), QStringLiteral("FUNDO PROPRIO"));
    item(10, 3, QStringLiteral("3426"), QStringLiteral("2"), QStringLiteral("445556660001"),
         QStringLiteral("EMPRESA BENEFICIARIA LTDA"));
    verificaFundo(3);
    ASSERT_GE(m_verificacao.linhas.size(), 3);
    EXPECT_EQ(texto(m_verificacao.linhas.mid(0, 3)),
              texto({"0911.222.333/0001-81     FUNDO PROPRIO     Fundos ou clubes de investimentos",
                     "10Identificação do fundo ou clube de investimento",
                     "01O CNPJ do fundo ou clube de investimento não pode ser o mesmo do administrador: "
                     "11.222.333/0001-81.|3|11.222.333/0001-81|28"}));
}

// Processes: 5 federal, lawyer a company under the root of fund 3, no items;
// 6 state court, number "ABC12", no lawyer, no items; 7 labour court with a
// valid lawyer, "12 3#45678" and one item.
class VerificaProcessos : public VerificaAnexos {
protected:
    // The base SetUp must come first because it deletes the sources above key 1. Fund 3 is there
    // so that the lawyer of process 5 has a number root to clash with.
    void SetUp() override {
        VerificaAnexos::SetUp();
        fundo(3, QStringLiteral("778889990001"), QStringLiteral("FUNDO A"));
        executa(arquivo(), QStringLiteral(R"(
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (5, '2', '00012345620125020001', '', 1, '2', '778889990002', 'ESCRITORIO FUNDO', '1');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (6, '2', 'ABC12', '', 1, '', '', '', '3');
INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO)
    VALUES (7, '2', '12 3#45678', '', 1, '1', '987654321', 'ADVOGADO DOIS', '2');
)"));
        item(20, 7, QStringLiteral("5936"), QStringLiteral("1"), QStringLiteral("123456789"),
             QStringLiteral("MARIA SOUZA"));
    }
};

// "ABC12" fails with three letters against two digits, and "12 3#45678", with a space and a '#',
// brings the same finding twice. The one item of process 7 makes the count 1.
TEST_F(VerificaProcessos, AchadosDeCadaProcessoSobSuaLinha) {
    m_zorv->SemPendenciaProcessos = 1;
    verificaProcessos();
    const QStringList esperado{
        "1100012345620125020001     Processo Justiça federal",
        "01Número básico ( 77.888.999 ) do CNPJ já utilizado por fundo ou clube de investimentos.|5|0|36",
        "10Beneficiários",
        "01Processo sem beneficiários.|5||38",
        "11ABC12     Processo Justiça estadual e do Distrito Federal",
        "00Os dados de advogado/escritório de advocacia não foram preenchidos.|6||36",
        "01Processo não pode conter somente caracteres ou mais caracteres que números.|6|0|31",
        "10Beneficiários",
        "01Processo sem beneficiários.|6||38",
        "1112 3#45678     Processo Justiça do trabalho",
        "01Caracteres inválidos no código do processo.|7|0|31",
        "01Caracteres inválidos no código do processo.|7|0|31",
    };
    ASSERT_GE(m_verificacao.linhas.size(), esperado.size());
    EXPECT_EQ(texto(m_verificacao.linhas.mid(0, esperado.size())), texto(esperado));
    EXPECT_EQ(m_zorv->SemPendenciaProcessos, 0);
    EXPECT_EQ(m_contador, 1);
    EXPECT_EQ(m_verificacao.verificados, 1);
    EXPECT_EQ(m_erros.Quantidade(), 0u);
    EXPECT_TRUE(m_fins.isEmpty());
}

// Process 6 gets a number made of digits and one item, so the missing lawyer, a warning, is all
// that remains. Hidden, it brings no row and no process heading, but the section flag still falls
// to 0.
TEST_F(VerificaProcessos, AvisoEscondidoNaoListaOProcessoMasMarcaASecao) {
    executa(arquivo(),
            QStringLiteral(
                "DELETE FROM ZORV_ITENS; DELETE FROM FONTES WHERE FONTE_DK IN (5, 7);"
                "UPDATE FONTES SET NR_PF_PJ = '0001234562012', TIPO_PROCESSO = '2' WHERE FONTE_DK = 6;"));
    item(21, 6, QStringLiteral("5936"), QStringLiteral("1"), QStringLiteral("123456789"),
         QStringLiteral("MARIA SOUZA"));
    m_zorv->SemPendenciaProcessos = 1;
    m_verificacao.mostraAvisos = false;
    verificaProcessos();
    EXPECT_EQ(texto(m_verificacao.linhas), "");
    EXPECT_EQ(m_verificacao.avisos, 1);
    EXPECT_EQ(m_zorv->SemPendenciaProcessos, 0);
}

// The flag is already set when the check starts, so it has to be asked before the first process:
// no row and no counted item.
TEST_F(VerificaProcessos, InterrupcaoParaAntesDoProximoProcesso) {
    m_verificacao.interrompida = true;
    verificaProcessos();
    EXPECT_EQ(texto(m_verificacao.linhas), "");
    EXPECT_EQ(m_contador, 0);
}

} // namespace
