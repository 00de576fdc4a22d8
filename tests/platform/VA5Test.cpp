/*
 * Checks the control number that NumeroControle derives from two texts, a moment and the current
 * key, and the verdict VA5 gives on it. A matching set of values is accepted, and a change in one
 * of them is refused. The second test replaces the key, which is shared by the whole process, and
 * must put it back.
 */
#include <gtest/gtest.h>

#include "platform/recibo/VA5.h"

namespace zorv::recibo {
namespace {

// Restores the key on leaving the test, however it ends, so that other tests do not run with a
// replaced one.
struct ChaveRestaurada {
    ~ChaveRestaurada() { SubstituiChave(std::nullopt); }
};

// The same moment is passed to VA5 below as separate numbers: 20, 2, 2013, 14, 5, 9.
const QDateTime kEntrega(QDate(2013, 2, 20), QTime(14, 5, 9));

TEST(VA5, TheShippedKeySignsAndChecks) {
    ASSERT_TRUE(ChaveDefinida());
    const QString controle =
        NumeroControle(QStringLiteral("11144482909"), QStringLiteral("1234567890"), kEntrega);
    ASSERT_EQ(controle.size(), 10);
    EXPECT_EQ(
        VA5(controle, QStringLiteral("11144482909"), QStringLiteral("1234567890"), 20, 2, 2013, 14, 5, 9),
        ResultadoVA5::Autentico);
    // Any of the signed values changed, or a date that does not exist.
    EXPECT_EQ(
        VA5(controle, QStringLiteral("11144482909"), QStringLiteral("1234567891"), 20, 2, 2013, 14, 5, 9),
        ResultadoVA5::NaoAutentico);
    EXPECT_EQ(
        VA5(controle, QStringLiteral("11144482900"), QStringLiteral("1234567890"), 20, 2, 2013, 14, 5, 9),
        ResultadoVA5::NaoAutentico);
    EXPECT_EQ(
        VA5(controle, QStringLiteral("11144482909"), QStringLiteral("1234567890"), 20, 2, 2013, 14, 5, 10),
        ResultadoVA5::NaoAutentico);
    EXPECT_EQ(
        VA5(controle, QStringLiteral("11144482909"), QStringLiteral("1234567890"), 31, 2, 2013, 14, 5, 9),
        ResultadoVA5::NaoAutentico);
}

TEST(VA5, TheNumberDependsOnTheKeyAndNeedsOne) {
    const ChaveRestaurada restaura;
    const QString original = NumeroControle(QStringLiteral("11144482909"), QStringLiteral("1"), kEntrega);
    SubstituiChave(QByteArray("outra chave"));
    EXPECT_NE(NumeroControle(QStringLiteral("11144482909"), QStringLiteral("1"), kEntrega), original);
    // An empty key counts as none: no number is produced and VA5 answers Indisponivel, not
    // NaoAutentico. Passing nullopt instead brings back the shipped key.
    SubstituiChave(QByteArray());
    EXPECT_FALSE(ChaveDefinida());
    EXPECT_TRUE(NumeroControle(QStringLiteral("11144482909"), QStringLiteral("1"), kEntrega).isEmpty());
    EXPECT_EQ(VA5(original, QStringLiteral("11144482909"), QStringLiteral("1"), 20, 2, 2013, 14, 5, 9),
              ResultadoVA5::Indisponivel);
    SubstituiChave(std::nullopt);
    EXPECT_EQ(NumeroControle(QStringLiteral("11144482909"), QStringLiteral("1"), kEntrega), original);
}

} // namespace
} // namespace zorv::recibo
