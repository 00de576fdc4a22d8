#pragma once

#include <functional>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

class TZorvItem;

/// The store of a beneficiary item: the beneficiary line (BPFDEC .. BPJPROC)
/// and its value lines, under the data-access object's current annex and
/// retention code, through INCLUI_ATU_ZORV_ITEM (procedure 1, the taxable
/// series), INCLUI_ATU_JUDICIAL (2) and INCLUI_ATU_ISENTO (3). Every value is
/// also copied into the run state's item under import. Amounts are
/// ten-thousandths of a real, bound as NUMERIC.
class TRegistroZorvItem : public TRegistroTransferObject {
public:
    /// The question about an item the declaration already holds: the
    /// callback leaves its choice in the imported item's `Acao` (1 keep, 2
    /// replace, 3 sum) and, to apply it to every later one, sets `todos`.
    using TDecideAcao = std::function<void(TZorvItem& importado, quint8& todos)>;

    TRegistroZorvItem(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    ~TRegistroZorvItem() override;

    bool ArmazenaLinha(const TLinhaI& linha) override;
    /// The item, then its judicial and exempt rows when they hold data;
    /// counts it in the run state; asks about an item already stored.
    bool Grava() override;

    /// Without one, an item already stored is kept.
    void SetDecideAcao(TDecideAcao decide) { m_decideAcao = std::move(decide); }

private:
    void Beneficiario(const TLinhaI& linha);
    void ValoresMensais(const TLinhaI& linha);
    void ValorAnual(const TLinhaI& linha);
    bool GravaComAcao(quint8 acao);
    void Conta(qint64 resultado);

    TDecideAcao m_decideAcao;
};

} // namespace zorv
