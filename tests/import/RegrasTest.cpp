/*
 * Runs the import's field checks by rule name through TRegras. The fixture ties the rules to one
 * TArquivoDados and that record to fake lookups, so a rule finds the calendar year, the run's
 * flags and the code tables through the record, and some rules write back to it. The order is
 * fixed: prepare the record, set the value, execute the rule. The result of ExecutaRegra is the
 * verdict on the value; MensagemFalha may then hold a special wording, and Ok tells whether the
 * rule name was known.
 */
#include "import/TArquivoDados.h"
#include "import/validador/TRegras.h"
#include "model/TErro.h"
#include "support/RecordingUiHooks.h"
#include "support/ConsultasFake.h"

#include <gtest/gtest.h>

using namespace zorv;

namespace local_RegrasTest {

// One row of a table: the rule, the field text given to it and the expected verdict.
struct Caso {
    const char* regra;
    const char* valor;
    bool passa;
};

// Each test gets a fresh fixture, so nothing carries over between tests. Within a test the record
// and the rules live on from check to check, and several expectations depend on that.
class Regras : public ::testing::Test {
protected:
    // Both links are pointers to members of the fixture, so a test may fill the lookups or change
    // the record later and the rules will see it.
    void SetUp() override {
        estado.SetConsultas(&consultas);
        regras.SetEstado(&estado);
    }
    // The value has to be set first, since ExecutaRegra receives only the rule name.
    bool roda(const char* regra, const QString& valor) {
        regras.SetValor(valor);
        return regras.ExecutaRegra(QString::fromLatin1(regra));
    }
    // Values are read as UTF-8 because one of them, "ÁB12", is not ASCII; as Latin-1 its first
    // letter would become two characters.
    void verifica(std::initializer_list<Caso> casos) {
        for (const Caso& c : casos)
            EXPECT_EQ(roda(c.regra, QString::fromUtf8(c.valor)), c.passa)
                << c.regra << " [" << c.valor << "]";
    }

    // Members are destroyed in reverse order, so regras goes before the record it points to.
    TArquivoDados estado;
    test::ConsultasFake consultas;
    TRegras regras;
};

} // namespace local_RegrasTest
using namespace local_RegrasTest;

TEST_F(Regras, Dates) {
    // The upper limits and the rules tied to the year follow from this: with 2012, a birth or
    // report date may go up to 20121231, and event and payment dates must fall within 2012.
    estado.AnoCalendario = "2012";
    // An empty date passes in the rules tried with one, so these rules do not make a field
    // mandatory. The lower limits are exact to the day: a birth date is good from 18510101 and not
    // on 18501231, a report date from 18991231 and not on 18991230. "2012O101" has a letter O in
    // place of a zero.
    verifica({
        {"ER_Data_Valida", "", true},
        {"ER_Data_Valida", "20120229", true},
        {"ER_Data_Valida", "20110229", false},
        {"ER_Data_Valida", "20121301", false},
        {"ER_Data_Valida", "2012", false},
        {"ER_Data_Valida", "2012O101", false},
        {"ER_Data_Nascimento_Valida", "20110229", false},
        {"ER_Data_Nascimento_Valida", "20120229", true},
        {"ER_Data_Nascimento_Valida", "20001340", true}, // only the leap day is checked
        {"ER_Data_Nascimento_Valida", "2000AB01", false},
        {"ER_Data_Nascimento_Valida", "", true},
        {"ER_Data_Nascimento_Valida_Intervalo", "18510101", true},
        {"ER_Data_Nascimento_Valida_Intervalo", "18501231", false},
        {"ER_Data_Nascimento_Valida_Intervalo", "20121231", true},
        {"ER_Data_Nascimento_Valida_Intervalo", "20130101", false},
        {"RN_Data_de_Evento_Valida", "", true},
        {"RN_Data_de_Evento_Valida", "20120101", true},
        {"RN_Data_de_Evento_Valida", "20120000", false},
        {"RN_Data_de_Evento_Valida", "20111231", false},
        {"RN_Data_de_Evento_Valida", "20130101", false},
        {"RN_Data_do_Laudo_Valida", "20121231", true},
        {"RN_Data_do_Laudo_Valida", "20130101", false},
        {"ER_Data_Inferior_do_Laudo_Valida", "18991231", true},
        {"ER_Data_Inferior_do_Laudo_Valida", "18991230", false},
        {"RN_Data_Pagamento_valida", "20120615", true},
        {"RN_Data_Pagamento_valida", "20110615", false},
        {"RN_Data_Pagamento_valida", "20120231", false},
        {"RN_Data_Pagamento_valida", "", true},
    });
}

