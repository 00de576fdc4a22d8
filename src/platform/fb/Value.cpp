/*
 * Converts a database value, held as one variant, into money, integers, floating point, text,
 * dates and QVariant, and turns a QVariant back into a value. The typed readers test the
 * alternatives in turn and end in a zero, an empty string or an invalid date for null and for
 * kinds they do not convert, so a caller that must tell null from zero asks isNull first. Scaled
 * integers and text reach money through integer arithmetic alone, without passing through a
 * double.
 */
#include "platform/fb/Value.h"

#include <cmath>
#include <limits>

namespace zorv::fb {

namespace {

// The result fits a qint64 up to n = 18; an n of zero or less gives 1.
qint64 potencia10(int n) {
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Rescales raw/10^from to /10^to, rounding half away from zero when dropping digits.
qint64 rescale(qint64 raw, int from, int to) {
    if (from == to)
        return raw;
    if (to > from)
        return raw * potencia10(to - from);
    const qint64 div = potencia10(from - to);
    const qint64 q = raw / div;
    const qint64 r = raw % div;
    // Division truncates toward zero, so the remainder carries the sign of `raw`. The step away
    // from zero also goes by `raw`, because the quotient may be 0: -5 at scale 1 gives q = 0, r =
    // -5 and ends as -1.
    if (2 * (r < 0 ? -r : r) >= div)
        return q + (raw < 0 ? -1 : 1);
    return q;
}

qint64 roundDouble(double d) {
    const double r = std::round(d);
    // Casting a double outside the qint64 range is undefined, so it is clamped first. The test is
    // negated so that NaN, which fails both comparisons, lands here too and gives the minimum.
    if (!(r > -9.2e18 && r < 9.2e18))
        return r > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

// Parses "123", "-1.5", "1,5" exactly into ten-thousandths.
qint64 parseMoney(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    const qsizetype dot = t.indexOf(u'.');
    bool ok = false;
    if (dot < 0) {
        const qint64 whole = t.toLongLong(&ok);
        return ok ? whole * 10000 : 0;
    }
    // The sign is read from the text because the whole part of "-0.5" parses to 0 and loses it.
    const bool negative = t.startsWith(u'-');
    const qint64 whole = t.left(dot).toLongLong(&ok);
    // An empty whole part passes as 0, so ".5" and "-.5" are accepted.
    if (!ok && dot > (negative ? 1 : 0))
        return 0;
    // One digit more than the result holds is kept to decide the rounding: "1.23456" gives 123456,
    // then (123456 + 5) / 10 = 12346. Shorter fractions are padded, so "1.5" becomes 150000 and
    // then 15000.
    QString frac = t.mid(dot + 1).left(5);
    while (frac.size() < 5)
        frac += u'0';
    const qint64 f = frac.toLongLong(&ok);
    if (!ok)
        return 0;
    const qint64 magnitude = (whole < 0 ? -whole : whole) * 100000 + f;
    const qint64 rounded = (magnitude + 5) / 10;
    return negative ? -rounded : rounded;
}

} // namespace

qint64 toMoney(const Value& v) {
    if (auto p = std::get_if<qint64>(&v))
        return *p * 10000;
    if (auto p = std::get_if<Scaled>(&v))
        return rescale(p->raw, p->scale, 4);
    if (auto p = std::get_if<double>(&v))
        return roundDouble(*p * 10000.0);
    if (auto p = std::get_if<QString>(&v))
        return parseMoney(*p);
    return 0;
}

qint64 toInt64(const Value& v) {
    if (auto p = std::get_if<qint64>(&v))
        return *p;
    if (auto p = std::get_if<Scaled>(&v))
        return rescale(p->raw, p->scale, 0);
    if (auto p = std::get_if<double>(&v))
        return roundDouble(*p);
    if (auto p = std::get_if<QString>(&v)) {
        bool ok = false;
        const qint64 n = p->trimmed().toLongLong(&ok);
        // Text that is not a whole number is read as money and rounded: "2,5" gives 25000, then 3.
        // Text that is no number at all gives 0.
        return ok ? n : rescale(parseMoney(*p), 4, 0);
    }
    return 0;
}

double toDouble(const Value& v) {
    if (auto p = std::get_if<qint64>(&v))
        return double(*p);
    if (auto p = std::get_if<Scaled>(&v))
        return double(p->raw) / double(potencia10(p->scale));
    if (auto p = std::get_if<double>(&v))
        return *p;
    if (auto p = std::get_if<QString>(&v)) {
        QString t = p->trimmed();
        t.replace(u',', u'.');
        return t.toDouble();
    }
    return 0.0;
}

QString toString(const Value& v) {
    if (auto p = std::get_if<QString>(&v))
        return *p;
    if (auto p = std::get_if<qint64>(&v))
        return QString::number(*p);
    if (auto p = std::get_if<Scaled>(&v)) {
        if (p->scale == 0)
            return QString::number(p->raw);
        const qint64 div = potencia10(p->scale);
        // Negated as unsigned, since the magnitude of the smallest qint64 does not fit a signed
        // one.
        const quint64 mag = p->raw < 0 ? quint64(0) - quint64(p->raw) : quint64(p->raw);
        // The sign is written apart and the fraction padded to the scale: -5 at scale 2 has
        // quotient 0 and remainder 5, and gives "-0.05".
        return (p->raw < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / quint64(div)) + u'.' +
               QString::number(mag % quint64(div)).rightJustified(p->scale, u'0');
    }
    // With 17 significant digits the text reads back as the same double, so 0.1 shows as
    // 0.10000000000000001.
    if (auto p = std::get_if<double>(&v))
        return QString::number(*p, 'g', 17);
    if (auto p = std::get_if<QDate>(&v))
        return p->toString(QStringLiteral("dd/MM/yyyy"));
    if (auto p = std::get_if<QTime>(&v))
        return p->toString(QStringLiteral("hh:mm:ss"));
    if (auto p = std::get_if<QDateTime>(&v))
        return p->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return {};
}

QDate toDate(const Value& v) {
    if (auto p = std::get_if<QDate>(&v))
        return *p;
    if (auto p = std::get_if<QDateTime>(&v))
        return p->date();
    if (auto p = std::get_if<QString>(&v))
        return QDate::fromString(p->trimmed(), QStringLiteral("dd/MM/yyyy"));
    return {};
}

QDateTime toDateTime(const Value& v) {
    if (auto p = std::get_if<QDateTime>(&v))
        return *p;
    // A plain date becomes midnight of that day.
    if (auto p = std::get_if<QDate>(&v))
        return QDateTime(*p, QTime(0, 0));
    return {};
}

QVariant toVariant(const Value& v) {
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // Null becomes an invalid QVariant, which fromVariant turns back into null. A Scaled
            // with decimals leaves as a double, so it does not come back as Scaled.
            if constexpr (std::is_same_v<T, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<T, Scaled>)
                return x.scale == 0 ? QVariant(x.raw) : QVariant(double(x.raw) / double(potencia10(x.scale)));
            else
                return QVariant::fromValue(x);
        },
        v);
}

Value fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::monostate{};
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QTime:
        return v.toTime();
    case QMetaType::QDateTime:
        return v.toDateTime();
    // Types without a case of their own are kept as their text.
    default:
        return v.toString();
    }
}

} // namespace zorv::fb
