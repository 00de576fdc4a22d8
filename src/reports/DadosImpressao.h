#pragma once

namespace zorv {

class TZorv;

/// The declaration holds something a beneficiary report can print: an item,
/// a payment abroad, a fund or process annex, a health-plan operator or an
/// accumulated-income entry of either kind.
bool ExistemDadosImpressao(TZorv& zorv);

} // namespace zorv