// Blank input depends on the rule, even between near namesakes: RN_CPF_valido refuses it where
// RN_CPF_valido_ou_branco takes it, and RN_Numero_do_Processo_Valido refuses it where the _RRA
// rule takes it. Numbers made up of zeros are refused for receipt and process. A dependency code
// needs its leading zero, "03" and not "3", a telephone number has 8 or 9 digits, and a NIF takes
// unaccented letters and digits.
TEST_F(Regras, NumbersNamesAndCodes) {
    estado.AnoCalendario = "2012";
    // The CPF check digits work out like this: 111444777 weighted 10 down to 2 sums to 162, 162
    // mod 11 is 8 and 11 - 8 gives 3; with that 3 added and weights 11 down to 2 the sum is 204,
    // the remainder 6 and the digit 5. Hence 11144477735 passes and a final 6 fails.
    verifica({
        {"RN_CPF_valido", "11144477735", true},
        {"RN_CPF_valido", "11144477736", false},
        {"RN_CPF_valido", "", false},
        {"RN_CPF_valido_ou_branco", "   ", true},
        {"RN_CPF_valido_ou_branco", "11144477736", false},
        {"RN_CNPJ_valido", "11222333000181", true},
        {"RN_CNPJ_valido", "11222333000180", false},
        {"rn_cnpj_VALIDO", "11222333000181", true}, // names ignore letter case
        {"RN_Nome_valido", "", true},
        {"RN_Nome_valido", "MARIA DA SILVA", true},
        {"RN_Nome_Empresarial_Valido", "EMPRESA LTDA", true},
        {"RN_Correio_eletronico_valido", "", true},
        {"RN_Correio_eletronico_valido", "fulano@exemplo.com.br", true},
        {"RN_Correio_eletronico_valido", "fulano@", false},
        {"RN_Numero_do_Recibo_Valido", "", true},
        {"RN_Numero_do_Recibo_Valido", "000000000000", false},
        {"RN_Numero_do_Recibo_Valido", "12345", false},
        {"RN_Numero_do_Processo_Valido_RRA", "", true},
        {"RN_Numero_do_Processo_Valido", "", false},
        {"RN_Numero_do_Processo_Valido", "00000000000000000000", false},
        {"RN_Nome_remessa_valido", "JOHN SMITH", true},
        {"RN_Nome_remessa_valido", "12345", false},
        {"RN_Nome_remessa_valido", "  ", false},
        {"RN_Relacao_dependencia_valida", "", true},
        {"RN_Relacao_dependencia_valida", "03", true},
        {"RN_Relacao_dependencia_valida", "10", true},
        {"RN_Relacao_dependencia_valida", "3", false},
        {"RN_Relacao_dependencia_valida", "05", false},
        {"RN_NIF_caracter_valido", "AB12cd", true},
        {"RN_NIF_caracter_valido", "AB-12", false},
        {"RN_NIF_caracter_valido", "ÁB12", false},
        {"RN_Telefone_valido", "", true},
        {"RN_Telefone_valido", "12345678", true},
        {"RN_Telefone_valido", "123456789", true},
        {"RN_Telefone_valido", "1234567", false},
        {"RN_Telefone_valido", "1234567890", false},
        {"ER_Registro_Inf_Branco", "  ", false},
        {"ER_Registro_Inf_Branco", "texto", true},
        {"RN_Valor_pago_Titular_valido", "", true},
    });
}

// The two rules guard opposite years: S is refused by the special rule in 2012, N by the normal
// rule in 2013. A letter that is neither, such as X, passes both in 2013.
TEST_F(Regras, SpecialSituationByCalendarYear) {
    struct CasoAno {
        const char* ano;
        const char* valor;
        bool especial;
        bool normal;
    };
    const CasoAno casos[] = {
        {"2012", "S", false, true}, {"2012", "n", true, true}, {"2013", "s", true, true},
        {"2013", "N", true, false}, {"2013", "X", true, true},
    };
    // The year changes on a record already handed to the rules, so they must read it at each run
    // and not keep a copy.
    for (const CasoAno& c : casos) {
        estado.AnoCalendario = c.ano;
        EXPECT_EQ(roda("RN_Declaracao_situacao_especial_valida", c.valor), c.especial) << c.ano << c.valor;
        EXPECT_EQ(roda("RN_Declaracao_situacao_normal_valida", c.valor), c.normal) << c.ano << c.valor;
    }
}

