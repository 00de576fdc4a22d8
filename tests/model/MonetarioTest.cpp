/*
 * Tests money amounts kept as 64-bit counts of ten-thousandths of a real, and the totals that
 * follow them. Amounts are fed from typed text, fixed-width cents and arithmetic, then checked
 * through the raw value, the value as read and the two texts. The totals observe their members: a
 * change or the destruction of a member reaches the total, which sums again when read and passes
 * the news on to its own observers. RegistroObservador records those notifications so that the
 * tests can count them.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/TDragMonetario.h"
#include "model/TErro.h"
#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"
#include "model/TNumero.h"
#include "RegistroObservador.h"

using namespace zorv;
using zorv::test::RegistroObservador;

namespace local_MonetarioTest {

// One row: the typed text, the raw value in ten-thousandths, the plain text and the text with
// thousands dots.
struct CasoTexto {
    const char16_t* digitado;
    qint64 bruto;
    const char16_t* texto;
    const char16_t* formatado;
};

class MonetarioTexto : public ::testing::TestWithParam<CasoTexto> {};

// One real is 10000 units and one cent 100, so reais(1234, 56) is 12345600. For a negative amount
// negate the result, as the cents are always added: reais(-1, 50) would give -5000, not -15000.
qint64 reais(qint64 r, qint64 centavos = 0) {
    return r * 10000 + centavos * 100;
}

} // namespace local_MonetarioTest
using namespace local_MonetarioTest;

TEST_P(MonetarioTexto, TypedTextGivesValueAndBothTexts) {
    const CasoTexto& caso = GetParam();
    TMonetario valor;
    // Starting from 7 reais also proves that the rows expecting zero really store it.
    valor.SetValor(reais(7)); // every case replaces a previous value
    valor.SetTexto(QString::fromUtf16(caso.digitado));
    EXPECT_EQ(valor.GetValorBruto(), caso.bruto);
    EXPECT_EQ(valor.GetTexto(), QString::fromUtf16(caso.texto));
    EXPECT_EQ(valor.GetTextoFormatado(), QString::fromUtf16(caso.formatado));
}

// The filter runs before the conversion: "1.234,567" loses its dot, then its third decimal,
// leaving 123456 cents, or 12345600 units. The row 99999999999,99 is the largest amount accepted.
// Text with nothing left after filtering, such as "abc", reads as zero rather than as an error.
INSTANTIATE_TEST_SUITE_P(
    Digitado, MonetarioTexto,
    ::testing::Values(CasoTexto{u"1.234,567", 12345600, u"1234,56", u"1.234,56"}, // third decimal cut
                      CasoTexto{u"12,3", 123000, u"12,30", u"12,30"},
                      CasoTexto{u"R$ 10", 100000, u"10,00", u"10,00"},
                      CasoTexto{u"-5", 50000, u"5,00", u"5,00"}, // the minus sign is filtered away
                      CasoTexto{u"99999999999,99", 999999999999900, u"99999999999,99", u"99.999.999.999,99"},
                      CasoTexto{u",5", 5000, u"0,50", u"0,50"}, CasoTexto{u"5,", 50000, u"5,00", u"5,00"},
                      CasoTexto{u"1,2,3", 12300, u"1,23", u"1,23"}, // a second comma is dropped
                      CasoTexto{u"0001234567", 12345670000, u"1234567,00", u"1.234.567,00"},
                      CasoTexto{u"", 0, u"0,00", u"0,00"}, CasoTexto{u"abc", 0, u"0,00", u"0,00"}));

TEST(Monetario, OverTheLimitRaises108AndKeepsTheValue) {
    TMonetario valor;
    valor.SetValor(reais(3));
    try {
        // One cent above the maximum. The text converts well and only the limit rejects it, so the
        // error has no argument and its message ends right after the amount.
        valor.SetTexto(QStringLiteral("100000000000,00"));
        FAIL() << "no exception";
    } catch (const EMonetarioInvalido& erro) {
        EXPECT_EQ(erro.Codigo(), 108);
        EXPECT_EQ(erro.Args(), "");
        EXPECT_EQ(erro.GetMensagem(), "Valor excede o máximo permitido pelo programa: 99.999.999.999,99.");
    }
    // The limit has to be checked before the new value is stored, or the rejected amount would
    // replace the 3 reais.
    EXPECT_EQ(valor.GetValorBruto(), reais(3));

    // The maximum itself is allowed; the first rejected value is one ten-thousandth above it.
    EXPECT_NO_THROW(valor.VerificaLimite(TMonetario::ValorMaximo));
    EXPECT_THROW(valor.VerificaLimite(TMonetario::ValorMaximo + 1), EMonetarioInvalido);
}

TEST(Monetario, UnconvertibleTextRaises108WithTheFilteredText) {
    struct Caso {
        const char16_t* digitado;
        const char16_t* argumento;
    };
    // A lone comma has no digits to convert, unlike ",5" or "5,", which are accepted. The long run
    // of nines does not fit in 64 bits, so it counts as a failed conversion and not as a passed
    // limit. In these cases the error carries the filtered text, which is why "x,y" is reported as
    // ",".
    for (const Caso& caso : {Caso{u",", u","}, Caso{u"x,y", u","},
                             Caso{u"99999999999999999999,99", u"99999999999999999999,99"}}) {
        TMonetario valor;
        valor.SetValor(reais(1));
        try {
            valor.SetTexto(QString::fromUtf16(caso.digitado));
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(caso.digitado).toStdString();
        } catch (const EMonetarioInvalido& erro) {
            EXPECT_EQ(erro.Codigo(), 108);
            EXPECT_EQ(erro.Args(), QString::fromUtf16(caso.argumento));
            EXPECT_EQ(erro.GetMensagem(),
                      "Valor excede o máximo permitido pelo programa: 99.999.999.999,99: " +
                          QString::fromUtf16(caso.argumento) + ".");
        }
        EXPECT_EQ(valor.GetValorBruto(), reais(1));
    }
}

TEST(Monetario, FilterKeepsDigitsOneCommaAndThreeDecimals) {
    // Spaces, minus, dot and letter go first, giving 123,4,5678; the second comma is dropped,
    // giving 123,45678; then the decimals stop at three. The third one survives here and is cut
    // only when the text becomes a value.
    QString texto = QStringLiteral(" -1.2a3,4,5678 ");
    TMonetario::FiltraTexto(texto);
    EXPECT_EQ(texto, "123,456");
}

TEST(Monetario, NotifiesOnlyOnChangeButClearAlwaysNotifies) {
    // Declared in this order so that the amount is destroyed first, then its observer, then the
    // list the observer writes to.
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TMonetario valor;
    valor.AdicionaObservador(&observador);
    valor.SetTexto(QStringLiteral("10,00"));
    // The same value as "10,00", so no second event is recorded.
    valor.SetTexto(QStringLiteral("10"));
    EXPECT_EQ(eventos.size(), 1);
    EXPECT_TRUE(valor.GetModificado());
    // Both clears notify, the second although the value is already zero, and so does the empty
    // text: 1 + 2 + 1 makes the 4 events.
    valor.Limpa();
    valor.Limpa();
    valor.SetTexto(QString());
    EXPECT_EQ(eventos.size(), 4);
    EXPECT_EQ(valor.GetValorBruto(), 0);
}

TEST(Monetario, NegativeValueReadsAsZero) {
    TMonetario valor;
    valor.SetValor(-reais(5));
    // The raw value keeps its sign; the value as read, the zero test and the texts all work from
    // the amount floored at zero.
    EXPECT_EQ(valor.GetValorBruto(), -reais(5));
    EXPECT_EQ(valor.GetValor(), 0);
    EXPECT_TRUE(valor.EhZero());
    EXPECT_EQ(valor.GetTexto(), "0,00");
    EXPECT_EQ(valor.GetTextoFormatado(), "0,00");
}

TEST(Monetario, TextsRoundHeldDecimalsHalfAwayFromZero) {
    TMonetario valor;
    // The last two digits decide: 78 is at least 50 and rounds 1234,56 up to 1234,57, while 49 in
    // the next case leaves 1234,56.
    valor.SetValor(12345678); // 1234,5678
    EXPECT_EQ(valor.GetTexto(), "1234,57");
    valor.SetValor(12345649);
    EXPECT_EQ(valor.GetTextoFormatado(), "1.234,56");
    // Ends in 5807, so it rounds up to ,58. Adding 50 before dividing by 100 would overflow here,
    // so the rounding must not be done that way.
    valor.SetValor(std::numeric_limits<qint64>::max());
    EXPECT_EQ(valor.GetTextoFormatado(), "922.337.203.685.477,58");

    // With one decimal the step is 1000 units: 12,34 goes down to 12,3 and the exact half 12,35
    // goes up to 12,4.
    valor.UmaDecimal = true;
    valor.SetValor(123400); // 12,34
    EXPECT_EQ(valor.GetTexto(), "12,3");
    EXPECT_EQ(valor.GetTextoFormatado(), "12,3");
    valor.SetValor(123500);
    EXPECT_EQ(valor.GetTexto(), "12,4");
}

TEST(Monetario, CountShowsNoDecimals) {
    TNumero numero;
    // The dot is a thousands mark, not a decimal point. The count is stored on the same scale as
    // money, 12340000 for 1234, and only its texts differ.
    numero.SetTexto(QStringLiteral("1.234"));
    EXPECT_EQ(numero.GetValorBruto(), reais(1234));
    EXPECT_EQ(numero.GetTexto(), "1234");
    EXPECT_EQ(numero.GetTextoFormatado(), "1.234");
}

TEST(Monetario, CentsFromFixedWidthFields) {
    struct Caso {
        const char16_t* texto;
        Msg codigo;
        qint64 valor;
    };
    const qint64 anterior = reais(9, 99);
    // The last two digits are the cents, so "5" is five cents. Unlike typed text, an empty field
    // is invalid here, and failures are returned as a Msg instead of thrown. Fifteen nines convert
    // but pass the maximum, whereas the longer run does not fit in 64 bits and is reported as
    // invalid. On either failure the previous 9,99 stays.
    for (const Caso& caso : {Caso{u"000000000012345", Msg::SemErro, reais(123, 45)},
                             Caso{u"12a", Msg::ValorInvalidoNoCampo, anterior},
                             Caso{u"999999999999999", Msg::ValorExcedeMaximo, anterior},
                             Caso{u"", Msg::ValorInvalidoNoCampo, anterior},
                             Caso{u"009999999999999", Msg::SemErro, TMonetario::ValorMaximo},
                             Caso{u"99999999999999999999999", Msg::ValorInvalidoNoCampo, anterior},
                             Caso{u"5", Msg::SemErro, reais(0, 5)}}) {
        TMonetario valor;
        valor.SetValor(anterior);
        EXPECT_EQ(valor.AtribuiCentavos(QString::fromUtf16(caso.texto)), caso.codigo)
            << QString::fromUtf16(caso.texto).toStdString();
        EXPECT_EQ(valor.GetValorBruto(), caso.valor) << QString::fromUtf16(caso.texto).toStdString();
    }
}

TEST(Monetario, ArithmeticAddsReadValuesAndSaturates) {
    TMonetario soma;
    TMonetario parcela;
    parcela.SetValor(reais(10));
    soma.SomaValor(parcela);
    soma.SomaValor(parcela);
    soma.SubtraiValor(parcela);
    EXPECT_EQ(soma.GetValorBruto(), reais(10));

    TMonetario negativa;
    negativa.SetValor(-reais(4)); // contributes its read value, 0
    soma.SomaValor(negativa);
    EXPECT_EQ(soma.GetValorBruto(), reais(10));

    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    // The part is 100000 units and only 5 are left before the end of the range, so the sum stops
    // at the maximum instead of wrapping around.
    soma.SetValor(maximo - 5);
    soma.SomaValor(parcela);
    EXPECT_EQ(soma.GetValorBruto(), maximo);
    soma.SetValor(minimo + 5);
    soma.SubtraiValor(parcela);
    EXPECT_EQ(soma.GetValorBruto(), minimo);
}

TEST(Monetario, DragCarriesTheTypedAmount) {
    TDragMonetario arrasto(QStringLiteral("1.234,56"));
    EXPECT_EQ(arrasto.Monetario().GetValorBruto(), reais(1234, 56));
    // The text is converted in the constructor, so an amount over the limit means that no drag
    // object comes into being.
    EXPECT_THROW(TDragMonetario(QStringLiteral("100000000000")), EMonetarioInvalido);
}

// ---- Live totals -------------------------------------------------------------

namespace local_MonetarioTest {

class MonetarioTotal : public ::testing::Test {
protected:
    void SetUp() override {
        a.SetValor(reais(100));
        b.SetValor(reais(30));
        c.SetValor(reais(50));
    }

    // These belong to the fixture, so a total declared in a test body is destroyed before the
    // members it observes.
    TMonetario a, b, c;
};

} // namespace local_MonetarioTest

TEST_F(MonetarioTotal, AddsThenSubtractsAndFollowsItsMembers) {
    TMonetarioTotal total;
    total.AdicionaParcela(&a);
    total.SubtraiParcela(&c);
    // Added members are kept ahead of subtracted ones, and the count of added members marks where
    // the sign changes. The sum is 100 + 30 - 50 = 80.
    total.AdicionaParcela(&b); // goes before the subtracted member
    EXPECT_EQ(total.GetValor(), reais(80));
    EXPECT_EQ(total.QuantidadeSomadas(), 2);

    a.SetValor(reais(10));
    // The change only marks the sum as stale. The next read computes 10 + 30 - 50 = -10 and makes
    // it valid again, so this check has to come before that read.
    EXPECT_FALSE(total.SomaValida());
    EXPECT_EQ(total.GetValorBruto(), -reais(10));
    EXPECT_TRUE(total.SomaValida());
    EXPECT_EQ(total.GetValor(), 0);
    EXPECT_EQ(total.GetTextoFormatado(), "0,00");
}

TEST_F(MonetarioTotal, ObserversOfTotalsAndTotalsOfTotalsFollowEveryChange) {
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    TMonetarioTotal parcial;
    parcial.AdicionaParcela(&a);
    parcial.AdicionaParcela(&b);
    TMonetarioTotal geral;
    geral.AdicionaParcela(&parcial);
    geral.SubtraiParcela(&c);
    geral.AdicionaObservador(&observador);
    // Cleared so that the flag found set below can only come from the change to b.
    parcial.SetModificado(false);

    // The news travels from b to the partial total, then to the general one and its observer.
    // Every total on the way must be stale before it notifies, or the text read inside the
    // notification would still show 80,00 instead of 100 + 70 - 50 = 120,00.
    b.SetValor(reais(70));
    EXPECT_EQ(observador.Contagem(QStringLiteral("alterado")), 1);
    EXPECT_EQ(observador.ultimoTexto, "120,00"); // read from inside the notification
    EXPECT_TRUE(parcial.GetModificado());
    EXPECT_EQ(geral.GetValor(), reais(120));
}

TEST_F(MonetarioTotal, CannotBeSetAndClearingDropsTheMembers) {
    TMonetarioTotal total;
    total.AdicionaParcela(&a);
    // A total takes its value from its members alone, so this and both texts below leave it at 100
    // with its one member.
    total.SetValor(reais(1));
    total.SetTexto(QStringLiteral("5,00"));
    total.SetTexto(QString()); // typing nothing does not clear the total either
    EXPECT_EQ(total.GetValor(), reais(100));
    EXPECT_EQ(total.QuantidadeParcelas(), 1);

    total.Limpa();
    EXPECT_EQ(total.QuantidadeParcelas(), 0);
    // Clearing also ends the observation of a; the total itself stays usable, as the next addition
    // shows.
    EXPECT_EQ(a.QuantidadeObservadores(), 0);
    EXPECT_EQ(total.GetValor(), 0);
    total.AdicionaParcela(&b);
    EXPECT_EQ(total.GetValor(), reais(30));
}

TEST_F(MonetarioTotal, DestroyedAddedMemberKeepsTheSignsOfTheOthers) {
    QList<RegistroObservador::Evento> eventos;
    RegistroObservador observador(&eventos, QStringLiteral("o"));
    auto primeiro = std::make_unique<TMonetario>();
    primeiro->SetValor(reais(100));
    TMonetarioTotal total;
    total.AdicionaParcela(primeiro.get());
    total.AdicionaParcela(&b);
    total.SubtraiParcela(&c);
    EXPECT_EQ(total.GetValorBruto(), reais(80));
    total.AdicionaObservador(&observador);

    // The total drops the member and must also lower its added count from 2 to 1. If the count
    // stayed at 2, c would move into an added position and the sum would be 30 + 50 = 80.
    primeiro.reset();
    EXPECT_EQ(total.QuantidadeParcelas(), 2);
    EXPECT_EQ(total.QuantidadeSomadas(), 1);
    EXPECT_EQ(total.GetValorBruto(), -reais(20)); // 30 - 50: the subtracted member stays subtracted
    EXPECT_EQ(observador.Contagem(QStringLiteral("alterado")), 1);

    // A subtracted member going leaves the added count alone.
    auto subtraida = std::make_unique<TMonetario>();
    subtraida->SetValor(reais(5));
    total.SubtraiParcela(subtraida.get());
    EXPECT_EQ(total.GetValorBruto(), -reais(25));
    subtraida.reset();
    EXPECT_EQ(total.QuantidadeSomadas(), 1);
    EXPECT_EQ(total.GetValorBruto(), -reais(20));
}

TEST_F(MonetarioTotal, MemberAddedTwiceCountsTwiceAndGoesAtOnce) {
    auto membro = std::make_unique<TMonetario>();
    membro->SetValor(reais(2));
    TMonetarioTotal total;
    total.AdicionaParcela(membro.get());
    total.AdicionaParcela(membro.get());
    total.SubtraiParcela(&c);
    // Two entries of 2 less 50 give -46. When the member is destroyed both entries must go, since
    // one left behind would point to a dead object.
    EXPECT_EQ(total.GetValorBruto(), -reais(46));
    membro.reset();
    EXPECT_EQ(total.QuantidadeParcelas(), 1);
    EXPECT_EQ(total.QuantidadeSomadas(), 0);
    EXPECT_EQ(total.GetValorBruto(), -reais(50));
}

TEST_F(MonetarioTotal, TotalDestroyedFirstStopsObserving) {
    {
        TMonetarioTotal total;
        total.AdicionaParcela(&a);
        total.SubtraiParcela(&b);
        EXPECT_EQ(a.QuantidadeObservadores(), 1);
    }
    // The destructor withdrew the total from both members. Otherwise the SetValor below would
    // notify an object that no longer exists.
    EXPECT_EQ(a.QuantidadeObservadores(), 0);
    EXPECT_EQ(b.QuantidadeObservadores(), 0);
    a.SetValor(reais(1)); // no total left to tell
}

TEST_F(MonetarioTotal, SumsBeyondSixtyFourBitsAreExactOrSaturate) {
    // 10,000 members at the largest amount pass the 64-bit range (about 9.22e18
    // ten-thousandths); with 1,000 of them subtracted the true sum fits again.
    std::vector<std::unique_ptr<TMonetario>> membros;
    // Declared after the members, so the total is destroyed while they still exist.
    TMonetarioTotal total;
    for (int i = 0; i < 11000; ++i) {
        membros.push_back(std::make_unique<TMonetario>());
        membros.back()->SetValor(TMonetario::ValorMaximo);
        // The last 1000 members are created but left out, to be subtracted once the saturated sum
        // has been read.
        if (i < 10000)
            total.AdicionaParcela(membros.back().get());
    }
    EXPECT_EQ(total.GetValorBruto(), std::numeric_limits<qint64>::max());
    for (int i = 10000; i < 11000; ++i)
        total.SubtraiParcela(membros[i].get());
    // The limit may be applied only to the final sum. Clamping after the additions and then
    // subtracting would give about 8.22e18 instead of the exact 9.0e18, roughly.
    EXPECT_EQ(total.GetValorBruto(), 9000 * TMonetario::ValorMaximo);

    TMonetarioTotal negativo;
    for (int i = 0; i < 10000; ++i)
        negativo.SubtraiParcela(membros[i].get());
    // The true sum is about -1.0e19, below the 64-bit minimum of about -9.22e18. These members are
    // now in two totals at once, with opposite signs.
    EXPECT_EQ(negativo.GetValorBruto(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(negativo.GetValor(), 0);
}
