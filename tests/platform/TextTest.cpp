/*
 * Checks conversion to and from Windows-1252 and the Brazilian formats for dates, times and
 * numbers against literal results. Decoding and encoding are run over all 256 byte values, then
 * encoding is tried with characters that the code page lacks. The number cases pin down cutting,
 * grouping and the sign at the edges of the range.
 */
#include "platform/text/Cp1252.h"
#include "platform/text/Formats.h"

#include <gtest/gtest.h>

using namespace zorv;

TEST(Cp1252, EveryByteRoundTrips) {
    // Reference: the Unicode mapping of Windows-1252 (0x80-0x9F; the rest is Latin-1).
    const char16_t expected80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString decoded = cp1252::decode(QByteArrayView(&byte, 1));
        ASSERT_EQ(decoded.size(), 1);
        // Byte 0x80 takes entry 0, U+20AC, while 0xE7 is simply U+00E7. Five table entries equal
        // their own byte, such as 0x81; they have no character assigned, and keeping the value
        // lets them survive the round trip.
        const char16_t want = (b >= 0x80 && b < 0xA0) ? expected80[b - 0x80] : char16_t(b);
        EXPECT_EQ(decoded[0].unicode(), want) << "byte " << b;
        bool ok = false;
        const QByteArray back = cp1252::encode(decoded, &ok);
        EXPECT_TRUE(ok) << "byte " << b;
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(static_cast<unsigned char>(back[0]), b);
    }
}

TEST(Cp1252, UnencodableTextIsReported) {
    bool ok = true;
    // Starting with ok true shows that the call itself clears it. Each character that does not fit
    // becomes one question mark, so positions are kept.
    const QByteArray out = cp1252::encode(u"a\u4E2Db\u0100", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, QByteArray("a?b?"));
    // Counted from zero: the ten letters of the word take 0 to 9.
    EXPECT_EQ(cp1252::firstUnencodable(u"Informação\u4E2D"), 10);
    EXPECT_TRUE(cp1252::canEncode(u"Informação D'Ávila €"));
    EXPECT_EQ(cp1252::encode(u"Ação €"), QByteArray("A\xE7\xE3o \x80"));
}

TEST(Cp1252, EncodingIntoABufferReplacesWhatItHeld) {
    QByteArray buffer;
    bool ok = true;
    cp1252::encodeInto(u"uma linha mais longa \u4E2D", buffer, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(buffer, QByteArray("uma linha mais longa ?"));
    // Shorter than the text before it, so any remainder of the old content would show.
    cp1252::encodeInto(u"Ação", buffer, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(buffer, QByteArray("A\xE7\xE3o"));
    cp1252::encodeInto(u"", buffer, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(Formats, DatesTimesAndNumbers) {
    EXPECT_EQ(formats::formatDate(QDate(2012, 3, 5)), "05/03/2012");
    EXPECT_EQ(formats::formatDate(formats::nullDate()), "30/12/1899");
    EXPECT_TRUE(formats::isNullDate(formats::parseDate(u"30/12/1899")));
    EXPECT_EQ(formats::parseDate(u"29/02/2012"), QDate(2012, 2, 29));
    for (auto bad : {u"29/02/2013", u"1/1/2012", u"01-01-2012", u"aa/bb/cccc", u""})
        EXPECT_FALSE(formats::parseDate(bad).isValid()) << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(formats::formatTime(QTime(9, 5, 7)), "09:05");
    EXPECT_EQ(formats::formatTimeSeconds(QTime(9, 5, 7)), "09:05:07");

    // 12345678 with four decimals is 1234.5678. Two are shown and the rest is cut, not rounded,
    // which would give 57.
    EXPECT_EQ(formats::formatScaled(12345678, 4, 2, true), "1.234,56");
    EXPECT_EQ(formats::formatScaled(12345678, 4, 2, false), "1234,56");
    EXPECT_EQ(formats::formatScaled(999999999999999LL, 4, 2, true), "99.999.999.999,99");
    EXPECT_EQ(formats::formatScaled(0, 4, 2, true), "0,00");
    EXPECT_EQ(formats::formatScaled(-50, 4, 2, false), "-0,00");
    EXPECT_EQ(formats::formatScaled(123, 0, 0, true), "123");
    // The smallest qint64 has no positive counterpart, so simply negating it would overflow.
    EXPECT_EQ(formats::formatScaled(std::numeric_limits<qint64>::min(), 4, 4, true),
              "-922.337.203.685.477,5808");
    EXPECT_EQ(formats::groupThousands(u"1234567"), "1.234.567");
}
