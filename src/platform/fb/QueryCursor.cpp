/*
 * Moves the current row and keeps the bof and eof flags. Buffered mode only changes an index into
 * rows; forward-only mode fetches the next message from the server and replaces the single row
 * held. Running off either end sets a flag and leaves the current row where it was, so its fields
 * can still be read.
 */
#include "platform/fb/QueryImpl.h"

// The cursor: navigation over the fetched rows.

namespace zorv::fb {

bool Query::first() {
    Impl& d = *m_impl;
    // With one row fetched the cursor still stands on the first row, so first() is allowed until a
    // second fetch.
    if (d.mode == Mode::Unidirectional && d.fetched > 1)
        layerError(QStringLiteral("Consulta unidirecional não volta ao início"));
    d.current = d.rows.empty() ? -1 : 0;
    d.bof = true;
    d.eof = d.rows.empty();
    return !d.rows.empty();
}

bool Query::next() {
    Impl& d = *m_impl;
    // last() sets eof, so a next() after it stops here.
    if (d.rows.empty() || d.eof) {
        d.eof = true;
        return false;
    }
    // As a dataset does: a move that starts clears both flags.
    d.bof = false;
    if (d.mode == Mode::Unidirectional) {
        if (d.cursor && d.fetchOne()) {
            d.fetchedRow();
            ++d.fetched;
            return true;
        }
        d.closeCursor();
        // closeCursor() has just cleared open; setting it again keeps active() true at the end of
        // the rows.
        d.open = true;
        d.eof = true;
        return false;
    }
    // With 3 rows and current at 2, the move is refused and current stays 2.
    if (d.current + 1 >= int(d.rows.size())) {
        d.eof = true;
        return false;
    }
    ++d.current;
    return true;
}

bool Query::prior() {
    Impl& d = *m_impl;
    if (d.mode == Mode::Unidirectional)
        layerError(QStringLiteral("Consulta unidirecional não volta"));
    if (d.rows.empty() || d.bof) {
        d.bof = true;
        return false;
    }
    d.eof = false;
    if (d.current <= 0) {
        d.bof = true;
        return false;
    }
    --d.current;
    return true;
}

bool Query::last() {
    Impl& d = *m_impl;
    if (d.mode == Mode::Unidirectional)
        layerError(QStringLiteral("Consulta unidirecional não vai ao fim"));
    d.current = int(d.rows.size()) - 1;
    d.eof = true;
    d.bof = d.rows.empty();
    return !d.rows.empty();
}

bool Query::bof() const {
    return m_impl->bof;
}
bool Query::eof() const {
    return m_impl->eof;
}
bool Query::isEmpty() const {
    return m_impl->rows.empty();
}
int Query::recordCount() const {
    // Forward-only rows replace each other, so their number is counted in fetched.
    return m_impl->mode == Mode::Buffered ? int(m_impl->rows.size()) : m_impl->fetched;
}
int Query::recNo() const {
    return m_impl->current;
}

bool Query::moveTo(int row) {
    Impl& d = *m_impl;
    if (d.mode == Mode::Unidirectional || row < 0 || row >= int(d.rows.size()))
        return false;
    d.current = row;
    d.bof = d.eof = false;
    return true;
}

int Query::fieldCount() const {
    return int(m_impl->outCols.size());
}

QStringList Query::fieldNames() const {
    QStringList names;
    for (const auto& c : m_impl->outCols)
        names.append(c.name);
    return names;
}

int Query::fieldIndex(const QString& name) const {
    return m_impl->outIndex.value(name.trimmed().toUpper(), -1);
}

Field Query::field(int position) const {
    if (position < 0 || position >= fieldCount())
        layerError(QStringLiteral("Campo de posição %1 não existe").arg(position));
    return Field(this, position);
}

// Writes one slot per position, so out needs room for positions.size() values. A position past the
// last column throws after the earlier slots are filled; a negative one gives 0 without reading
// the row.
void Query::money(std::span<const int> positions, qint64* out) const {
    const Impl& d = *m_impl;
    const int n = int(d.outCols.size());
    for (const int p : positions) {
        if (p >= n)
            layerError(QStringLiteral("Campo de posição %1 não existe").arg(p));
        *out++ = p < 0 ? 0 : d.moneyAt(size_t(p));
    }
}

Field Query::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        layerError(QStringLiteral("Campo %1 não encontrado").arg(name));
    return Field(this, i);
}

} // namespace zorv::fb
