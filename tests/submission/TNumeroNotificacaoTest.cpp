/*
 * Checks the numbers given to the two notices of a delivery. Each is a 12-digit base worked out
 * from the receipt number and the ni, followed by two check digits. Both classes must pass one
 * digit table, and their bases for the same delivery differ only in the last digit, 0 against 9.
 */
#include <gtest/gtest.h>

#include "submission/TNumeroIntimacao.h"
#include "submission/TNumeroNotificacao.h"

namespace zorv {
namespace {

TEST(TNumeroNotificacao, CheckDigits) {
    const struct {
        const char* base;
        const char* digitos;
    } casos[] = {
        {"000000000000", "00"}, {"152017369480", "63"}, {"152017369489", "00"},
        {"00000000000", ""},    {"0000000000000", ""},  {"15201736948A", ""},
    };
    for (const auto& c : casos) {
        // A base of eleven or thirteen digits, or one with a letter, gives an empty string.
        EXPECT_EQ(TNumeroNotificacao::CalculaDigitosNotificacao(QLatin1StringView(c.base)),
                  QLatin1StringView(c.digitos))
            << c.base;
        EXPECT_EQ(TNumeroIntimacao::CalculaDigitosIntimacao(QLatin1StringView(c.base)),
                  QLatin1StringView(c.digitos))
            << c.base;
    }
}

TEST(TNumeroNotificacao, NumbersOfADelivery) {
    const QString recibo = QStringLiteral("123456789091"), ni = QStringLiteral("11144482909");
    EXPECT_EQ(TNumeroNotificacao::Base(recibo, ni), QStringLiteral("152017369480"));
    EXPECT_EQ(TNumeroNotificacao::Numero(recibo, ni), QStringLiteral("15201736948063"));
    EXPECT_EQ(TNumeroIntimacao::Base(recibo, ni), QStringLiteral("152017369489"));
    EXPECT_EQ(TNumeroIntimacao::Numero(recibo, ni), QStringLiteral("15201736948900"));
    // A short input gives no number at all.
    EXPECT_TRUE(TNumeroNotificacao::Numero(QStringLiteral("123"), ni).isEmpty());
    EXPECT_TRUE(TNumeroIntimacao::Numero(recibo, QStringLiteral("9")).isEmpty());
}

} // namespace
} // namespace zorv
