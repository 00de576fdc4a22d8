/*
 * Checks the rules of a declaration, TZorv, through its public methods: defaults, year and date
 * limits, natures, owned numbers, summaries, copying and lazily made collections. Each TEST_F runs
 * on a fixture that registers a fake factory as the service in use, so that a declaration asking
 * for a collection receives a counted token instead. Two global maps tally tokens made and freed
 * by name, and the fixture clears them before each test. Refusals are observed in two ways: a
 * throwing setter is turned into its numeric code, and a recording setter is read through the
 * bound TErros list. The last test stands outside the fixture and checks how service registrations
 * nest and unwind.
 */
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>

#include "model/TBeneficiarioZorv.h"
#include "model/TContribuinte.h"
#include "model/TErro.h"
#include "model/TErros.h"
#include "model/TFabricaColecoes.h"
#include "model/TNatureza.h"
#include "model/TResumo.h"
#include "model/TServicosModelo.h"
#include "model/TZorv.h"
#include "model/exterior/TTabelasRemessa.h"
#include "persistence/TUnidadeTrabalho.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace local_ZorvTest {

// The collections are only known by name here: the fake hands out tokens the
// declaration stores and frees without ever looking inside.
std::map<std::string, int> g_criadas;
// Tests read both maps with operator[], which inserts a zero for a name not yet counted. A name
// that was never freed therefore compares equal to 0, while a check that a map is empty must come
// before any such read.
std::map<std::string, int> g_liberadas;

// Makes a real heap int and passes its address off as a T, with a deleter that casts back to int
// before deleting, since T is incomplete here. Nome is a template argument, so the deleter knows
// which counter to raise without capturing anything.
template <class T, const char* Nome> TPosseColecao<T> token() {
    ++g_criadas[Nome];
    return TPosseColecao<T>(reinterpret_cast<T*>(new int(0)), TLiberaColecao<T>{[](T* c) {
                                ++g_liberadas[Nome];
                                delete reinterpret_cast<int*>(c);
                            }});
}

// These must be named arrays with static storage, because a string literal can't be a template
// argument of type const char*. The counters are keyed by std::string, so lookup goes by the text
// and not by the address.
constexpr char kItens[] = "itens";
constexpr char kCodigos[] = "codigos";
constexpr char kBeneficiarios[] = "beneficiarios";
constexpr char kAnexos[] = "anexos";
constexpr char kComprovantes[] = "comprovantes";
constexpr char kResumos[] = "resumos";

// Stands in for the collection factory and logs what it is asked. It has to outlive the
// declarations that use it, which holds because the fixture owns it and the tests keep their
// declarations as locals.
class FabricaFalsa : public TFabricaColecoes {
public:
    TPosseColecao<TColecaoZorvItem> CriaItens(TZorv&, TZorvAnexo&) override {
        return token<TColecaoZorvItem, kItens>();
    }
    TPosseColecao<TColecaoCodigoRetencao> CriaCodigosRetencao(TZorvAnexo&) override {
        return token<TColecaoCodigoRetencao, kCodigos>();
    }
    TPosseColecao<TColecaoBeneficiario> CriaBeneficiarios(TZorv&) override {
        return token<TColecaoBeneficiario, kBeneficiarios>();
    }
    // Keeps the annex type of each request, so a test can check both the value passed on and how
    // often the collection was made.
    TPosseColecao<TColecaoAnexo> CriaAnexos(TZorv&, quint16 tipo) override {
        tiposAnexos.push_back(tipo);
        return token<TColecaoAnexo, kAnexos>();
    }
    TPosseColecao<TColecaoComprovante> CriaComprovantes(TZorv&) override {
        return token<TColecaoComprovante, kComprovantes>();
    }
    TPosseColecao<TColecaoResumo> CriaResumos(TZorv&) override { return token<TColecaoResumo, kResumos>(); }
    // Logs the address and leaves the summary untouched. Any zero a test then reads in that
    // summary was put there by the declaration before the call, not by this fake.
    void CarregaResumo(TColecaoResumo&, TResumo& resumo) override {
        chamadas.push_back({"carrega", &resumo});
    }
    void ReabreTotalGeral(TColecaoResumo&, TResumo& resumo) override {
        chamadas.push_back({"total geral", &resumo});
    }

    // Calls in the order they came, each with the summary it was given; both kinds share one list
    // so that their relative order can be checked.
    std::vector<std::pair<std::string, TResumo*>> chamadas;
    std::vector<quint16> tiposAnexos;
};

// Common ground for the declaration tests: a registered fake factory, cleared counters and helpers
// that turn refusals and nature lists into comparable values.
class Zorv : public ::testing::Test {
protected:
    // The counters are globals and would carry over from the test before, so they are cleared
    // before the factory is registered and any token can be made.
    void SetUp() override {
        g_criadas.clear();
        g_liberadas.clear();
        m_usoServicos.emplace(TServicosModelo{.Fabrica = &m_fabrica});
    }
    // Ends the registration while m_fabrica still exists, so the services in use don't keep
    // pointing at a destroyed factory.
    void TearDown() override { m_usoServicos.reset(); }

    // Runs the action and gives the code of the EZorvError it throws, or 0 if it returns normally,
    // so 0 reads as accepted. Other exception types pass through and fail the test.
    static quint16 codigoDe(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const EZorvError& erro) {
            return erro.Codigo();
        }
        return 0;
    }

    // Lists the codes in the order they are offered, so comparisons check order as well as
    // content. The const_cast lets callers pass a const declaration although GetNaturezas is
    // called on a mutable one.
    static QList<quint8> disponiveis(const TZorv& zorv) {
        QList<quint8> codigos;
        for (const TNatureza* n : const_cast<TZorv&>(zorv).GetNaturezas().GetDisponiveis())
            codigos << n->GetCodigo();
        return codigos;
    }

    // Declared before m_usoServicos so that it is destroyed after it; the registration holds a
    // pointer to this object.
    FabricaFalsa m_fabrica;
    std::optional<TUsoServicos> m_usoServicos;
};

