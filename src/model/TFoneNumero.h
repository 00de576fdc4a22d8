#pragma once

#include <QString>

#include "model/TFoneParte.h"

namespace zorv {

/// The number of a phone: at least 8 digits, not beginning with 0. Empty is
/// valid when Opcional is set; an optional number of zeros only is stored as
/// empty by SetTextoRegistrandoErro.
class TFoneNumero final : public TFoneParte {
public:
    TFoneNumero() : TFoneParte({.zerosOpcionaisVazio = true}) {}

    /// SemErro, TelefoneFaxInvalido or TelefoneFaxIniciaComZero.
    Msg Valida(const QString& texto) const override;
    /// A "-" before the last four digits when longer than four.
    QString GetTextoFormatado() const override;
};

} // namespace zorv
