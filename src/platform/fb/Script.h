#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zorv::fb {

class Connection;
class Transaction;

/// Splits a script into statements at ";" outside strings and comments.
/// "SET TERM x ;" lines change the terminator (for procedure bodies).
QStringList splitScript(const QString& script);

struct ScriptFailure {
    int statement = 0; // 0-based
    QString sql;
    QString message;
};

/// Runs each statement alone, in the transaction; DDL statements are
/// committed as they run (Firebird needs that before later statements can
/// use them). Failures are captured, not thrown; returns them.
QList<ScriptFailure> runScript(Transaction& transaction, const QStringList& statements,
                               bool stopOnError = false);

} // namespace zorv::fb