const QString kCnpj = QStringLiteral("11.222.333/0001-81");
// Both numbers carry correct check digits. For this one the weighted sum of 111444777 is 162,
// which leaves 8 modulo 11 and gives 11 - 8 = 3; the second sum is 204, which leaves 6 and gives
// 5. The tests make bad numbers by raising the last digit by one, as in 36 and 82.
const QString kCpf = QStringLiteral("111.444.777-35");

} // namespace local_ZorvTest
using namespace local_ZorvTest;

// Pins the starting state that other tests lean on, such as year 2012, type O and nature 8, and
// that Limpa is later expected to restore for the most part.
TEST_F(Zorv, NewDeclarationHasTheDesignDefaultsAndNoCollection) {
    TZorv zorv;
    EXPECT_EQ(zorv.GetAnoCalendario(), "2012");
    EXPECT_EQ(zorv.GetAnoCalendarioAtual(), "2012");
    EXPECT_EQ(zorv.AnoReferencia, "2013");
    EXPECT_EQ(zorv.GetTipo(), "O");
    EXPECT_EQ(zorv.GetSituacaoEspecial(), 0);
    EXPECT_EQ(zorv.GetCodigoNatureza(), 8);
    EXPECT_EQ(zorv.GetFonteDk(), "1");
    EXPECT_EQ(zorv.MesEvento, 99);
    EXPECT_EQ(zorv.TipoAnexo, TZorvAnexo::AnexoDeclaracao);
    EXPECT_EQ(zorv.TipoAnexos, 0);
    EXPECT_EQ(zorv.GetSocioOstensivo(), 0);
    EXPECT_EQ(zorv.GetEstagioImportacao(), 0);
    EXPECT_EQ(zorv.GetAdministradoraFundos(), 0);
    EXPECT_EQ(zorv.GetDepositarioJudicial(), 0);
    EXPECT_EQ(zorv.IndicadorDeducaoEspecializada, 0);
    EXPECT_TRUE(zorv.GetDeducaoEspecializada());
    EXPECT_TRUE(zorv.GetZorvDk().isEmpty());
    EXPECT_TRUE(zorv.GetNrRecibo().GetTexto().isEmpty());
    EXPECT_TRUE(zorv.GetDataGera().isNull());
    EXPECT_EQ(zorv.GetContribuinte().GetTipo(), 0);
    EXPECT_EQ(zorv.GetUnidadeItens(), nullptr);
    EXPECT_EQ(zorv.GetUnidadeAnexos(), nullptr);
    ASSERT_NE(zorv.GetResumo(), nullptr);
    // The current summary is tied to the declaration itself as its annex, while the grand total is
    // a separate object. Both exist from the start.
    EXPECT_EQ(zorv.GetResumo()->GetAnexo(), &zorv);
    EXPECT_NE(zorv.GetResumoTotal(), zorv.GetResumo());
    // Building a declaration and reading its plain fields asks the factory for nothing;
    // collections are made on first use.
    EXPECT_TRUE(g_criadas.empty());
}

