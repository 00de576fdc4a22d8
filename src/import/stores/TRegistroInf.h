#pragma once

#include <QString>

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// An INF line: the complementary information of a person beneficiary's
/// income statement (INCLUI_ATU_COMPROV_PF). Accepts no record type, so every
/// INF line follows the flush of the one before it. The flush writes only for
/// a beneficiary the declaration holds, as an item or as an RRA item, and then
/// commits retaining.
class TRegistroInf : public TRegistroTransferObject {
public:
    /// Starts the import transaction (commit retaining when it is active).
    TRegistroInf(TDataAccess& dataAccess, const TTiposRegistro& tipos);
    /// The procedures it runs, with the inputs and outputs it names.
    static ProcedimentosSql Procedimentos();

    /// False when nothing was written.
    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;

private:
    QString m_cpf;
    bool m_pendente = false;
};

} // namespace zorv