TEST_F(Regras, ProcessNumberWordsItsFailureFromTheMessageTable) {
    EXPECT_FALSE(roda("RN_Numero_do_Processo_Valido", ""));
    // The wording is optional; stopping here keeps the next line from reading an absent value.
    ASSERT_TRUE(regras.MensagemFalha());
    EXPECT_EQ(*regras.MensagemFalha(), TErro::TextoMensagem(Msg::NumeroProcessoObrigatorio));
    // Any passing check would do; what counts is that running it drops the earlier wording.
    EXPECT_TRUE(roda("RN_Valor_pago_Titular_valido", ""));
    EXPECT_FALSE(regras.MensagemFalha()); // the wording went with that failure
}

TEST_F(Regras, LookupsOfTheRun) {
    // Filled after SetUp has linked the fake, which works because the record points to this same
    // object.
    consultas.paises = {"105"};
    consultas.codigosExterior = {"0422"};
    consultas.ans = {"123456"};
    consultas.naturezasRra = {"Aposentadoria"};
    verifica({
        {"RN_Codigo_de_pais_valido", "105", true},
        {"RN_Codigo_de_pais_valido", "999", false},
        {"RN_Codigo_Receita_Valido", "0422", true},
        {"RN_Registro_ANS_valido", "123456", true},
        {"ER_Natureza_RRA_Valida", "Aposentadoria", true},
    });
    // The refused country code stays in the record. It comes from the second row of the table, and
    // the rules run after it left it alone.
    EXPECT_EQ(estado.Remessa.CdPais, "999");
    EXPECT_FALSE(roda("RN_Codigo_Receita_Valido", "9999"));
    // The refused value is stored under the part of the record it belongs to: the revenue code in
    // ValorRemessa, the nature further down in Rra.
    EXPECT_EQ(estado.ValorRemessa.CdRetencao, "9999");
    // This wording is fixed text, whereas the ANS and nature rules take theirs from the message
    // table.
    EXPECT_EQ(*regras.MensagemFalha(), "Código de receita inexistente");
    EXPECT_FALSE(roda("RN_Registro_ANS_valido", "654321"));
    EXPECT_EQ(*regras.MensagemFalha(), TErro::TextoMensagem(Msg::RegistroAnsInvalido));
    EXPECT_FALSE(roda("ER_Natureza_RRA_Valida", "Outra"));
    EXPECT_EQ(estado.Rra.Natureza, "Outra");
    EXPECT_EQ(*regras.MensagemFalha(),
              TErro::TextoMensagem(Msg::NaturezaRendimentosRecebidosAcumuladamenteInvalida));
}

// With no lookups to ask, even a good code is refused. Ok stays true because the rule itself
// exists, which sets this apart from an unknown name.
TEST_F(Regras, WithoutLookupsTheCheckFails) {
    estado.SetConsultas(nullptr);
    EXPECT_FALSE(roda("RN_Codigo_de_pais_valido", "105"));
    EXPECT_TRUE(regras.Ok());
}

TEST_F(Regras, RunStateFlags) {
    // This rule also acts: it copies the lawyer type into the record.
    EXPECT_TRUE(roda("RN_Tipo_Advogado", "1"));
    EXPECT_EQ(estado.TipoAdvogado, 1);
    roda("RN_Tipo_Advogado", "2");
    EXPECT_EQ(estado.TipoAdvogado, 2);
    // Empty input resets the type to 0 instead of leaving the 2 of the previous run.
    roda("RN_Tipo_Advogado", "");
    EXPECT_EQ(estado.TipoAdvogado, 0);
    // These rules judge the record's flag and get an empty value. The flags work in opposite ways:
    // a set BeneficiarioInfExiste passes its rule, a set RemessaExiste fails its own.
    estado.BeneficiarioInfExiste = false;
    EXPECT_FALSE(roda("ER_ExisteBeneficiarioInf", ""));
    estado.BeneficiarioInfExiste = true;
    EXPECT_TRUE(roda("ER_ExisteBeneficiarioInf", ""));
    estado.RemessaExiste = true;
    EXPECT_FALSE(roda("ER_ExisteRemessa", ""));
}

TEST_F(Regras, AnUnknownNameIsShownOnce) {
    // The recorder is not part of the fixture, so it is emptied first; otherwise messages of
    // earlier tests could spoil the count of one.
    test::hooks().reset();
    EXPECT_FALSE(roda("RN_Inexistente", ""));
    EXPECT_FALSE(regras.Ok());
    // Must hold before messages[0] is read.
    ASSERT_EQ(test::hooks().messages.size(), 1);
    EXPECT_EQ(test::hooks().messages[0].text,
              "Erro. Validador não implementado nesta classe RN_Inexistente TRegras");
    EXPECT_EQ(test::hooks().messages[0].caption, "Erro");
}