// Runs the same years through the throwing and the recording setter. Accepted years are exactly
// four digits from 2003 to 2013, and a refusal by either setter leaves the year empty instead of
// keeping the old one.
TEST_F(Zorv, CalendarYearRulesOfBothSetters) {
    // ficou is the year held afterwards, for both setters. especial applies to the throwing setter
    // alone: 2013 raises the special situation to 1. The row 02012 shows that length counts, even
    // though its numeric value would be in range.
    struct Caso {
        const char* ano;
        Msg erro;
        const char* ficou;
        quint8 especial;
    } casos[] = {
        {"2012", Msg::SemErro, "2012", 0},
        {"2003", Msg::SemErro, "2003", 0},
        {"2013", Msg::SemErro, "2013", 1},
        {"2002", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
        {"2014", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
        {"02012", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
        {"20a2", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
        {"", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
        {" 2012", Msg::AnoCalendarioInvalidoNaTabela, "", 0},
    };
    for (const Caso& caso : casos) {
        const QString ano = QString::fromLatin1(caso.ano);
        TZorv interativo;
        EXPECT_EQ(codigoDe([&] { interativo.SetAnoCalendario(ano); }), NumeroMensagem(caso.erro)) << caso.ano;
        EXPECT_EQ(interativo.GetAnoCalendario(), QString::fromLatin1(caso.ficou)) << caso.ano;
        EXPECT_EQ(interativo.GetSituacaoEspecial(), caso.especial) << caso.ano;

        TErros erros;
        TZorv gravando;
        gravando.SetErros(&erros);
        gravando.SetAnoCalendarioRegistrandoErro(ano);
        EXPECT_EQ(gravando.GetAnoCalendario(), QString::fromLatin1(caso.ficou)) << caso.ano;
        EXPECT_EQ(gravando.GetSituacaoEspecial(), 0) << caso.ano; // the recording setter never changes it
        EXPECT_EQ(erros.Quantidade(), caso.erro != Msg::SemErro ? 1u : 0u) << caso.ano;
        if (caso.erro != Msg::SemErro) {
            // An empty year gets the bare sentence; any other text is quoted after a colon, so
            // 2014 ends as "inválido: 2014." with the closing stop added.
            const QString esperado = ano.isEmpty() ? QStringLiteral("Ano-calendário inválido.")
                                                   : QStringLiteral("Ano-calendário inválido: ") + ano + u'.';
            EXPECT_EQ(erros.GetItem(0).GetMensagem(), esperado);
        }
    }

    // With the second argument true a missing year is accepted, and text made up of spaces counts
    // as missing. A leading space before digits is still refused, as the table above shows.
    EXPECT_EQ(TZorv::ValidaAnoCalendario(QString(), true), Msg::SemErro);
    EXPECT_EQ(TZorv::ValidaAnoCalendario(QStringLiteral("  "), true), Msg::SemErro);
    TZorv zorv;
    zorv.SetAnoCalendario(QStringLiteral("2005"));
    // The flag follows the accepted year and turns at the boundary: 2005 leaves it false, 2006
    // makes it true.
    EXPECT_FALSE(zorv.Posterior2005);
    zorv.SetAnoCalendario(QStringLiteral("2006"));
    EXPECT_TRUE(zorv.Posterior2005);
    // A recording setter with no list bound only records nothing.
    zorv.SetAnoCalendarioRegistrandoErro(QStringLiteral("1999"));
    EXPECT_TRUE(zorv.GetAnoCalendario().isEmpty());
}

// The retention codes are cached per year. Setting the year already held keeps the same object, so
// pointers to it stay good; a different year frees it and the next read makes another.
TEST_F(Zorv, RetentionCodesAreFreedOnlyWhenTheYearChanges) {
    TZorv zorv;
    TColecaoCodigoRetencao* codigos = zorv.GetCodigosRetencao();
    EXPECT_EQ(zorv.GetCodigosRetencao(), codigos);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    EXPECT_EQ(g_liberadas[kCodigos], 0);
    EXPECT_EQ(zorv.GetCodigosRetencao(), codigos);
    zorv.SetAnoCalendario(QStringLiteral("2011"));
    EXPECT_EQ(g_liberadas[kCodigos], 1);
    zorv.GetCodigosRetencao();
    EXPECT_EQ(g_criadas[kCodigos], 2);
    // The recording setter drops the cached codes as well, which brings the count of freed tokens
    // to two.
    zorv.SetAnoCalendarioRegistrandoErro(QStringLiteral("2010"));
    EXPECT_EQ(g_liberadas[kCodigos], 2);
}

TEST_F(Zorv, SpecialSituationTypeAndYearDependentIndicators) {
    TZorv zorv;
    zorv.SetAnoCalendario(QStringLiteral("2013"));
    // In 2013 a special situation of 0 is refused with code 25, and the 1 that the year itself put
    // there stays. The same 0 is accepted once the year is back to 2012.
    EXPECT_EQ(codigoDe([&] { zorv.SetSituacaoEspecial(0); }), 25);
    EXPECT_EQ(zorv.GetSituacaoEspecial(), 1);
    zorv.SetSituacaoEspecial(2);
    EXPECT_EQ(zorv.GetSituacaoEspecial(), 2);
    zorv.SetAnoCalendario(QStringLiteral("2012"));
    zorv.SetSituacaoEspecial(0);
    EXPECT_EQ(zorv.GetSituacaoEspecial(), 0);

    EXPECT_EQ(codigoDe([&] { zorv.SetTipo(QStringLiteral("X")); }), 28);
    EXPECT_EQ(zorv.GetTipo(), "O");
    zorv.SetTipo(QStringLiteral("R"));
    EXPECT_EQ(zorv.GetTipo(), "R");
    TErros erros;
    zorv.SetErros(&erros);
    // Type letters are case-sensitive: lower-case o is recorded as an error although O is valid,
    // and the earlier R is kept.
    zorv.SetTipoRegistrandoErro(QStringLiteral("o"));
    EXPECT_EQ(zorv.GetTipo(), "R");
    ASSERT_EQ(erros.Quantidade(), 1u);
    EXPECT_EQ(erros.GetItem(0).Codigo(), 28);

    // Both indicators are set to 1 and then read back. The fund one holds in 2003 already, while
    // the depositary one stays 0 until 2004, without an exception for the year that doesn't allow
    // it.
    struct Caso {
        const char* ano;
        quint8 fundos;
        quint8 depositario;
    } casos[] = {{"2003", 1, 0}, {"2004", 1, 1}, {"2012", 1, 1}};
    for (const Caso& caso : casos) {
        TZorv declaracao;
        declaracao.SetAnoCalendario(QString::fromLatin1(caso.ano));
        declaracao.SetAdministradoraFundos(1);
        declaracao.SetDepositarioJudicial(1);
        EXPECT_EQ(declaracao.GetAdministradoraFundos(), caso.fundos) << caso.ano;
        EXPECT_EQ(declaracao.GetDepositarioJudicial(), caso.depositario) << caso.ano;
    }
    // A refused year leaves the field empty, and with no year the fund indicator stays at 0, so
    // the order of setting year and indicator matters.
    TZorv recusado;
    EXPECT_NE(codigoDe([&] { recusado.SetAnoCalendario(QStringLiteral("2002")); }), 0);
    recusado.SetAdministradoraFundos(1);
    EXPECT_EQ(recusado.GetAdministradoraFundos(), 0);

    TZorv socio;
    // The indicator depends on the nature selected at that moment: with nature 9 a 1 is dropped
    // silently, with nature 0 it is kept. The nature has to be set first.
    socio.SetNatureza(socio.GetNaturezas().BuscaPorCodigo(9));
    socio.SetSocioOstensivo(1);
    EXPECT_EQ(socio.GetSocioOstensivo(), 0);
    socio.SetNatureza(socio.GetNaturezas().BuscaPorCodigo(0));
    socio.SetSocioOstensivo(1);
    EXPECT_EQ(socio.GetSocioOstensivo(), 1);
    socio.SetNatureza(socio.GetNaturezas().BuscaPorCodigo(9));
    socio.SetSocioOstensivo(0);
    EXPECT_EQ(socio.GetSocioOstensivo(), 0);

    // The integer setters and the number objects share one value: 1234 written as an integer reads
    // back as 1.234 with the thousands separator.
    zorv.SetQuantidadeVolumes(3);
    zorv.SetNumeroEstabelecimentos(1234);
    EXPECT_EQ(zorv.GetQuantidadeVolumes(), 3);
    EXPECT_EQ(zorv.GetVolumes().GetTexto(), "3");
    EXPECT_EQ(zorv.GetEstabelecimentos().GetTextoFormatado(), "1.234");
}

// The declarant's number decides which natures fit: a CNPJ opens 0 to 4 and 8, a CPF opens 9
// alone, and with no number all seven are offered.
TEST_F(Zorv, NaturesOfferedAndCheckedByTheDeclarantsNumber) {
    struct Caso {
        QString ni;
        QList<quint8> disponiveis;
    } casos[] = {
        {kCnpj, {0, 1, 2, 3, 4, 8}},
        {kCpf, {9}},
        {QString(), {0, 1, 2, 3, 4, 8, 9}},
    };
    for (const Caso& caso : casos) {
        TZorv zorv;
        if (!caso.ni.isEmpty())
            zorv.GetContribuinte().AtribuiNi(caso.ni);
        zorv.AtualizaNaturezas();
        EXPECT_EQ(disponiveis(zorv), caso.disponiveis) << caso.ni.toStdString();
        // Refreshing the list leaves the selection alone even when it no longer fits, as with a
        // CPF, where 8 is selected but just 9 is offered.
        EXPECT_EQ(zorv.GetCodigoNatureza(), 8); // the selection is not changed
    }

    // Two refusals are told apart. A known code that doesn't suit the number is incompatible, such
    // as 9 with a CNPJ; an unknown code is invalid with or without a number, such as 12 or 10.
    struct CasoCodigo {
        QString ni;
        quint8 codigo;
        Msg erro;
    } codigos[] = {
        {kCnpj, 9, Msg::IndicadorNaturezaDeclaranteIncompativelNumero},
        {kCpf, 0, Msg::IndicadorNaturezaDeclaranteIncompativelNumero},
        {QString(), 10, Msg::IndicadorNaturezaDeclaranteInvalido},
        {kCnpj, 0, Msg::SemErro},
        {kCpf, 9, Msg::SemErro},
        {kCnpj, 12, Msg::IndicadorNaturezaDeclaranteInvalido},
    };
    for (const CasoCodigo& caso : codigos) {
        TZorv zorv;
        if (!caso.ni.isEmpty())
            zorv.GetContribuinte().AtribuiNi(caso.ni);
        EXPECT_EQ(zorv.ValidaNaturezaContribuinte(caso.codigo, zorv.GetAnoCalendario()), caso.erro)
            << caso.ni.toStdString() << " " << int(caso.codigo);
        TErros erros;
        zorv.SetErros(&erros);
        zorv.SetCodigoNaturezaRegistrandoErro(caso.codigo);
        EXPECT_EQ(erros.Quantidade(), caso.erro != Msg::SemErro ? 1u : 0u);
        // A refused code leaves the default 8 in place, unlike a refused year, which empties its
        // field.
        EXPECT_EQ(zorv.GetCodigoNatureza(), caso.erro != Msg::SemErro ? 8 : caso.codigo);
    }

    TZorv zorv;
    zorv.AtualizaNaturezas(); // seven natures to choose from
    // Nature 5 can be found by code but is not among those offered, so validation treats it like
    // no selection at all. The last argument decides whether a null selection is acceptable.
    TNatureza* semDescricao = zorv.GetNaturezas().BuscaPorCodigo(5);
    EXPECT_EQ(zorv.ValidaNatureza(semDescricao, false), Msg::IndicadorNaturezaDeclaranteAusente);
    EXPECT_EQ(zorv.ValidaNatureza(nullptr, false), Msg::IndicadorNaturezaDeclaranteAusente);
    EXPECT_EQ(zorv.ValidaNatureza(nullptr, true), Msg::SemErro);
    EXPECT_EQ(zorv.ValidaNatureza(zorv.GetNaturezas().BuscaPorCodigo(3), false), Msg::SemErro);
    TZorv pessoa;
    pessoa.GetContribuinte().AtribuiNi(kCpf);
    pessoa.AtualizaNaturezas();
    // The answer to a null selection depends on the choices on offer. With seven natures it is
    // reported as absent; here, where the CPF leaves nature 9 alone, it is reported as invalid.
    EXPECT_EQ(pessoa.ValidaNatureza(nullptr, false), Msg::IndicadorNaturezaDeclaranteInvalido);

    // A nature object of another declaration selects this declaration's own one.
    TZorv outra;
    zorv.SetNatureza(outra.GetNaturezas().BuscaPorCodigo(3));
    EXPECT_EQ(zorv.GetNatureza(), zorv.GetNaturezas().BuscaPorCodigo(3));
    // Null is a legal way to clear the selection: the code then reads as SemNatureza, not as the
    // default 8.
    zorv.SetNaturezaRegistrandoErro(nullptr);
    EXPECT_EQ(zorv.GetNatureza(), nullptr);
    EXPECT_EQ(zorv.GetCodigoNatureza(), TZorv::SemNatureza);
}

TEST_F(Zorv, EventDateGivesTheEventMonthAndIsCheckedAgainstTheYear) {
    // Setting the date derives the month: March gives 3 and November gives 11, but December gives
    // 99, and so does a blank mask. The month is preset to 5 so that each row shows it being
    // overwritten.
    struct CasoMes {
        const char* data;
        quint8 mes;
    } meses[] = {
        {"15/03/2012", 3}, {"15/12/2012", 99}, {"30/12/1899", 99}, {"01/11/2013", 11}, {"  /  /    ", 99},
    };
    for (const CasoMes& caso : meses) {
        TZorv zorv;
        zorv.MesEvento = 5;
        zorv.SetDataEvento(QString::fromLatin1(caso.data));
        EXPECT_EQ(zorv.MesEvento, caso.mes) << caso.data;
        EXPECT_EQ(zorv.GetDataEvento(), QString::fromLatin1(caso.data));
    }
    TZorv zorv;
    zorv.SetDataEvento(QStringLiteral("10/04/2012"));
    // A wholly empty string leaves the month at 4, whereas the blank mask with its slashes resets
    // it to 99.
    zorv.SetDataEvento(QString());
    EXPECT_EQ(zorv.MesEvento, 4);

    // The limits are the first and last day of the calendar year, both included. Blank masks,
    // empty text and 30/12 of 1899 or 99 pass whatever the year. An impossible day such as 31/02
    // is invalid, which is a different code from a real date outside the year.
    struct CasoValida {
        const char* ano;
        const char* data;
        Msg erro;
    } validas[] = {
        {"2012", "31/12/2012", Msg::SemErro},
        {"2012", "01/01/2013", Msg::DataEventoForaAnoCalendario},
        {"2012", "31/02/2012", Msg::DataEventoInvalida},
        {"2012", "01/01/2012", Msg::SemErro},
        {"2012", "31/12/2011", Msg::DataEventoForaAnoCalendario},
        {"2012", "30/12/1899", Msg::SemErro},
        {"2012", "30/12/99", Msg::SemErro},
        {"2012", "  /  /  ", Msg::SemErro},
        {"2012", "  /  /    ", Msg::SemErro},
        {"2012", "", Msg::SemErro},
        {"2012", "abc", Msg::DataEventoInvalida},
        {"2013", "15/03/2013", Msg::SemErro},
        {"", "01/01/2013", Msg::SemErro},
        {"", "32/01/2013", Msg::DataEventoInvalida},
    };
    for (const CasoValida& caso : validas) {
        TZorv declaracao;
        // A new declaration starts with 2012, so an empty year has to be reached through a refused
        // setter call. Without a year the range check is skipped, but a malformed date such as
        // 32/01 is still refused.
        if (*caso.ano)
            declaracao.SetAnoCalendario(QString::fromLatin1(caso.ano));
        else
            EXPECT_NE(codigoDe([&] { declaracao.SetAnoCalendario(QStringLiteral("x")); }), 0);
        EXPECT_EQ(declaracao.ValidaDataEvento(QString::fromLatin1(caso.data)), caso.erro)
            << caso.ano << " " << caso.data;
    }
}

TEST_F(Zorv, ReceiptNumberChecksNotifiesAndLoadsWithoutCheck) {
    TZorv zorv;
    TNrRecibo& recibo = zorv.GetNrRecibo();
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador tela(&eventos, QStringLiteral("tela"));
    recibo.AdicionaObservador(&tela);

    recibo.SetTexto(QStringLiteral("000000000191"));
    EXPECT_EQ(recibo.GetTexto(), "000000000191");
    // One accepted change reaches the observer as two "alterado" events. The later checks compare
    // against this count.
    EXPECT_EQ(tela.Contagem(QStringLiteral("alterado")), 2);

    // A refused number throws before anything changes: the old text stays and the observer hears
    // nothing.
    EXPECT_EQ(codigoDe([&] { recibo.SetTexto(QStringLiteral("000000000192")); }), 42);
    EXPECT_EQ(recibo.GetTexto(), "000000000191");
    EXPECT_EQ(tela.Contagem(QStringLiteral("alterado")), 2);

    recibo.SetTexto(QString());
    EXPECT_EQ(recibo.GetTexto(), "");
    // Taken after the clearing above, so events raised by it aren't mistaken for events from the
    // load that follows.
    const int antes = tela.Contagem(QStringLiteral("alterado"));
    // Loading bypasses both the check and the notification, so stored text such as 123 is taken as
    // it is.
    recibo.CarregaTexto(QStringLiteral("123"));
    EXPECT_EQ(recibo.GetTexto(), "123");
    EXPECT_EQ(tela.Contagem(QStringLiteral("alterado")), antes);
    // The observer is declared after the declaration and so destroyed first; it must be detached
    // while it is still alive, or the receipt number would be left holding its address.
    recibo.RemoveObservador(&tela);
}

TEST_F(Zorv, ErrorListReachesEveryOwnedNumberAndLimpaRestoresTheDefaults) {
    TErros erros;
    TZorv zorv;
    zorv.SetErros(&erros);
    EXPECT_EQ(zorv.GetErros(), &erros);
    // SetErros was called once, on the declaration, yet a bad number in each of the four owned
    // objects lands in the same list.
    zorv.GetContribuinte().AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36"));
    zorv.GetRespCnpj().AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36"));
    zorv.GetResponsavel().AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36"));
    zorv.GetEstabelecimentoResponsavel().AtribuiNiRegistrandoErro(QStringLiteral("11.222.333/0001-82"));
    EXPECT_EQ(erros.Quantidade(), 4u);

    // Moves fields away from their defaults and makes one collection of each kind, so that every
    // check after Limpa proves a reset instead of a value that was there from the start.
    zorv.GetContribuinte().AtribuiNi(kCnpj);
    zorv.SetAnoCalendario(QStringLiteral("2011"));
    zorv.SetTipo(QStringLiteral("R"));
    zorv.SetSituacaoEspecial(1);
    zorv.SetNatureza(zorv.GetNaturezas().BuscaPorCodigo(0));
    zorv.SetZorvDk(QStringLiteral("17"));
    zorv.SetQuantidadeVolumes(2);
    zorv.SetDataGera(QDateTime(QDate(2013, 2, 1), QTime(9, 0)));
    zorv.GetItens();
    zorv.GetBeneficiarios();
    zorv.GetCodigosRetencao();
    zorv.GetAnexos();
    zorv.GetComprovantes();
    zorv.GetResumos();
    zorv.GetResumoTotal()->Rendimento.SetValor(5);
    zorv.GetResumo()->Rendimento.SetValor(5);

    zorv.Limpa();
    EXPECT_EQ(zorv.GetAnoCalendario(), "2012");
    EXPECT_EQ(zorv.GetTipo(), "O");
    EXPECT_EQ(zorv.GetSituacaoEspecial(), 0);
    EXPECT_EQ(zorv.GetCodigoNatureza(), 8);
    EXPECT_TRUE(zorv.GetNaturezas().GetDisponiveis().isEmpty());
    EXPECT_TRUE(zorv.GetZorvDk().isEmpty());
    EXPECT_TRUE(zorv.GetFonteDk().isEmpty()); // the catalogue sets it again when it loads a declaration
    EXPECT_EQ(zorv.GetQuantidadeVolumes(), 0);
    EXPECT_TRUE(zorv.GetDataGera().isNull());
    EXPECT_TRUE(zorv.GetContribuinte().GetNi().isEmpty());
    EXPECT_TRUE(zorv.GetRespCnpj().GetNi().isEmpty());
    EXPECT_TRUE(zorv.GetResponsavel().GetNi().isEmpty());
    EXPECT_TRUE(zorv.GetEstabelecimentoResponsavel().GetNi().isEmpty());
    // Clearing the declaration also empties the bound error list, which held four entries.
    EXPECT_TRUE(erros.Vazia());
    // One made and one freed for each name means that Limpa released the collections itself and
    // neither made new ones nor freed any twice.
    for (const char* nome : {kItens, kBeneficiarios, kCodigos, kAnexos, kComprovantes, kResumos}) {
        EXPECT_EQ(g_criadas[nome], 1) << nome;
        EXPECT_EQ(g_liberadas[nome], 1) << nome;
    }
    EXPECT_EQ(zorv.GetResumoTotal()->Rendimento.GetValor(), 0);
    EXPECT_EQ(zorv.GetResumo()->Rendimento.GetValor(), 0);
    // The declaration stays usable after Limpa: the next read makes a second collection.
    zorv.GetItens();
    EXPECT_EQ(g_criadas[kItens], 2);
}

TEST_F(Zorv, CollectionsAreMadeOnceAndFreedWithTheDeclaration) {
    {
        // The inner block ends the declaration's life before the counters are compared, so tokens
        // freed by its destructor are counted too.
        TZorv zorv;
        zorv.TipoAnexos = 1;
        EXPECT_EQ(zorv.GetAnexos(), zorv.GetAnexos());
        EXPECT_EQ(zorv.GetItens(), zorv.GetItens());
        // An explicit release frees the cached object at once, and the next getter makes another,
        // giving two made and one freed at this point.
        zorv.LiberaItens();
        zorv.GetItens();
        EXPECT_EQ(g_criadas[kItens], 2);
        EXPECT_EQ(g_liberadas[kItens], 1);
        zorv.GetResumos();
        zorv.GetBeneficiarios();
        zorv.GetComprovantes();
        zorv.GetCodigosRetencao();
    }
    // Two reads of the annexes led to one request, and it carried the type set before the first
    // read.
    ASSERT_EQ(m_fabrica.tiposAnexos.size(), 1u);
    EXPECT_EQ(m_fabrica.tiposAnexos[0], 1);
    for (const auto& [nome, criadas] : g_criadas)
        EXPECT_EQ(g_liberadas[nome], criadas) << nome;

    // Replacing mode is needed here: the default mode would leave the fixture's factory in use.
    // Construction still succeeds without a factory; the exception comes when a collection is
    // first asked for.
    const TUsoServicos semServicos(TServicosModelo{}, TUsoServicos::Modo::Substitui);
    TZorv semFabrica;
    EXPECT_THROW(semFabrica.GetItens(), std::logic_error);
}

TEST_F(Zorv, TotalsAreZeroedThenLoadedOverEveryAnnexOnlyForFundsOrProcesses) {
    // Case 0 sets neither indicator, case 1 the fund one and case 2 the depositary one. The
    // default year 2012 allows both indicators.
    for (const int caso : {0, 1, 2}) {
        TZorv zorv;
        if (caso == 1)
            zorv.SetAdministradoraFundos(1);
        if (caso == 2)
            zorv.SetDepositarioJudicial(1);
        // Non-zero values in both summaries make the zeroing visible, since the fake factory adds
        // nothing back.
        zorv.GetResumoTotal()->Rendimento.SetValor(5);
        zorv.GetResumo()->Deducao.SetValor(5);
        // The fake keeps its log for the whole test, so it is emptied before each run to make the
        // count of two hold.
        m_fabrica.chamadas.clear();
        zorv.CarregaResumo();
        EXPECT_EQ(zorv.GetResumoTotal()->Rendimento.GetValor(), 0);
        EXPECT_EQ(zorv.GetResumo()->Deducao.GetValor(), 0);
        EXPECT_EQ(zorv.GetResumo()->ValorOk, 1);
        ASSERT_EQ(m_fabrica.chamadas.size(), 2u);
        EXPECT_EQ(m_fabrica.chamadas[0], std::make_pair(std::string("carrega"), zorv.GetResumo()));
        // The current summary is loaded first in every case. The total follows the same route in
        // case 0 and goes through ReabreTotalGeral in the other two.
        EXPECT_EQ(m_fabrica.chamadas[1],
                  std::make_pair(std::string(caso == 0 ? "carrega" : "total geral"), zorv.GetResumoTotal()));
    }
}

TEST_F(Zorv, CopyGoesThroughTheDestinationsSetters) {
    TZorv origem;
    origem.GetContribuinte().AtribuiNi(kCnpj);
    origem.GetContribuinte().Nome.SetTexto(QStringLiteral("EMPRESA EXEMPLO LTDA"));
    // The source is filled in an order its own rules accept: the year before the indicators that
    // depend on it, and nature 0 before the indicator that nature 9 would drop.
    origem.SetAnoCalendario(QStringLiteral("2013"));
    origem.SetAdministradoraFundos(1);
    origem.SetDepositarioJudicial(1);
    origem.SetNatureza(origem.GetNaturezas().BuscaPorCodigo(0));
    origem.SetSocioOstensivo(1);
    origem.SetZorvDk(QStringLiteral("9"));
    origem.SetEstagioImportacao(2);
    origem.GetResumoTotal()->Rendimento.SetValor(50000);
    origem.GetResumo()->Deducao.SetValor(30000);
    origem.GetResponsavel().AtribuiNi(kCpf);
    origem.GetResponsavel().Nome.SetTexto(QStringLiteral("JOSE DA SILVA"));

    TZorv destino;
    origem.CopiaPara(destino);
    EXPECT_EQ(destino.GetZorvDk(), "9");
    EXPECT_EQ(destino.GetAnoCalendario(), "2013");
    EXPECT_EQ(destino.GetSituacaoEspecial(), 1);
    EXPECT_EQ(destino.GetAdministradoraFundos(), 1);
    EXPECT_EQ(destino.GetDepositarioJudicial(), 1);
    EXPECT_EQ(destino.GetCodigoNatureza(), 0);
    // The nature is matched by code and taken from the destination's own list, so the copy holds
    // no pointer into the source.
    EXPECT_EQ(destino.GetNatureza(), destino.GetNaturezas().BuscaPorCodigo(0));
    EXPECT_EQ(destino.GetSocioOstensivo(), 1);
    EXPECT_EQ(destino.GetEstagioImportacao(), 2);
    // A new declaration has this at 0 while its getter already reads true; the source never sets
    // it here, and after the copy the destination holds 1.
    EXPECT_EQ(destino.IndicadorDeducaoEspecializada, 1);
    EXPECT_EQ(destino.GetResumoTotal()->Rendimento.GetValor(), 50000);
    EXPECT_EQ(destino.GetResumo()->Deducao.GetValor(), 30000);
    EXPECT_EQ(destino.GetFonteDk(), "1");
    EXPECT_EQ(destino.GetContribuinte().GetNiFormatado(), kCnpj);
    EXPECT_EQ(destino.GetContribuinte().Nome.GetTexto(), "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(destino.GetResponsavel().GetNiFormatado(), kCpf);
    EXPECT_EQ(destino.GetResponsavel().Nome.GetTexto(), "JOSE DA SILVA");

    TZorv recusada;
    // The refused year leaves this declaration with an empty one, and copying it out then fails
    // with code 74.
    EXPECT_NE(codigoDe([&] { recusada.SetAnoCalendario(QStringLiteral("2014")); }), 0);
    EXPECT_EQ(codigoDe([&] { recusada.CopiaPara(destino); }), 74);
}

TEST_F(Zorv, WorkCopyBorrowsTheItemsTransactionWithoutOwningIt) {
    TZorv declaracao;
    declaracao.SetUnidadeItens(std::make_shared<TUnidadeTrabalho>());
    TUnidadeTrabalho* transacao = declaracao.GetUnidadeItens();
    ASSERT_NE(transacao, nullptr);
    {
        TZorv copia;
        // The copy first owns a transaction of its own, so borrowing has to take the place of an
        // owned one.
        copia.SetUnidadeItens(std::make_shared<TUnidadeTrabalho>());
        copia.EmprestaUnidadeItens(transacao);
        EXPECT_EQ(copia.GetUnidadeItens(), transacao);
    } // the copy goes without freeing the lender's transaction
    EXPECT_EQ(declaracao.GetUnidadeItens(), transacao);
    // Reads through the pointer, not just its address: had the copy freed the transaction, this
    // would touch dead memory, while comparing pointers could still succeed.
    EXPECT_FALSE(transacao->Ativa());
    // Items and annexes hold separate transactions; setting one doesn't alias the other.
    declaracao.SetUnidadeAnexos(std::make_shared<TUnidadeTrabalho>());
    EXPECT_NE(declaracao.GetUnidadeAnexos(), nullptr);
    EXPECT_NE(declaracao.GetUnidadeAnexos(), transacao);
}

TEST_F(Zorv, ElapsedTimeRestartsAtEveryCall) {
    TZorv zorv;
    const QDateTime inicio(QDate(2013, 3, 4), QTime(23, 59, 30));
    // The first call fixes the starting point, so its result is not checked.
    zorv.TempoDecorrido(inicio);
    EXPECT_EQ(zorv.TempoDecorrido(inicio.addSecs(67)), "0d 00:01:07");
    // Measured from the previous call, the gap is 2 × 86400 + 3600 seconds, or two days and one
    // hour. Measured from the first call it would read 2d 01:01:07.
    EXPECT_EQ(zorv.TempoDecorrido(inicio.addSecs(67 + 2 * 86400 + 3600)), "2d 01:00:00");
    EXPECT_EQ(zorv.TempoDecorrido(inicio.addSecs(67 + 2 * 86400 + 3600)), "0d 00:00:00");
}

TEST_F(Zorv, FundBeneficiaryRuleAndTheBoundDeclaration) {
    const QString cnpjFundo = QStringLiteral("11222333000181");
    // Twelve digits plus the two computed check digits make a full CNPJ, here ending in 61. Its
    // first eight digits, 11444777, differ from the fund's 11222333, so it belongs to someone
    // else.
    const QString base = QStringLiteral("114447770001");
    const QString outroCnpj = base + TNiContribuinte::CalculaDigitosNi(base);
    // The fund rule bites when it is switched on, the exemption is 0 and the CNPJ shares its first
    // eight digits with the fund, as branch 0002 does. Ordinary validation of the number still
    // applies, so a bad CPF reports its own error.
    struct Caso {
        QString texto;
        bool regraFundo;
        qint16 isento;
        Msg erro;
    } casos[] = {
        {cnpjFundo, true, 0, Msg::FundoBeneficiarioDeleMesmoNaFicha},
        {QStringLiteral("11222333000262"), true, 0,
         Msg::FundoBeneficiarioDeleMesmoNaFicha}, // a branch of the fund
        {outroCnpj, true, 0, Msg::SemErro},
        {QStringLiteral("11144477735"), true, 0, Msg::SemErro},
        {cnpjFundo, true, 1, Msg::SemErro},
        {cnpjFundo, false, 0, Msg::SemErro},
        {QStringLiteral("11144477736"), true, 0, Msg::CpfInvalido},
    };
    TZorv zorv;
    for (const Caso& caso : casos) {
        TBeneficiarioZorv beneficiario(&zorv);
        beneficiario.RegraFundo = caso.regraFundo;
        beneficiario.CnpjFundo = cnpjFundo;
        beneficiario.IsentoRegraFundo = caso.isento;
        EXPECT_EQ(beneficiario.Valida(caso.texto), caso.erro) << caso.texto.toStdString();
    }

    TErros erros;
    zorv.SetErros(&erros);
    TBeneficiarioZorv ligado(&zorv);
    // The beneficiary has no list of its own set here; the error reaches the one bound to its
    // declaration.
    ligado.AtribuiNiRegistrandoErro(QStringLiteral("111.444.777-36"));
    EXPECT_EQ(erros.Quantidade(), 1u);
    ligado.AtribuiNi(kCpf);
    ligado.Nome.SetTexto(QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(ligado.ValidaBeneficiario(), Msg::SemErro);
    EXPECT_EQ(ligado.GetZorv(), &zorv);

    // A beneficiary may exist without a declaration and still take a number and a name; the
    // missing link comes out when it is validated.
    TBeneficiarioZorv solto(nullptr);
    solto.AtribuiNi(kCpf);
    solto.Nome.SetTexto(QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(solto.ValidaBeneficiario(), Msg::BeneficiarioNaoPossuiZorvAssociada);
}

namespace local_ZorvTest {

// Only the addresses matter: nothing is asked of them, nor are they read.
TServicosModelo enderecosServicos(int base) {
    TServicosModelo s;
    // Each base gives its own pair of addresses: 0x1000 yields 0x1008 and 0x1010, 0x2000 yields
    // 0x2008 and 0x2010. A comparison therefore tells which registration a pointer came from.
    s.Fabrica = reinterpret_cast<TFabricaColecoes*>(std::uintptr_t(base + 8));
    s.TabelasRemessa = reinterpret_cast<TTabelasRemessa*>(std::uintptr_t(base + 16));
    return s;
}

} // namespace local_ZorvTest

// Nests three registrations and checks the services in use at each depth and again after
// unwinding. Each registration must be a named object, because its effect lasts as long as its
// scope.
TEST(ServicosModelo, UmDonoAcrescentaOuSubstituiEDevolveOsAnterioresAoFim) {
    // Saved because the test doesn't assume that nothing was registered before it; the end is
    // compared with this state, not with null.
    const TServicosModelo antes = TServicosModelo::EmUso();
    const TServicosModelo programa = enderecosServicos(0x1000);
    const TServicosModelo teste = enderecosServicos(0x2000);
    {
        const TUsoServicos doPrograma(programa);
        {
            // A fake factory beside the run's tables.
            const TUsoServicos soFabrica(TServicosModelo{.Fabrica = teste.Fabrica});
            EXPECT_EQ(TServicosModelo::EmUso().Fabrica, teste.Fabrica);
            // The default mode overlays just the pointers that are set: the null tables entry
            // leaves the outer registration's tables in use.
            EXPECT_EQ(TServicosModelo::EmUso().TabelasRemessa, programa.TabelasRemessa);
            {
                // In replacing mode null entries count as well, so both services disappear and
                // each Atual() throws instead of handing out a null.
                const TUsoServicos nenhum(TServicosModelo{}, TUsoServicos::Modo::Substitui);
                EXPECT_EQ(TServicosModelo::EmUso().Fabrica, nullptr);
                EXPECT_EQ(TServicosModelo::EmUso().TabelasRemessa, nullptr);
                EXPECT_THROW(TFabricaColecoes::Atual(), std::logic_error);
                EXPECT_THROW(TTabelasRemessa::Atual(), std::logic_error);
            }
        }
        // Both inner registrations have ended by now, in reverse order, and the outermost pair is
        // back in full.
        EXPECT_EQ(TServicosModelo::EmUso().Fabrica, programa.Fabrica);
        EXPECT_EQ(TServicosModelo::EmUso().TabelasRemessa, programa.TabelasRemessa);
    }
    EXPECT_EQ(TServicosModelo::EmUso().Fabrica, antes.Fabrica);
    EXPECT_EQ(TServicosModelo::EmUso().TabelasRemessa, antes.TabelasRemessa);
}
