#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

namespace zorv {

namespace fb {
class Query;
class StoredProc;
} // namespace fb

/// A new item stored without INCLUI_ATU_ZORV_ITEM, when the procedure would
/// only take its insert branch (no key given, no earlier beneficiary, its
/// look-up skipped): the same INSERT, with the procedure's expressions and its
/// generator, then GUARDA_BENEFICIARIO, as the procedure runs them. The inputs
/// are those already set on the prepared procedure, read at each store, so
/// its callers fill one set of inputs either way. Passing the procedure's 120
/// inputs and evaluating its defaults cost a fifth more than the rows.
class TInsercaoDireta {
public:
    /// Prepares both statements on the procedure's transaction.
    explicit TInsercaoDireta(fb::StoredProc& item);
    ~TInsercaoDireta();
    TInsercaoDireta(const TInsercaoDireta&) = delete;
    TInsercaoDireta& operator=(const TInsercaoDireta&) = delete;

    /// Stores the item the procedure's inputs describe; the key it got.
    /// Throws the engine's error as the procedure would.
    qint64 Insere();
    /// The name its failures are reported under: the procedure's.
    QString Nome() const;

private:
    fb::StoredProc& m_item;
    std::unique_ptr<fb::Query> m_insercao;
    std::unique_ptr<fb::StoredProc> m_beneficiario;
    // Procedure input -> statement input; amounts take 0 for NULL, as the
    // procedure's COALESCE does.
    std::vector<std::pair<int, int>> m_colunas, m_valores, m_pessoa;
};

} // namespace zorv
