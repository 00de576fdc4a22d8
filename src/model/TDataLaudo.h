#pragma once

#include "model/TTextoLivre.h"

namespace zorv {

/// The date of the medical report of an item, "dd/mm/yyyy"; empty or
/// "30/12/1899" means no date. Kept as given: neither validates nor notifies.
class TDataLaudo final : public TTextoLivre<TDataLaudo> {};

} // namespace zorv
