#pragma once

#include <QString>

#include "model/TFabricaColecoes.h"

namespace zorv {

class TZorv;

/// The summary recomputation window's rules without its widgets: the run
/// through the collections in use and how the window closes after it.
class TRegrasCalculaResumo {
public:
    /// The window's result: rebuilt and stored, or cancelled or failed with
    /// nothing stored.
    enum Resultado { Recalculado = 1, Cancelado = 2 };
    struct Fim {
        Resultado resultado = Cancelado;
        /// The failure to show, when the run failed.
        bool falhou = false;
        QString erro;
    };
    /// Throws only what ends the program.
    static Fim Executa(TZorv& zorv, const TFabricaColecoes::TPassosRecalculo& passos);
};

} // namespace zorv
