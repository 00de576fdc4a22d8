/*
 * Cuts an SQL script into statements and runs a list of them in one transaction. The splitter
 * walks the text once, copying quoted text whole, dropping comments and following changes of
 * terminator. The runner sends the statements one at a time, starts the transaction if needed, and
 * commits after schema changes while keeping the transaction open. A failure becomes an entry with
 * the statement's index, and the run goes on unless told to stop.
 */
#include "platform/fb/Script.h"
#include "platform/fb/FbError.h"
#include "platform/fb/TransactionImpl.h"

namespace zorv::fb {

using namespace Firebird;
using detail::Status;

QStringList splitScript(const QString& script) {
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString s = current.trimmed();
        if (!s.isEmpty())
            out.append(s);
        current.clear();
    };
    while (i < n) {
        const QChar c = script[i];
        // Quoted text is copied in one piece, so a terminator or "--" inside it has no effect. A
        // doubled quote, as in 'it''s', does not close it. If the quote is never closed, j reaches
        // n, qMin keeps the copy within the script, and the loop ends.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            current += QStringView(script).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            qsizetype j = script.indexOf(u'\n', i);
            // The line break itself is left for the next pass, so it still separates the words
            // before and after the comment.
            i = j < 0 ? n : j;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n : j + 2;
            continue;
        }
        // "SET TERM x <old>" changes the terminator; it is not a statement.
        if (current.trimmed().isEmpty() &&
            QStringView(script).mid(i, 8).compare(u"SET TERM", Qt::CaseInsensitive) == 0) {
            // The SET TERM line itself ends with the terminator in force.
            qsizetype j = script.indexOf(terminator, i + 8);
            if (j < 0)
                j = n;
            // With "SET TERM ^ ;" the search stops at ";" and "^" is left as the new terminator;
            // "SET TERM ; ^" switches back the same way.
            const QString next = script.mid(i + 8, j - i - 8).trimmed();
            i = j < n ? j + terminator.size() : n;
            if (!next.isEmpty())
                terminator = next;
            current.clear();
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            flush();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement needs no terminator after it.
    flush();
    return out;
}

namespace {

bool isDdl(const QString& sql) {
    static const char* const kDdl[] = {"CREATE",  "ALTER",   "DROP",  "RECREATE",
                                       "DECLARE", "COMMENT", "GRANT", "REVOKE"};
    const QString head = sql.section(u' ', 0, 0).trimmed().toUpper();
    for (const char* k : kDdl) {
        if (head == QLatin1String(k))
            return true;
    }
    // A line break after the verb leaves it joined to the next word: "CREATE" and "TABLE" on two
    // lines give one head, which the exact comparison misses and the prefix test catches.
    return head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"));
}

} // namespace

QList<ScriptFailure> runScript(Transaction& transaction, const QStringList& statements, bool stopOnError) {
    QList<ScriptFailure> failures;
    Transaction::Impl& t = *detail::Interno::de(transaction);
    for (int i = 0; i < statements.size(); ++i) {
        const QString& sql = statements[i];
        try {
            IAttachment* att = t.attachment();
            ITransaction* handle = t.ensureStarted();
            Status status;
            // Kept in a variable because execute() gets a bare pointer into it. The length 0
            // passed there means the text ends at its zero byte, and 3 is the SQL dialect.
            const QByteArray text = sql.toUtf8();
            // Raw text: PSQL bodies use ":name" for their own variables.
            att->execute(&status, handle, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
            // This also makes permanent any data changes still pending in the transaction, even
            // those made before runScript() was called. Changes after the last such commit are
            // left for the caller to commit or roll back.
            if (isDdl(sql))
                transaction.commitRetaining();
        } catch (const FbException& e) {
            try {
                detail::rethrow(e);
            } catch (const FbError& err) {
                failures.append({i, sql, err.message()});
            }
            if (stopOnError)
                break;
        } catch (const FbError& err) {
            // Errors from attachment(), ensureStarted() and commitRetaining() arrive already
            // converted, so a failed commit is recorded under the statement that caused it.
            failures.append({i, sql, err.message()});
            if (stopOnError)
                break;
        }
    }
    return failures;
}

} // namespace zorv::fb
