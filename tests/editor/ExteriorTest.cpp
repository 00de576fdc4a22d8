/*
 * Tests the validation, lookup tables and storage of payments abroad, together with the exact
 * conversion of decimal text. The validation tests are tables of cases: a valid record is built,
 * the row's change is applied, one field index is checked, and the error found on the record is
 * compared with the expected one. The storage tests write through the data-access objects and
 * confirm the result with selects on another attachment. The lookup tables are cached in static
 * state that the base fixture empties before each test. The template behind them is shared, so a
 * test that changes it has to put it back.
 */
#include "DeclaracaoTeste.h"

#include <functional>
#include <stdexcept>

#include "persistence/exterior/TwkzCdRetencaoRemessaDAO.h"
#include "persistence/exterior/TwkzFormaTributacaoDAO.h"
#include "persistence/exterior/TwkzPaisDAO.h"
#include "model/exterior/TwkzRemessa.h"
#include "persistence/exterior/TwkzRemessaDAO.h"
#include "persistence/exterior/TwkzTipoRendimentoDAO.h"
#include "model/exterior/TwkzValorRemessa.h"
#include "persistence/exterior/TwkzValorRemessaDAO.h"
#include "model/exterior/ValorDecimal.h"
#include "model/TCnpj.h"
#include "model/TZorv.h"
#include "platform/fb/Query.h"

namespace zorv::test {
namespace {

const QString kCnpjDeclarante = QStringLiteral("11222333000181");

// A beneficiary that passes every check.
void preenche(TwkzRemessa& r) {
    // Type 2 is a company, which makes the relation code below compulsory when the declarant is a
    // company too. The taxpayer number and the declaration pointer are not touched here, so
    // refilling a used record keeps both.
    r.SetInTipoBeneficiario(QStringLiteral("2"));
    r.SetCdPais(QStringLiteral("249"));
    r.SetNif(QStringLiteral("NIF-123"));
    // Both waivers are "N" because the NIF is filled in; a NIF together with a waiver is an error.
    r.SetInBenefDispensaNif(QStringLiteral("N"));
    r.SetInPaisDispensaNif(QStringLiteral("N"));
    r.SetCdRelFonteBeneficiario(QStringLiteral("500"));
    r.Nome.SetTextoRegistrandoErro(QStringLiteral("GLOBAL TRADING CORP"));
    r.SetLogradouro(QStringLiteral("MAIN STREET"));
    r.SetNumero(QStringLiteral("12B"));
    r.SetComplemento(QStringLiteral("SUITE 4"));
    r.SetBairro(QStringLiteral("DOWNTOWN"));
    r.SetCxPostal(QStringLiteral("10001"));
    r.SetCidade(QStringLiteral("NEW YORK"));
    r.SetTelefone(QStringLiteral("2125550100"));
    r.SetEstado(QStringLiteral("NEW YORK"));
}

class ExteriorTest : public DeclaracaoFixture {
protected:
    // The base fixture comes first, since it opens the database and installs the tables that the
    // checks look up.
    void SetUp() override {
        DeclaracaoFixture::SetUp();
        m_zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        m_zorv.AtualizaNaturezas();
        m_zorv.SetCodigoNaturezaRegistrandoErro(0);
        m_zorv.SetCopa(1);
        preenche(m_remessa);
        // The checks reach the declarant through this pointer; for a payment the path runs from
        // payment to beneficiary to declaration.
        m_remessa.Zorv = &m_zorv;
        m_valor.Remessa = &m_remessa;
        m_valor.SetData(QStringLiteral("10/03/2012"));
        m_valor.SetCdRetencao(QStringLiteral("0422"));
        m_valor.SetCdTipoRendimento(QStringLiteral("120"));
        m_valor.SetCdFormaTributacao(QStringLiteral("10"));
        m_valor.SetVlRendimentoPago(QStringLiteral("1000,00"));
        m_valor.SetVlIRRF(QStringLiteral("150,00"));
    }

