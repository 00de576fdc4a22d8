#pragma once

#include "platform/fb/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <span>

namespace zorv {
class TUnidadeTrabalho;
}

namespace zorv::fb {

class Transaction;
class Query;
namespace detail {
struct Interno;
}

/// Splits SQL with :NAME parameters into positional SQL. String literals,
/// quoted identifiers and comments are skipped. Every occurrence becomes a
/// "?"; `names` lists the names in order of occurrence (upper case).
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql parseNamedParams(const QString& sql);

/// A parameter handle of a prepared query. Setting by name sets only the first
/// occurrence of the name, as the design's query layer does.
class Param {
public:
    Param(Query* query, int index) : m_query(query), m_index(index) {}
    void clear(); // NULL
    void setString(const QString& v);
    void setInt(qint64 v);
    /// Ten-thousandths of a real, for a NUMERIC/DECIMAL (or DOUBLE) parameter.
    void setMoney(qint64 tenThousandths);
    void setDouble(double v);
    void setDate(const QDate& v); // an invalid date binds NULL
    void setTime(const QTime& v);
    void setDateTime(const QDateTime& v);
    void setValue(const Value& v);
    void setVariant(const QVariant& v);
    bool isNull() const;
    Value value() const;
    QString name() const;

private:
    Query* m_query;
    int m_index;
};

/// A column of the current row.
class Field {
public:
    Field(const Query* query, int index) : m_query(query), m_index(index) {}
    bool isNull() const;
    /// CHAR columns keep their trailing blanks; `asTrimmed` drops them.
    QString asString() const;
    QString asTrimmed() const;
    qint64 asInt() const;
    qint64 asMoney() const;
    double asDouble() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QVariant asVariant() const;
    Value value() const;
    QString name() const;
    int index() const { return m_index; }

private:
    const Query* m_query;
    int m_index;
};

/// A statement on a transaction. Selects open a cursor: forward-only, or
/// buffered (every row fetched into the client, navigable both ways, editable
/// locally without touching the database). The transaction outlives the query.
class Query {
public:
    enum class Mode { Buffered, Unidirectional };
    enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

    explicit Query(Transaction* transaction = nullptr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    QString sql() const;
    /// Statement text is set (cheaper than testing sql()).
    bool hasSql() const;
    void setMode(Mode mode);
    Mode mode() const;

    /// Prepares the statement (done on first use otherwise). Throws FbError.
    void prepare();
    bool prepared() const;
    void unprepare();

    int paramCount() const;
    QStringList paramNames() const;
    /// The first occurrence of the name; throws FbError when missing.
    Param param(const QString& name);
    Param param(int position);
    Param operator[](const QString& name) { return param(name); }
    int paramIndex(const QString& name) const; // -1 when missing
    /// What a prepared statement's input holds, by its declared type.
    enum class ParamKind { Text, Number, Date, Other };
    ParamKind paramKind(int position) const;
    void clearParams();

    /// Runs a statement that returns no cursor; EXECUTE PROCEDURE outputs
    /// become the single current row. A select is opened instead.
    void execute();
    /// Rows changed by the last execute (asked of the engine on demand).
    qint64 rowsAffected() const;
    /// Opens the cursor of a select (buffered mode fetches every row).
    void open();
    void close();
    bool active() const;

    // Navigation.
    bool first();
    bool next();
    bool prior();
    bool last();
    bool bof() const;
    bool eof() const;
    bool isEmpty() const;
    /// Rows fetched so far (all rows in buffered mode).
    int recordCount() const;
    int recNo() const; // 0-based current row, -1 when none
    bool moveTo(int row);

    // Columns.
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const; // -1 when missing
    Field field(int position) const;
    Field field(const QString& name) const; // throws FbError when missing
    Field operator[](int position) const { return field(position); }
    /// field(p).asMoney() of each position into `out` (0 for a position of
    /// -1), in one call for a series of columns.
    void money(std::span<const int> positions, qint64* out) const;
    Field fieldByName(const QString& name) const { return field(name); }

    /// Finds the first row whose fields (names separated by ";", blanks
    /// allowed) match the values; the row becomes current when found.
    bool locate(const QString& fields, const QVariantList& values, int options = 0);

    // Local row buffer (buffered mode): edits never reach the database.
    void setValue(int position, const Value& v);
    void setValue(const QString& name, const Value& v);
    /// Appends an all-NULL row at the end and makes it current.
    void appendRow();
    /// Inserts an all-NULL row before the current one and makes it current.
    void insertRow();
    /// Deletes the current row; the next one (or the new last) becomes current.
    void deleteRow();

    struct Impl;

private:
    // A statement's transaction is the unit of work's alone: only it binds
    // one or asks which one it is; the layer's own code reaches the rest.
    friend class zorv::TUnidadeTrabalho;
    friend class StoredProc;
    friend struct detail::Interno;
    void setTransaction(Transaction* transaction);
    Transaction* transaction() const;

    std::unique_ptr<Impl> m_impl;
};

/// Reads the input names of stored procedures, in order, from the database's
/// catalogue through one statement prepared at its first read: a caller that
/// prepares many procedures on one transaction pays for that statement once.
/// Must not outlive the transaction.
class ProcedureInputs {
public:
    explicit ProcedureInputs(Transaction* transaction);
    ~ProcedureInputs();
    ProcedureInputs(const ProcedureInputs&) = delete;
    ProcedureInputs& operator=(const ProcedureInputs&) = delete;
    /// The inputs of procedure `name` (trimmed, upper case), each as ":NAME".
    /// Throws FbError "Procedimento <name> não existe" when there is none.
    QStringList of(const QString& name);

private:
    std::unique_ptr<Query> m_query;
};

/// An executable stored procedure: inputs by name or position, outputs by name.
class StoredProc {
public:
    explicit StoredProc(Transaction* transaction = nullptr, const QString& name = {});
    void setName(const QString& name);
    QString name() const { return m_name; }
    /// Reads the procedure's parameters from the database and prepares.
    void prepare();
    /// As prepare(), its parameters read through `inputs`, which must be on
    /// the procedure's transaction.
    void prepare(ProcedureInputs& inputs);
    int inputCount();
    Param param(const QString& name);
    Param param(int position);
    void execute();
    Field output(const QString& name) const { return m_query.field(name); }
    int outputCount() const { return m_query.fieldCount(); }
    Query& query() { return m_query; }

private:
    friend class zorv::TUnidadeTrabalho;
    void setTransaction(Transaction* transaction) { m_query.setTransaction(transaction); }

    QString m_name;
    Query m_query;
};

} // namespace zorv::fb
