#pragma once

#include <memory>

#include "model/rra/TwkzRra.h"

namespace zorv {

class TZorv;

/// Builds RRA items of kind 1 (paid by the declarant) or 2 (by the courts).
class TRraTipoFactory {
public:
    /// Null for any other kind.
    static std::unique_ptr<TwkzRra> CriaRra(TZorv* zorv, quint8 tipo);
    static std::unique_ptr<TwkzRra> CriaRraSemDeclaracao(quint8 tipo);
};

} // namespace zorv
