#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace zorv::formats {

// The program's fixed pt-BR formats; the system locale is never read.

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandsSeparator = u'.';
inline constexpr QChar kDateSeparator = u'/';

/// The design's "no date": 30/12/1899.
QDate nullDate();
bool isNullDate(const QDate& date);

/// "dd/MM/yyyy"; an invalid date gives "".
QString formatDate(const QDate& date);
/// Parses "dd/MM/yyyy" strictly; an invalid text gives an invalid QDate.
QDate parseDate(QStringView text);
/// "hh:mm" and "hh:mm:ss".
QString formatTime(const QTime& time);
QString formatTimeSeconds(const QTime& time);

/// Formats a scaled integer (value / 10^scale) with `decimals` shown digits
/// (truncated, not rounded), decimal ",", and "." grouping when asked.
QString formatScaled(qint64 value, int scale, int decimals, bool grouping);
/// Groups a plain digit string by thousands: "1234567" -> "1.234.567".
QString groupThousands(QStringView digits);

} // namespace zorv::formats
