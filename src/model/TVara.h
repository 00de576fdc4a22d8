#pragma once

#include "model/TProcesso.h"

namespace zorv {

/// The court division of a judicial item; behaves as TProcesso.
class TVara : public TProcesso {
public:
    TVara() = default;

    /// Copies the text into another object of this class.
    void CopiaPara(TVara& destino) const;
};

} // namespace zorv
