/*
 * Rewrites SQL with :NAME parameters into text with ? marks and records the names in the order
 * met. One pass moves i over the input; each branch copies a token or replaces it, then sets i
 * just past it. With "where a = :x or b = ':y'" the text becomes "where a = ? or b = ':y'" and
 * names holds X.
 */
#include "platform/fb/Query.h"

namespace zorv::fb {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'$';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

} // namespace

ParsedSql parseNamedParams(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Literal or quoted identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // In an unterminated literal j stops at n, so the slice is cut at the end of the text.
            out.sql += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out.sql += u'?';
            i = j;
        } else if (c == u'?') {
            // An empty name keeps names in step with the ? marks, so its size is the parameter
            // count; setSql leaves it out of the name index.
            out.names.append(QString());
            out.sql += u'?';
            ++i;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

} // namespace zorv::fb