    // The order of these members matters: they are destroyed from last to first, so no record
    // outlives the one it points to.
    TZorv m_zorv;
    TwkzRemessa m_remessa;
    TwkzValorRemessa m_valor;
};

// One row of the beneficiary table. The change is applied to a valid record, then ValidaCampo runs
// with indice.
struct CasoCampo {
    const char* nome;
    // A std::function and not a plain function pointer, because some rows capture a number
    // computed in the test.
    std::function<void(TwkzRemessa&, TZorv&)> altera;
    int indice;
    int codigo; // 0: valid
    // The field reported can differ from the index checked: index 2 reports a bad country on field
    // 1. It is not looked at when codigo is 0.
    int campo;
    const char* complemento;
};

// Walks through the field indexes from 0 to 18. Indexes 1 and 2 both check the country and index 7
// leaves the relation alone, so the index chooses a particular check and not just a field.
TEST_F(ExteriorTest, CamposDoBeneficiario) {
    // A branch of the declarant: the root 11222333 is the same and the branch number is 0002
    // instead of 0001. The two check digits are computed and appended to these twelve digits.
    const QString filial = QStringLiteral("112223330002");
    const QString cnpjFilial = filial + TCnpj::CalculaDigitosCnpj(filial);
    // To read a row, take the empty country: the change clears it, index 1 is checked, and error
    // 197 is expected on field 1 with no complement. The same empty country under index 2 gives
    // the same code and field.
    const CasoCampo casos[] = {
        {"válido", [](TwkzRemessa&, TZorv&) {}, 0, 0, 0, ""},
        {"tipo vazio", [](TwkzRemessa& r, TZorv&) { r.SetInTipoBeneficiario({}); }, 0, 195, 0, ""},
        {"país vazio", [](TwkzRemessa& r, TZorv&) { r.SetCdPais({}); }, 1, 197, 1, ""},
        {"país inexistente", [](TwkzRemessa& r, TZorv&) { r.SetCdPais(QStringLiteral("998")); }, 1, 234, 1,
         ""},
        {"país não numérico", [](TwkzRemessa& r, TZorv&) { r.SetCdPais(QStringLiteral("EUA")); }, 2, 234, 1,
         ""},
        {"país em cache", [](TwkzRemessa& r, TZorv&) { r.SetCdPais(QStringLiteral("998")); }, 2, 234, 1, ""},
        {"país em cache válido", [](TwkzRemessa&, TZorv&) {}, 2, 0, 0, ""},
        {"sem NIF nem motivo", [](TwkzRemessa& r, TZorv&) { r.SetNif({}); }, 3, 295, 3, ""},
        {"NIF e motivo", [](TwkzRemessa& r, TZorv&) { r.SetInPaisDispensaNif(QStringLiteral("S")); }, 3, 295,
         3, ""},
        {"sem NIF com os dois motivos",
         [](TwkzRemessa& r, TZorv&) {
             // Without a NIF exactly one waiver must be given. None gives 295 on field 3, both
             // give 285, reported on field 1, and one passes.
             r.SetNif({});
             r.SetInBenefDispensaNif(QStringLiteral("S"));
             r.SetInPaisDispensaNif(QStringLiteral("S"));
         },
         3, 285, 1, ""},
        {"sem NIF com um motivo",
         [](TwkzRemessa& r, TZorv&) {
             r.SetNif({});
             r.SetInBenefDispensaNif(QStringLiteral("S"));
         },
         3, 0, 0, ""},
        {"NIF com barra", [](TwkzRemessa& r, TZorv&) { r.SetNif(QStringLiteral("A|B")); }, 3, 198, 3, ""},
        {"indicador só no Valida",
         [](TwkzRemessa& r, TZorv&) { r.SetInBenefDispensaNif(QStringLiteral("X")); }, 4, 0, 0, ""},
        {"relação vazia de PJ com declarante PJ",
         [](TwkzRemessa& r, TZorv&) { r.SetCdRelFonteBeneficiario(QStringLiteral(" ")); }, 6, 199, 6, ""},
        {"relação vazia de PF",
         [](TwkzRemessa& r, TZorv&) {
             // The empty relation is an error for a company but accepted for a person, so the type
             // is changed along with it.
             r.SetCdRelFonteBeneficiario({});
             r.SetInTipoBeneficiario(QStringLiteral("1"));
         },
         6, 0, 0, ""},
        {"relação inexistente",
         [](TwkzRemessa& r, TZorv&) { r.SetCdRelFonteBeneficiario(QStringLiteral("501")); }, 6, 199, 6, ""},
        {"relação nunca no índice 7",
         [](TwkzRemessa& r, TZorv&) { r.SetCdRelFonteBeneficiario(QStringLiteral("9")); }, 7, 0, 0, ""},
        {"CPF de PJ",
         [](TwkzRemessa& r, TZorv&) { r.AtribuiNiRegistrandoErro(QStringLiteral("52998224725")); }, 8, 222, 8,
         ""},
        {"CNPJ de PF",
         [](TwkzRemessa& r, TZorv&) {
             // The kind of number must agree with the type: a CPF on a company gives 222 and a
             // CNPJ on a person 223. In the next row the last digit is wrong, and 35 is reported
             // although the type does not match either, so the check digits count first.
             r.AtribuiNiRegistrandoErro(kCnpjDeclarante);
             r.SetInTipoBeneficiario(QStringLiteral("1"));
         },
         8, 223, 8, ""},
        {"CPF inválido",
         [](TwkzRemessa& r, TZorv&) { r.AtribuiNiRegistrandoErro(QStringLiteral("52998224726")); }, 8, 35, 8,
         ""},
        {"filial fora da verificação",
         [cnpjFilial](TwkzRemessa& r, TZorv& z) {
             // The fund manager flag alone is not enough for an error on a branch;
             // FilialDeFundoSoNaVerificacao covers the case with verification on.
             r.AtribuiNiRegistrandoErro(cnpjFilial);
             z.SetAdministradoraFundos(1);
         },
         8, 0, 0, ""},
        {"nome vazio", [](TwkzRemessa& r, TZorv&) { r.Nome.SetTextoRegistrandoErro({}); }, 9, 200, 9, ""},
        {"nome quatro letras iguais",
         [](TwkzRemessa& r, TZorv&) { r.Nome.SetTextoRegistrandoErro(QStringLiteral("AAAA")); }, 9, 200, 9,
         ""},
        {"nome dois pontos",
         [](TwkzRemessa& r, TZorv&) { r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME. . CORP")); }, 9,
         200, 9, ""},
        {"nome só dígitos",
         [](TwkzRemessa& r, TZorv&) { r.Nome.SetTextoRegistrandoErro(QStringLiteral("1234")); }, 9, 200, 9,
         ""},
        {"nome com barra PJ",
         [](TwkzRemessa& r, TZorv&) { r.Nome.SetTextoRegistrandoErro(QStringLiteral("ACME|CORP")); }, 9, 292,
         9, "no nome empresarial"},
        {"nome com barra PF",
         [](TwkzRemessa& r, TZorv&) {
             // The complement of error 292 depends on the type: a person has a "nome", a company a
             // "nome empresarial".
             r.SetInTipoBeneficiario(QStringLiteral("1"));
             r.Nome.SetTextoRegistrandoErro(QStringLiteral("JOHN|SMITH"));
         },
         9, 292, 9, "no nome"},
        {"complemento", [](TwkzRemessa& r, TZorv&) { r.SetComplemento(QStringLiteral("1234")); }, 10, 201, 10,
         ""},
        {"complemento com barra", [](TwkzRemessa& r, TZorv&) { r.SetComplemento(QStringLiteral("AP|1")); },
         10, 292, 10, "no complemento"},
        {"caixa postal", [](TwkzRemessa& r, TZorv&) { r.SetCxPostal(QStringLiteral("AB-1")); }, 11, 202, 11,
         ""},
        {"número com barra", [](TwkzRemessa& r, TZorv&) { r.SetNumero(QStringLiteral("12/3")); }, 12, 203, 12,
         ""},
        {"número só letras", [](TwkzRemessa& r, TZorv&) { r.SetNumero(QStringLiteral("ABC")); }, 12, 203, 12,
         ""},
        {"número vazio", [](TwkzRemessa& r, TZorv&) { r.SetNumero({}); }, 12, 0, 0, ""},
        {"cidade", [](TwkzRemessa& r, TZorv&) { r.SetCidade(QStringLiteral("9999")); }, 13, 204, 13, ""},
        {"cidade com barra", [](TwkzRemessa& r, TZorv&) { r.SetCidade(QStringLiteral("X|Y")); }, 13, 292, 13,
         "na cidade"},
        {"país em cache vazio", [](TwkzRemessa& r, TZorv&) { r.SetCdPais({}); }, 2, 197, 1, ""},
        {"logradouro com letras separadas",
         [](TwkzRemessa& r, TZorv&) { r.SetLogradouro(QStringLiteral("A A A A")); }, 14, 205, 14, ""},
        {"logradouro com barra", [](TwkzRemessa& r, TZorv&) { r.SetLogradouro(QStringLiteral("RUA|X")); }, 14,
         292, 14, "no logradouro"},
        {"telefone", [](TwkzRemessa& r, TZorv&) { r.SetTelefone(QStringLiteral("(21) 555")); }, 15, 206, 15,
         ""},
        {"bairro", [](TwkzRemessa& r, TZorv&) { r.SetBairro(QStringLiteral("BBBB")); }, 16, 207, 16, ""},
        {"bairro com barra", [](TwkzRemessa& r, TZorv&) { r.SetBairro(QStringLiteral("|")); }, 16, 292, 16,
         "no bairro"},
        {"estado", [](TwkzRemessa& r, TZorv&) { r.SetEstado(QStringLiteral("...")); }, 17, 220, 17, ""},
        {"estado com barra", [](TwkzRemessa& r, TZorv&) { r.SetEstado(QStringLiteral("NY|")); }, 17, 292, 17,
         "no estado"},
        {"sem verificação no 18", [](TwkzRemessa& r, TZorv&) { r.SetEstado(QStringLiteral("|")); }, 18, 0, 0,
         ""},
    };
    for (const CasoCampo& caso : casos) {
        // Each row gets a new declaration and a new record, so a flag such as the fund manager one
        // does not leak into the next row.
        TZorv zorv;
        zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        TwkzRemessa r;
        preenche(r);
        r.Zorv = &zorv;
        // Runs after the valid values are in place, so the row needs to state only what differs
        // from them.
        caso.altera(r, zorv);
        r.ValidaCampo(caso.indice);
        const TwkzErro* e = r.GetErro();
        // A valid row must leave no error object at all, and the remaining comparisons are then
        // skipped.
        if (caso.codigo == 0) {
            EXPECT_EQ(e, nullptr) << caso.nome << ": " << (e ? e->Codigo : 0);
            EXPECT_TRUE(r.SemErro()) << caso.nome;
            continue;
        }
        // The pointer is used below, so a missing error ends the whole table here instead of
        // moving on to the next row.
        ASSERT_NE(e, nullptr) << caso.nome;
        EXPECT_EQ(e->Codigo, caso.codigo) << caso.nome;
        EXPECT_EQ(e->Campo, caso.campo) << caso.nome;
        EXPECT_EQ(e->Indicador, 0) << caso.nome;
        // The complements contain accents in some rows, so they are read as UTF-8.
        EXPECT_EQ(e->Complemento, QString::fromUtf8(caso.complemento)) << caso.nome;
        EXPECT_FALSE(r.SemErro()) << caso.nome;
    }
}

// Error 299 needs three things at once: a branch number, a verification in progress and a
// declarant that manages funds. Each of the last three cases takes one of them away.
TEST_F(ExteriorTest, FilialDeFundoSoNaVerificacao) {
    const QString filial = QStringLiteral("112223330002");
    const QString cnpjFilial = filial + TCnpj::CalculaDigitosCnpj(filial);
    // Registers a fund under the head office number, with the same root 11222333 as the branch
    // being tested.
    Executa({QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                            "VALUES (2, '2', '112223330001', 'FUNDO EXEMPLO', 0)")});
    struct Caso {
        const QString ni;
        quint8 emVerificacao;
        quint8 administradora;
        bool erro;
    };
    const Caso casos[] = {
        {cnpjFilial, 1, 1, true},
        {cnpjFilial, 0, 1, false},
        {cnpjFilial, 1, 0, false},
        {QStringLiteral("11222333000181"), 1, 1, false}, // the head office is not a branch
    };
    // The same record serves all cases. The second case expects no error right after the first
    // produced one, so this also shows that ValidaCampo drops the earlier result.
    for (const Caso& c : casos) {
        m_zorv.EmVerificacao = c.emVerificacao;
        m_zorv.SetAdministradoraFundos(c.administradora);
        m_remessa.AtribuiNiRegistrandoErro(c.ni);
        m_remessa.ValidaCampo(8);
        const TwkzErro* e = m_remessa.GetErro();
        EXPECT_EQ(e != nullptr, c.erro)
            << c.ni.toStdString() << int(c.emVerificacao) << int(c.administradora);
        if (e) {
            EXPECT_EQ(e->Codigo, 299);
            // The message names the branch by its formatted number.
            EXPECT_EQ(e->Complemento, m_remessa.GetNiFormatado());
        }
    }
}

// Valida checks the whole record and starts a new list of errors, where ValidaCampo looks at a
// single field.
TEST_F(ExteriorTest, ValidaCompletoRenovaALista) {
    m_remessa.Valida();
    EXPECT_TRUE(m_remessa.SemErro());
    // An empty waiver and an unknown one are different errors: the first gives 285, this time on
    // field 4, and the "?" gives 286.
    m_remessa.SetInBenefDispensaNif(QString());
    m_remessa.SetInPaisDispensaNif(QStringLiteral("?"));
    m_remessa.SetTelefone(QStringLiteral("x"));
    // Leaves a 206 for the telephone on the record before the full check. The list still ends with
    // three errors and not four, so the old one was not kept beside the new one.
    m_remessa.ValidaCampo(15);
    m_remessa.Valida();
    ASSERT_EQ(m_remessa.GetErros().size(), 3u);
    EXPECT_EQ(m_remessa.GetErros()[0]->Codigo, 285);
    EXPECT_EQ(m_remessa.GetErros()[0]->Campo, 4);
    EXPECT_EQ(m_remessa.GetErros()[1]->Codigo, 286);
    EXPECT_EQ(m_remessa.GetErros()[2]->Codigo, 206);
    // GetErro points to the first entry of the list itself, so it must not be kept across another
    // validation.
    EXPECT_EQ(m_remessa.GetErro(), m_remessa.GetErros()[0].get());
    // With valid values back, a second full check has to empty the list and clear the single error
    // too.
    preenche(m_remessa);
    m_remessa.Valida();
    EXPECT_TRUE(m_remessa.GetErros().empty());
    EXPECT_EQ(m_remessa.GetErro(), nullptr);
}

// One row of the payment table. The change receives the payment, its beneficiary and the
// declaration, because several payment rules depend on all three.
struct CasoValor {
    const char* nome;
    std::function<void(TwkzValorRemessa&, TwkzRemessa&, TZorv&)> altera;
    int indice;
    int codigo;
    int campo;
};

// Each row changes a valid payment of a company beneficiary, under a declarant of nature 1. Some
// values are checked under two indexes that can answer with different codes, so the index of a row
// is as important as its value.
TEST_F(ExteriorTest, CamposDoPagamento) {
    const CasoValor casos[] = {
        {"válido", [](auto&, auto&, auto&) {}, 0, 0, 0},
        {"data vazia", [](TwkzValorRemessa& v, auto&, auto&) { v.SetData({}); }, 0, 208, 0},
        {"rendimento zero",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetVlRendimentoPago(QStringLiteral("0")); }, 1, 215, 1},
        {"rendimento zero com vírgula",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetVlRendimentoPago(QStringLiteral("0,00")); }, 1, 215, 1},
        {"rendimento positivo",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetVlRendimentoPago(QStringLiteral("0,01")); }, 1, 0, 0},
        {"código vazio", [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdRetencao({}); }, 2, 210, 2},
        {"código fora da tabela",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdRetencao(QStringLiteral("0561")); }, 3, 210, 2},
        {"natureza não permitida",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdRetencao(QStringLiteral("9453")); }, 2, 210, 2},
        {"natureza permitida",
         [](TwkzValorRemessa& v, auto&, TZorv& z) {
             // Code 9453 is refused under nature 1, as the row before shows, and accepted under
             // nature 0.
             v.SetCdRetencao(QStringLiteral("9453"));
             z.SetCodigoNaturezaRegistrandoErro(0);
         },
         2, 0, 0},
        {"fundo sem administradora",
         [](TwkzValorRemessa& v, auto&, TZorv& z) {
             // Nature 0 is not enough for code 5286: the declarant must also manage funds, which
             // the next row switches on.
             v.SetCdRetencao(QStringLiteral("5286"));
             z.SetCodigoNaturezaRegistrandoErro(0);
         },
         2, 210, 2},
        {"fundo com administradora",
         [](TwkzValorRemessa& v, auto&, TZorv& z) {
             v.SetCdRetencao(QStringLiteral("5286"));
             z.SetCodigoNaturezaRegistrandoErro(0);
             z.SetAdministradoraFundos(1);
         },
         2, 0, 0},
        {"exclusivo de PJ para PF",
         [](TwkzValorRemessa& v, TwkzRemessa& r, auto&) {
             // Code 9412 is for companies only, so a person as beneficiary gives 67. The row after
             // the next tries the reverse: 9466 is for persons only and gives 68 for the default
             // company.
             v.SetCdRetencao(QStringLiteral("9412"));
             r.SetInTipoBeneficiario(QStringLiteral("1"));
         },
         2, 67, 2},
        {"exclusivo de PF para PJ",
         [](TwkzValorRemessa& v, auto&, TZorv& z) {
             v.SetCdRetencao(QStringLiteral("9466"));
             z.SetCodigoNaturezaRegistrandoErro(0);
         },
         2, 68, 2},
        {"ambos para F da importação",
         [](TwkzValorRemessa&, TwkzRemessa& r, auto&) { r.SetInTipoBeneficiario(QStringLiteral("F")); }, 2, 0,
         0},
        {"forma de IRRF positivo com IRRF zero",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetVlIRRF(QStringLiteral("0")); }, 4, 217, 4},
        {"forma de IRRF zero com IRRF positivo",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdFormaTributacao(QStringLiteral("40")); }, 5, 218, 4},
        {"forma de IRRF zero com IRRF vazio",
         [](TwkzValorRemessa& v, auto&, auto&) {
             // Form 40 requires a tax of zero, and an empty amount counts as zero for this check.
             // Index 6 looks at the amount itself and refuses the same empty text with 213.
             v.SetCdFormaTributacao(QStringLiteral("40"));
             v.SetVlIRRF({});
         },
         4, 0, 0},
        {"forma vazia", [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdFormaTributacao({}); }, 4, 218, 4},
        {"forma não numérica",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdFormaTributacao(QStringLiteral("X")); }, 4, 0, 0},
        {"IRRF vazio", [](TwkzValorRemessa& v, auto&, auto&) { v.SetVlIRRF({}); }, 6, 213, 6},
        {"tipo curto em cache",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("90")); }, 8, 214, 7},
        {"tipo curto no banco",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("12")); }, 7, 214, 7},
        {"tipo 240 de PJ no banco",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("240")); }, 7, 214, 7},
        {"tipo inexistente no banco",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("121")); }, 7, 219, 7},
        {"tipo 240 de PJ em cache",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("240")); }, 8, 313, 7},
        {"tipo 250 de J em cache",
         [](TwkzValorRemessa& v, TwkzRemessa& r, auto&) {
             // Type "J" is treated as a company here, just like "2". For a company, income type
             // 240 gives 313 under index 8 but 214 under index 7.
             v.SetCdTipoRendimento(QStringLiteral("250"));
             r.SetInTipoBeneficiario(QStringLiteral("J"));
         },
         8, 313, 7},
        {"tipo 240 sem Copa",
         [](TwkzValorRemessa& v, TwkzRemessa& r, TZorv& z) {
             // Income type 240 needs both a person and the Copa flag: a person without the flag
             // gives 314, and with it the payment passes.
             v.SetCdTipoRendimento(QStringLiteral("240"));
             r.SetInTipoBeneficiario(QStringLiteral("1"));
             z.SetCopa(0);
         },
         8, 314, 7},
        {"tipo 240 com Copa",
         [](TwkzValorRemessa& v, TwkzRemessa& r, auto&) {
             v.SetCdTipoRendimento(QStringLiteral("240"));
             r.SetInTipoBeneficiario(QStringLiteral("1"));
         },
         8, 0, 0},
        {"tipo inexistente em cache",
         [](TwkzValorRemessa& v, auto&, auto&) { v.SetCdTipoRendimento(QStringLiteral("ABC")); }, 8, 219, 7},
        {"sem verificação no 9", [](TwkzValorRemessa& v, auto&, auto&) { v.SetData({}); }, 9, 0, 0},
    };
    for (const CasoValor& caso : casos) {
        TZorv zorv;
        zorv.GetContribuinte().AtribuiNi(kCnpjDeclarante);
        // The natures are loaded before the code is chosen, in the same order as in the fixture's
        // SetUp.
        zorv.AtualizaNaturezas();
        // Nature 1, not the fixture's 0, so the rows that need nature 0 have to ask for it.
        zorv.SetCodigoNaturezaRegistrandoErro(1);
        zorv.SetCopa(1);
        TwkzRemessa r;
        preenche(r);
        r.Zorv = &zorv;
        TwkzValorRemessa v;
        v.Remessa = &r;
        v.SetData(QStringLiteral("10/03/2012"));
        v.SetCdRetencao(QStringLiteral("0422"));
        v.SetCdTipoRendimento(QStringLiteral("120"));
        v.SetCdFormaTributacao(QStringLiteral("10"));
        v.SetVlRendimentoPago(QStringLiteral("1000,00"));
        v.SetVlIRRF(QStringLiteral("150,00"));
        // May change any of the three objects, so it runs once they are linked and filled, just
        // before the check.
        caso.altera(v, r, zorv);
        v.ValidaCampo(caso.indice);
        const TwkzErro* e = v.GetErro();
        if (caso.codigo == 0) {
            EXPECT_EQ(e, nullptr) << caso.nome << ": " << (e ? e->Codigo : 0);
            continue;
        }
        ASSERT_NE(e, nullptr) << caso.nome;
        EXPECT_EQ(e->Codigo, caso.codigo) << caso.nome;
        EXPECT_EQ(e->Campo, caso.campo) << caso.nome;
    }
}

