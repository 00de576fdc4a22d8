#pragma once

#include <QString>

#include "model/TFoneParte.h"

namespace zorv {

/// The extension of a phone: digits only (empty included).
class TFoneRamal final : public TFoneParte {
public:
    TFoneRamal() : TFoneParte({.recusaComTexto = true}) {}

    /// SemErro or RamalInvalido.
    Msg Valida(const QString& texto) const override;
};

} // namespace zorv
