/*
 * Turns dates, times and scaled integers into fixed text, and reads the date text back.
 * formatTimeSeconds extends formatTime, and formatScaled passes its whole part through
 * groupThousands. formatDate spells its slashes out while parseDate tests kDateSeparator, so the
 * two must change together.
 */
#include "platform/text/Formats.h"

namespace zorv::formats {

QDate nullDate() {
    return QDate(1899, 12, 30);
}

bool isNullDate(const QDate& date) {
    return !date.isValid() || date == nullDate();
}

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(QStringView text) {
    if (text.size() != 10 || text[2] != kDateSeparator || text[5] != kDateSeparator)
        return {};
    // isDigit also accepts digits of other scripts; those lie above '9' and are turned away here.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!text[i].isDigit() || text[i].unicode() > '9')
            return {};
    }
    // A well-shaped but impossible date such as 31/02/2013 comes out invalid from QDate itself.
    return QDate(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
}

QString formatTime(const QTime& time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString formatTimeSeconds(const QTime& time) {
    return formatTime(time) + QStringLiteral(":%1").arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString groupThousands(QStringView digits) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A point goes in wherever a multiple of three digits remains: with seven digits, before
        // indexes 1 and 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += kThousandsSeparator;
        out += digits[i];
    }
    return out;
}

QString formatScaled(qint64 value, int scale, int decimals, bool grouping) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so INT64_MIN does not overflow.
    quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    quint64 divisor = 1;
    for (int i = 0; i < scale; ++i)
        divisor *= 10;
    const quint64 whole = magnitude / divisor;
    quint64 fraction = magnitude % divisor;
    // Drops surplus digits without rounding: 123456 at scale 4 with 2 decimals has fraction 3456,
    // cut to 34, giving "12,34".
    for (int i = decimals; i < scale; ++i)
        fraction /= 10;
    QString wholeText = QString::number(whole);
    QString out;
    if (negative)
        out += u'-';
    out += grouping ? groupThousands(wholeText) : wholeText;
    if (decimals > 0) {
        // Restores leading zeros the number lost (5 becomes "05"); decimals beyond the scale are
        // filled with zeros on the right.
        QString frac = QString::number(fraction).rightJustified(qMin(decimals, scale), u'0');
        while (frac.size() < decimals)
            frac += u'0';
        out += kDecimalSeparator;
        out += frac;
    }
    return out;
}

} // namespace zorv::formats
