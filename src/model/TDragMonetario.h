#pragma once

#include <QString>

#include "model/TMonetario.h"

namespace zorv {

/// The amount carried while the user drags a value from one edit control to
/// another.
class TDragMonetario {
public:
    /// Sets the carried amount from the text; raises EMonetarioInvalido (108).
    explicit TDragMonetario(const QString& texto);
    TDragMonetario(const TDragMonetario&) = delete;
    TDragMonetario& operator=(const TDragMonetario&) = delete;

    const TMonetario& Monetario() const { return m_monetario; }

private:
    TMonetario m_monetario;
};

} // namespace zorv
