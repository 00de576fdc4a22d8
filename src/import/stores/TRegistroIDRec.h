#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// An IDREC line outside the RRA block: the retention code of the
/// beneficiaries that follow, kept in `TDataAccess::CodigoAtual`. Nothing is
/// written at the flush.
class TRegistroIDRec : public TRegistroTransferObject {
public:
    TRegistroIDRec(TDataAccess& dataAccess, const TTiposRegistro& tipos);

    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
