#pragma once

#include "import/stores/TRegistroTransferObject.h"

namespace zorv {

/// The FIMZORV line: nothing to take; its flush commits the import
/// transaction.
class TRegistroNulo : public TRegistroTransferObject {
public:
    TRegistroNulo(TDataAccess& dataAccess, const TTiposRegistro& tipos);

    bool Grava() override;
    bool ArmazenaLinha(const TLinhaI& linha) override;
};

} // namespace zorv
