#pragma once

#include <QString>
#include <QtGlobal>

namespace zorv {

class TCodigoRetencao;
class TZorvItem;

/// What storing an item did, as the item store answers it.
enum class TResultadoGravacao : quint8 {
    /// Nothing stored: a key part is missing, or the item exists and its
    /// action leaves it as it is.
    NadaGravado = 0,
    Incluido = 1,
    Substituido = 2,
    /// The values were added to the stored item's.
    Somado = 3,
    /// The store refused the item: nothing written, no child rows.
    Recusado = 4,
};

/// Helper of the model: the rules an item's values follow when it is stored.
/// A value the rules refuse is zeroed in the item too, so the item equals
/// what is stored.
class TRegrasGravacaoItem {
public:
    /// Whether the code allows the taxable series for the beneficiary: an
    /// itemised deduction only when the code has it, and never for a CNPJ.
    static bool SeriePermitida(const TCodigoRetencao& codigo, int serie, bool cnpj);
    static bool SerieItemizada(int serie);
    /// Zeroes the taxable values the code refuses and the 13th value of every
    /// series but the illness one when the code has no 13th; each month's
    /// deduction becomes the sum of the four itemised ones.
    static void AplicaTributaveis(TZorvItem& item);
    /// The judicial and exempt rows are kept from calendar year 2000 on.
    static bool GuardaFilhos(const QString& anoCalendario);
    /// The store wrote the item, so its child rows follow.
    static bool Gravou(TResultadoGravacao resultado);
};

} // namespace zorv
