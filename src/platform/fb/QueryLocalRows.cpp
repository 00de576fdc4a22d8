/*
 * Edits a query's rows in memory: cells are overwritten and rows added or removed, without any
 * statement being sent. The row list, the current index and the bof/eof flags are kept in step, so
 * after adding or removing a row the cursor stands on an existing row, or at -1 with both flags
 * set once none is left.
 */
#include "platform/fb/QueryImpl.h"

// The local row buffer: edits that never reach the database.

namespace zorv::fb {

void Query::setValue(int position, const Value& v) {
    auto& row = m_impl->currentRowForEdit();
    if (position < 0 || position >= int(row.size()))
        layerError(QStringLiteral("Campo de posição %1 não existe").arg(position));
    row[size_t(position)] = v;
}

void Query::setValue(const QString& name, const Value& v) {
    setValue(field(name).index(), v);
}

void Query::appendRow() {
    Impl& d = *m_impl;
    if (d.mode != Mode::Buffered)
        layerError(QStringLiteral("Consulta unidirecional não pode ser editada"));
    d.rows.emplace_back(d.outCols.size());
    d.current = int(d.rows.size()) - 1;
    d.bof = d.eof = false;
}

void Query::insertRow() {
    Impl& d = *m_impl;
    if (d.mode != Mode::Buffered)
        layerError(QStringLiteral("Consulta unidirecional não pode ser editada"));
    // Without a current row the new one goes to the front. Otherwise it takes the current index
    // and pushes the rest down: inserting at 2 turns the old row 2 into row 3.
    const int at = d.current < 0 ? 0 : d.current;
    d.rows.insert(d.rows.begin() + at, std::vector<Value>(d.outCols.size()));
    d.current = at;
    d.bof = d.eof = false;
}

void Query::deleteRow() {
    Impl& d = *m_impl;
    d.currentRowForEdit();
    d.rows.erase(d.rows.begin() + d.current);
    if (d.rows.empty()) {
        d.current = -1;
        d.bof = d.eof = true;
    } else if (d.current >= int(d.rows.size())) {
        // Only removing the last row gets here: with 3 rows and current 2, two remain and current
        // becomes 1. In other cases the index stays and now names the row that followed.
        d.current = int(d.rows.size()) - 1;
    }
}

} // namespace zorv::fb
