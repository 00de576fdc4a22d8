#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The receipt number of the declaration being rectified: 12 digits, or empty.
class TNrRecibo : public TDadoBasico {
public:
    TNrRecibo() = default;

    QString GetTexto() const override { return m_texto; }
    /// A text that is not blank and not a valid receipt number raises
    /// EZorvError (42) and leaves the stored number as it was; otherwise it
    /// stores and notifies twice.
    void SetTexto(const QString& texto) override;
    /// Stores the text as read from the database: no check, no notification.
    void CarregaTexto(const QString& texto) { m_texto = texto; }

private:
    QString m_texto;
};

} // namespace zorv