// The lookup tables are read from the template once and then answered from memory until LimpaCache
// is called. The test changes the template in between to tell the two apart.
TEST_F(ExteriorTest, CachesLidasUmaVezDoModelo) {
    // These first questions also load the caches. They must come before the template changes, or
    // the new rows would be read at once.
    EXPECT_TRUE(TwkzPaisDAO::CodigoValido(105));
    EXPECT_FALSE(TwkzPaisDAO::CodigoValido(998));
    EXPECT_TRUE(TwkzTipoRendimentoDAO::CodigoValido(QStringLiteral("900")));
    EXPECT_FALSE(TwkzFormaTributacaoDAO::FormaPermitida(QStringLiteral("77"), QStringLiteral("0")));
    TCodigoRetencao codigo;
    codigo.SetCodigo(QStringLiteral("7777"));
    // The object carries the code in and the details out; an unknown code comes back emptied.
    TwkzCdRetencaoRemessaDAO::CarregaCodigo(codigo);
    EXPECT_TRUE(codigo.GetCodigo().isEmpty());

    // The template changes; the tables already read do not.
    ExecutaNoModelo(
        {QStringLiteral("INSERT INTO TB_PAIS (TPAI_CD, TPAI_NOME) VALUES (998, 'Terra Nova')"),
         QStringLiteral("DELETE FROM TB_TIPO_RENDIMENTO WHERE TTIR_CD_TIPO_RENDIMENTO = 900"),
         QStringLiteral("INSERT INTO TB_FORMA_TRIBUTACAO VALUES (77, 'V', 'Nova', 'F')"),
         QStringLiteral("INSERT INTO TB_CD_RETENCAO_REMESSA VALUES ('7777', 'Novo', '0', 'A', 'N')")});
    EXPECT_FALSE(TwkzPaisDAO::CodigoValido(998));
    EXPECT_TRUE(TwkzTipoRendimentoDAO::CodigoValido(QStringLiteral("900")));
    EXPECT_FALSE(TwkzFormaTributacaoDAO::FormaPermitida(QStringLiteral("77"), QStringLiteral("0")));
    // Each table has a cache of its own, so all four are cleared before the new contents can be
    // seen.
    TwkzPaisDAO::LimpaCache();
    TwkzTipoRendimentoDAO::LimpaCache();
    TwkzFormaTributacaoDAO::LimpaCache();
    TwkzCdRetencaoRemessaDAO::LimpaCache();
    EXPECT_TRUE(TwkzPaisDAO::CodigoValido(998));
    EXPECT_FALSE(TwkzTipoRendimentoDAO::CodigoValido(QStringLiteral("900")));
    // The new form accepts an empty second argument but not "-1".
    EXPECT_TRUE(TwkzFormaTributacaoDAO::FormaPermitida(QStringLiteral("77"), QString()));
    EXPECT_FALSE(TwkzFormaTributacaoDAO::FormaPermitida(QStringLiteral("77"), QStringLiteral("-1")));
    // The code has to be set again, because the failed lookup above emptied it.
    codigo.SetCodigo(QStringLiteral("7777"));
    TwkzCdRetencaoRemessaDAO::CarregaCodigo(codigo);
    EXPECT_EQ(codigo.GetResumo(), QStringLiteral("Novo"));
    EXPECT_EQ(codigo.GetPfPjAmbos(), QStringLiteral("A"));
    // Restores the template, from which later tests take their copies. The checks above are all
    // EXPECT, so a failed one does not skip this step. The caches still hold the changed rows
    // until the next SetUp clears them.
    ExecutaNoModelo({QStringLiteral("DELETE FROM TB_PAIS WHERE TPAI_CD = 998"),
                     QStringLiteral("INSERT INTO TB_TIPO_RENDIMENTO VALUES (900, 'Outros rendimentos', '')"),
                     QStringLiteral("DELETE FROM TB_FORMA_TRIBUTACAO WHERE TFOT_CD_FORMA_TRIBUTACAO = 77"),
                     QStringLiteral("DELETE FROM TB_CD_RETENCAO_REMESSA WHERE TCRR_CD_RETENCAO = '7777'")});
}

