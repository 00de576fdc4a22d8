#pragma once

#include "model/TProcesso.h"

namespace zorv {

/// The municipality of a judicial item; behaves as TProcesso.
class TMunicipio : public TProcesso {
public:
    TMunicipio() = default;

    /// Copies the text into another object of this class.
    void CopiaPara(TMunicipio& destino) const;
};

} // namespace zorv
