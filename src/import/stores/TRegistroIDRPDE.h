#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// The RPDE line that opens the payments-abroad block: nothing is stored.
class TRegistroIDRPDE : public TRegistroTransferObject {
public:
    TRegistroIDRPDE(TDataAccess& dataAccess, const TTiposRegistro& tipos);

    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