// Reads the tables through data-access objects, in full and by nature, instead of asking the
// static caches about single codes.
TEST_F(ExteriorTest, ListasDasTabelas) {
    TwkzPaisDAO paises;
    const auto lista = paises.ListaPaises();
    EXPECT_GT(lista.size(), 200u);
    EXPECT_TRUE(paises.ExisteCodigo(105));
    EXPECT_FALSE(paises.ExisteCodigo(998));
    TwkzCdRetencaoRemessaDAO codigos;
    const auto todos = codigos.ListaCodigos();
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(todos.empty());
    EXPECT_EQ(todos.front()->GetCodigo(), QStringLiteral("0422"));
    // Natures are matched literally: a wildcard finds nothing.
    EXPECT_EQ(codigos.ListaPorNatureza(QStringLiteral("%")).size(), 0u);
    EXPECT_EQ(codigos.ListaPorNatureza(QStringLiteral("'")).size(), 0u);
    const auto natureza1 = codigos.ListaPorNatureza(QStringLiteral("1"));
    // Strictly fewer codes than in the full list, so the filter must have left some out.
    EXPECT_LT(natureza1.size(), todos.size());
    for (const auto& c : natureza1)
        EXPECT_TRUE(c->NatDeclarante.contains(u'1'));
}

// Follows one beneficiary from update to deletion, with two payments attached on the way. Later
// steps use the ids and the state left by earlier ones.
TEST_F(ExteriorTest, BeneficiarioEPagamentosNoBanco) {
    Executa(
        {QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO) "
                        "VALUES (NULL, 'X', 249, '1')")});
    TwkzRemessaDAO dao;
    auto lista = dao.ListaRemessas();
    ASSERT_EQ(lista.size(), 1u);
    // A reference into the list, which owns the record, so the list has to live until the end of
    // the test.
    TwkzRemessa& r = *lista.front();
    preenche(r);
    r.SetInTipoBeneficiario(QStringLiteral("1"));
    // The number is given with its punctuation. Nine digits are stored, with the kind of person in
    // a column of its own: 529.982.247-25 becomes 529982247 and 1. The check digits 25 are added
    // again on reading.
    r.AtribuiNiRegistrandoErro(QStringLiteral("529.982.247-25"));
    // The outer spaces must be gone when the name is read back.
    r.Nome.SetTextoRegistrandoErro(QStringLiteral("  JOHN SMITH  "));
    dao.Atualiza(r);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TREM_NI || '/' || TREM_IN_PF_PJ FROM TB_REMESSA")).toString(),
              QStringLiteral("529982247/1"));
    // Read back into a list of its own: `r` lives in the first one.
    const auto relida = dao.ListaRemessas();
    ASSERT_EQ(relida.size(), 1u);
    EXPECT_EQ(relida.front()->GetNi(), QStringLiteral("52998224725"));
    EXPECT_EQ(relida.front()->Nome.GetTexto(), QStringLiteral("JOHN SMITH"));
    EXPECT_EQ(relida.front()->CdPais, QStringLiteral("249"));
    EXPECT_EQ(relida.front()->Numero, QStringLiteral("12B"));
    // Reading does not link the record to a declaration; the caller has to do that before using
    // checks that need the declarant.
    EXPECT_EQ(relida.front()->Zorv, nullptr);
    EXPECT_EQ(dao.Total(), 1);
    EXPECT_TRUE(dao.JaExiste(r));
    // Changed in memory only. The stored row still has country 249, so the country is part of what
    // makes two beneficiaries the same.
    r.SetCdPais(QStringLiteral("105"));
    EXPECT_FALSE(dao.JaExiste(r));

    TwkzValorRemessaDAO valores;
    TwkzValorRemessa v;
    v.Remessa = &r;
    v.SetCdRetencao(QStringLiteral("0422"));
    v.SetCdTipoRendimento(QStringLiteral("120"));
    v.SetCdFormaTributacao(QStringLiteral("10"));
    // Eleven digits before the comma and four after it must come back unchanged.
    v.SetVlRendimentoPago(QStringLiteral("12345678901,2345"));
    v.SetVlIRRF(QStringLiteral("0,1"));
    // A payment without a date is stored under 30/12/1899, which reads back as an empty date.
    const qint32 semData = valores.Inclui(v);
    v.SetData(QStringLiteral("28/02/2012"));
    const qint32 comData = valores.Inclui(v);
    EXPECT_NE(semData, comData);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TVRE_DATA FROM TB_VALOR_REMESSA WHERE TVRE_ID = %1").arg(semData))
                  .toString(),
              QStringLiteral("30/12/1899"));
    auto lidos = valores.ListaValores(r.Id);
    ASSERT_EQ(lidos.size(), 2u);
    for (const auto& lido : lidos) {
        // The date must be empty for the undated payment and filled for the other. Comparing the
        // two conditions avoids relying on the order of the rows.
        EXPECT_EQ(lido->Data.isEmpty(), lido->Id == semData);
        EXPECT_EQ(lido->VlRendimentoPago, QStringLiteral("12345678901,2345"));
        EXPECT_EQ(lido->VlIRRF, QStringLiteral("0,1"));
        EXPECT_EQ(lido->CdTipoRendimento, QStringLiteral("120"));
        EXPECT_EQ(lido->IdRemessa, r.Id);
    }
    // One payment is updated and the other deleted, so a single row with the new tax must remain,
    // whichever of the two came first.
    lidos.front()->SetVlIRRF(QStringLiteral("2"));
    lidos.front()->SetIdRemessa(r.Id);
    valores.Atualiza(*lidos.front());
    valores.Exclui(lidos.back()->Id);
    std::vector<std::unique_ptr<TwkzValorRemessa>> acumulada;
    // This variant adds to a list owned by the caller, which is why an empty one is passed in.
    valores.CarregaValores(r.Id, acumulada);
    ASSERT_EQ(acumulada.size(), 1u);
    EXPECT_EQ(acumulada.front()->VlIRRF, QStringLiteral("2"));
    // February has no 31st, so the insert throws instead of storing another date.
    v.SetData(QStringLiteral("31/02/2012"));
    EXPECT_THROW(valores.Inclui(v), std::invalid_argument);

    // The beneficiary goes with its payments.
    dao.Exclui(r);
    // Counts the whole table, so a payment left without its beneficiary would show up.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")).toInt(), 0);
    EXPECT_EQ(dao.Total(), 0);
}

