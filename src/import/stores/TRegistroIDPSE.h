#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// The PSE line that opens the health-plan block: nothing is stored.
class TRegistroIDPSE : public TRegistroTransferObject {
public:
    TRegistroIDPSE(TDataAccess& dataAccess, const TTiposRegistro& tipos);

    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
