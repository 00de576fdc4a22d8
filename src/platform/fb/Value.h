#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <variant>

namespace zorv::fb {

/// A scaled integer: raw / 10^scale (NUMERIC and DECIMAL columns).
struct Scaled {
    qint64 raw = 0;
    int scale = 0;
    bool operator==(const Scaled&) const = default;
};

/// One parameter or column value. Integers of every width are held as qint64.
using Value = std::variant<std::monostate, QString, qint64, Scaled, double, QDate, QTime, QDateTime>;

/// Ten-thousandths of a real from any numeric value (rounded half away from zero).
qint64 toMoney(const Value& v);
qint64 toInt64(const Value& v);
double toDouble(const Value& v);
/// Text of a value: numbers with "." as decimal point, dates "dd/MM/yyyy".
QString toString(const Value& v);
QDate toDate(const Value& v);
QDateTime toDateTime(const Value& v);
QVariant toVariant(const Value& v);
Value fromVariant(const QVariant& v);
inline bool isNull(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

} // namespace zorv::fb
