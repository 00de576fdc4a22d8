#pragma once

#include <QString>

#include "model/TFoneParte.h"

namespace zorv {

/// The area code of a phone: two digits, the first not 0. Empty is valid when
/// Opcional is set.
class TFoneDDD final : public TFoneParte {
public:
    TFoneDDD() : TFoneParte({}) {}

    /// SemErro or DddInvalido.
    Msg Valida(const QString& texto) const override;
    /// "(" + the area code + ")", or "" when empty.
    QString GetTextoFormatado() const override;
};

} // namespace zorv
