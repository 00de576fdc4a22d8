#pragma once

#include "model/TMonetario.h"
#include "model/TMonetarioTotal.h"

namespace zorv {

/// Box 5 of a person's statement: income taxed exclusively at source.
class TQuadroTribExclusiva {
public:
    TQuadroTribExclusiva();
    TQuadroTribExclusiva(const TQuadroTribExclusiva&) = delete;
    TQuadroTribExclusiva& operator=(const TQuadroTribExclusiva&) = delete;

    /// Both lines and the total cleared, the total linked again.
    void Limpa();
    void SetModificado(bool valor);

    /// Thirteenth salary.
    TMonetario Linha01;
    TMonetario AcumuladoLinha02;
    /// The accumulator plus the remaining income minus the remaining tax of
    /// every partial income.
    TMonetarioTotal Linha02;
    /// Read directly by the statement.
    bool Modificado = false;
};

} // namespace zorv
