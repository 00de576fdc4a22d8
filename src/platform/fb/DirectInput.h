#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <memory>
#include <utility>
#include <vector>

namespace zorv::fb {

class Query;
namespace detail {
class Status;
}

/// The input message of a prepared statement written in place, for a
/// statement run once per row of a large load: each setter encodes its value
/// into the engine's buffer at once, with no `Value` per input and no pass
/// over every input at each run. Values stay set between runs; every input
/// starts NULL. Not for selects.
class DirectInput {
public:
    /// Prepares `query`, which must outlive this object.
    explicit DirectInput(Query& query);
    ~DirectInput();
    DirectInput(const DirectInput&) = delete;
    DirectInput& operator=(const DirectInput&) = delete;

    /// Position of the input of that name; throws FbError when missing.
    int index(const QString& name) const;
    int count() const;

    void setNull(int position);
    /// Integer inputs (any scale: the value is whole units).
    void setInt(int position, qint64 value);
    /// Ten-thousandths of a real into a NUMERIC/DECIMAL (or integer) input.
    void setMoney(int position, qint64 tenThousandths);
    /// `count` amounts into the inputs from `first` on, as setMoney each.
    void setMoneys(int first, const qint64* tenThousandths, int count);
    /// Text in the input's character set; longer than the input allows is
    /// the engine's truncation error, as through `Query`.
    void setText(int position, QStringView value);
    /// An invalid date binds NULL.
    void setDate(int position, const QDate& value);

    /// Whether input `to` can take input `from` of `source` (prepared) byte
    /// for byte: both texts or both integers of the same length, scale and
    /// character set.
    bool sameInput(Query& source, int from, int to) const;
    /// Each pair's input (`to`) takes `source`'s input `from` encoded as
    /// `source` would send it with its parameters as they stand, a NULL as
    /// 0 or an empty text. The pairs must pass sameInput. Throws FbError as
    /// `source`'s execute would on a value its input cannot take.
    void copyFrom(Query& source, const std::vector<std::pair<int, int>>& pairs);

    /// Runs the statement with the message as it stands; a RETURNING row
    /// becomes the query's current row. Throws FbError.
    void execute();

private:
    unsigned char* data(int position, unsigned type);
    void putRaw(int position, qint64 raw);
    bool integer(int position) const;

    Query& m_query;
    std::vector<unsigned char> m_message;
    // Where each input lies in the message, and whether it is a NUMERIC(18,4).
    struct Posicao {
        unsigned valor;
        unsigned nulo;
        bool dinheiro;
    };
    std::vector<Posicao> m_dinheiro;
    // One status object for every run: making one per run costs more than
    // the rest of the call on the program's side.
    std::unique_ptr<detail::Status> m_status;
};

} // namespace zorv::fb
