/*
 * Runs the recomputation through the current collections and folds its outcome into two window
 * results; a failure also gives Cancelado, told apart by falhou.
 */
#include "model/TRegrasCalculaResumo.h"

namespace zorv {

TRegrasCalculaResumo::Fim TRegrasCalculaResumo::Executa(TZorv& zorv,
                                                        const TFabricaColecoes::TPassosRecalculo& passos) {
    Fim fim;
    using F = TFabricaColecoes::TFimRecalculo;
    const F r = TFabricaColecoes::Atual().RecalculaResumo(zorv, passos, fim.erro);
    fim.resultado = r == F::Recalculado ? Recalculado : Cancelado;
    fim.falhou = r == F::Falhou;
    return fim;
}

} // namespace zorv
