/*
 * Finds the first row whose listed fields match the given values and makes it current. A buffered
 * query is scanned from row 0 and its cursor moves only on a match; a unidirectional one is tested
 * from its present row onwards with next(), so a miss uses up the remaining rows. Both paths
 * compare through matches(), which chooses text, date or numeric comparison from the types of the
 * two values.
 */
#include "platform/fb/QueryImpl.h"

// Locate: a row by the values of one or more fields.

namespace zorv::fb {

namespace {

bool matches(const Value& have, const QVariant& wantVar, int options) {
    const Value want = fromVariant(wantVar);
    // Unlike in SQL, null matches null here, so a search for empty fields works; null against a
    // value is a mismatch.
    if (isNull(want) || isNull(have))
        return isNull(want) && isNull(have);
    const bool haveText = std::holds_alternative<QString>(have);
    // Text on either side makes it a text comparison. With LocatePartialKey the stored value must
    // begin with the wanted one: "Silva" is found by "Sil", not the reverse.
    if (haveText || std::holds_alternative<QString>(want)) {
        const QString h = toString(have);
        const QString w = toString(want);
        const Qt::CaseSensitivity cs =
            (options & Query::LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & Query::LocatePartialKey)
            return h.startsWith(w, cs);
        return h.compare(w, cs) == 0;
    }
    if (std::holds_alternative<QDate>(have) || std::holds_alternative<QDateTime>(have))
        return toDateTime(have) == toDateTime(want);
    // Numbers: compare exactly in ten-thousandths when both are exact, else as doubles.
    if (!std::holds_alternative<double>(have) && !std::holds_alternative<double>(want))
        return toMoney(have) == toMoney(want);
    // The tolerance absorbs binary rounding, so 0.1 + 0.2 matches 0.3. From about 8.4 million
    // upwards neighbouring doubles lie further apart than 1e-9, and the test amounts to equality.
    return std::fabs(toDouble(have) - toDouble(want)) < 1e-9;
}

} // namespace

bool Query::locate(const QString& fields, const QVariantList& values, int options) {
    Impl& d = *m_impl;
    std::vector<int> cols;
    for (const QString& part : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        cols.push_back(field(name).index());
    }
    // Checked before any row is read, because the loops below index values by column number. No
    // fields with no values passes, and then the first row tested matches.
    if (cols.size() != size_t(values.size()))
        layerError(QStringLiteral("Locate: número de campos e valores diferente"));
    auto rowMatches = [&](const std::vector<Value>& row) {
        for (size_t k = 0; k < cols.size(); ++k) {
            if (!matches(row[size_t(cols[k])], values[qsizetype(k)], options))
                return false;
        }
        return true;
    };
    if (d.mode == Mode::Unidirectional) {
        const auto currentMatches = [&] {
            for (size_t k = 0; k < cols.size(); ++k) {
                if (!matches(d.valueAt(size_t(cols[k])), values[qsizetype(k)], options))
                    return false;
            }
            return true;
        };
        // The present row is tested before moving, so a caller looking for a further match must
        // call next() first or it finds the same row again.
        while (!d.eof && !d.rows.empty()) {
            if (currentMatches())
                return true;
            next();
        }
        return false;
    }
    for (size_t r = 0; r < d.rows.size(); ++r) {
        if (rowMatches(d.rows[r])) {
            d.current = int(r);
            d.bof = d.eof = false;
            return true;
        }
    }
    return false;
}

} // namespace zorv::fb