// A data-access object whose delete is cut short after its procedure ran.
class TRemessaInterrompida : public TwkzRemessaDAO {
public:
    // Runs the delete procedure and then throws, so the method is left before anything confirms
    // the work. The caller sees the exception while the delete is still pending.
    void ExcluiSemConfirmar(qint32 id) {
        auto proc = CriaProcedimento(QStringLiteral("EXCLUI_REMESSA"));
        proc->param(QStringLiteral("TREM_ID")).setInt(id);
        Executa(*proc);
        throw std::runtime_error("interrompida antes de confirmar");
    }
};

// A delete that was cut short must be undone and not be confirmed by the next operation on the
// same object.
TEST_F(ExteriorTest, EscritaInterrompidaNaoEConfirmadaPelaSeguinte) {
    Executa(
        {QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO) "
                        "VALUES (NULL, 'X', 249, '1')")});
    TRemessaInterrompida dao;
    const auto lista = dao.ListaRemessas();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_THROW(dao.ExcluiSemConfirmar(lista.front()->Id), std::runtime_error);
    TwkzRemessa outra;
    preenche(outra);
    // Uses the same object again straight after the failure, which is when a pending delete could
    // be carried along. The record differs from the stored one in NIF and type, so the answer is
    // no.
    EXPECT_FALSE(dao.JaExiste(outra));
    // The object's own count and the select on another attachment must agree that the row is still
    // there.
    EXPECT_EQ(dao.Total(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")).toInt(), 1);
}

// Amounts are whole numbers of ten-thousandths, so no floating point is involved: "1234,5" becomes
// 12345000 and "0,0001" becomes 1.
TEST(ValorDecimalTest, TextoExato) {
    // The comma is the only separator, with at least one digit before it and one to four after it.
    // The largest value, 922337203685477,5807, fills a qint64 exactly; 922337203685478 would
    // overflow and is refused.
    const struct {
        const char* texto;
        bool ok;
        qint64 valor;
        const char* volta;
    } casos[] = {
        {"0", true, 0, "0"},
        {"0,00", true, 0, "0"},
        {"1234,5", true, 12345000, "1234,5"},
        {"-2,25", true, -22500, "-2,25"},
        {"0,0001", true, 1, "0,0001"},
        {"1,23456", false, 0, ""},
        {"", false, 0, ""},
        {"1.000,00", false, 0, ""},
        {"12,", false, 0, ""},
        {",5", false, 0, ""},
        {"-", false, 0, ""},
        {"--1", false, 0, ""},
        {"922337203685477,5807", true, 9223372036854775807LL, "922337203685477,5807"},
        {"922337203685478", false, 0, ""},
    };
    for (const auto& c : casos) {
        // No case expects -99, so a successful call that did not write its result would be
        // noticed.
        qint64 valor = -99;
        EXPECT_EQ(LeValorDecimal(QString::fromLatin1(c.texto), valor), c.ok) << c.texto;
        // After a refusal the value is not checked, so callers must look at the return value
        // first.
        if (!c.ok)
            continue;
        EXPECT_EQ(valor, c.valor) << c.texto;
        // Formatting drops zeros at the end of the decimals, so "0,00" comes back as "0" while
        // "-2,25" returns unchanged.
        EXPECT_EQ(FormataValorDecimal(valor), QString::fromLatin1(c.volta)) << c.texto;
    }
}

} // namespace
} // namespace zorv::test
