#pragma once

#include <QString>

#include "model/TMonetario.h"

namespace zorv {

/// The over-65 portion of pension income (box 4 line 01), limited by the
/// ceiling of the statement's calendar year.
class TMonetarioMais65 : public TMonetario {
public:
    TMonetarioMais65() = default;

    /// Raises EMonetarioInvalido (111 to 116) above the ceiling of the year,
    /// then the inherited check (108). Years after 2009 and an unknown year
    /// have no ceiling of their own.
    void VerificaLimite(qint64 valor) const override;

    /// Calendar year of the statement, compared as text.
    QString AnoCalendario;
};

} // namespace zorv
