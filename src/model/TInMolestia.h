#pragma once

#include "model/TTextoLivre.h"

namespace zorv {

/// The serious-illness indicator of an item: "S" (the income is exempt for
/// serious illness) or "N". Kept as given: neither validates nor notifies.
class TInMolestia final : public TTextoLivre<TInMolestia> {};

} // namespace zorv
