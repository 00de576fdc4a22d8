#pragma once

#include "model/TRegrasGravacaoItem.h"
#include "model/TResumo.h"

namespace zorv {

class TZorvItem;

/// Helper of the model: how storing an item moves the totals of its annex and
/// of its declaration.
class TRegrasResumoItem {
public:
    /// What a store does to the annex totals.
    enum class Efeito { Nenhum, Aplica, Invalida };
    /// Totals that are not current wait for their recomputation and are left.
    /// An interactive store, and a batch insert or sum, apply the change; a
    /// batch replace, whose stored version was never read, leaves the totals
    /// to be recomputed.
    static Efeito DaGravacao(bool interativo, TResultadoGravacao resultado, bool resumoAtual);
    /// What the totals need of one state of an item.
    static TResumo::ValoresItem ValoresDe(TZorvItem& item);
    /// The change from `antes` to `depois` into the annex totals and into the
    /// declaration's whole totals.
    static void Aplica(TResumo& anexo, TResumo& total, const TResumo::ValoresItem& antes,
                       const TResumo::ValoresItem& depois);
};

} // namespace zorv
