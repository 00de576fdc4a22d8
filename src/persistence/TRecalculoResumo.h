#pragma once

#include <functional>

namespace zorv {

class TZorv;

/// Rebuilds a declaration's totals from its items: the declarant's own and
/// each fund or process annex's, and the whole declaration's. Everything is
/// summed in memory first and stored in one transaction at the end, so a
/// cancel or a failure stores nothing and leaves the declaration's totals as
/// they were.
class TRecalculoResumo {
public:
    enum Resultado { Recalculado = 1, Cancelado = 2 };

    /// Hears the step count once, before the first item.
    std::function<void(int maximo)> AoDefinirMaximo;
    /// Hears each step; answers false to cancel. Exceptions go to the caller.
    std::function<bool(int posicao)> AoAvancar;

    /// Throws what the database or a listener throws; nothing is stored then.
    Resultado Executa(TZorv& zorv);

private:
    bool Avanca();
    int m_posicao = 0;
};

} // namespace zorv
