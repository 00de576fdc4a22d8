#pragma once

#include <QString>

#include "model/TMonetario.h"

namespace zorv {

/// A number of months held like an amount (ten-thousandths) and shown with
/// one decimal; typed values keep up to two decimals (12,34 is held as 12.34
/// and shown 12,3). The largest accepted value is 999.9; refusals raise
/// EMesesInvalido (108).
class TMeses : public TMonetario {
public:
    /// 999.9 months.
    static constexpr qint64 LimiteMeses = 9999000;

    TMeses();

    /// Filters the text; an empty result clears; a text of over 6 characters
    /// reads "0"; a third decimal is dropped; then converted, checked and set.
    void SetTexto(const QString& texto) override;
    /// One decimal, no thousands separator.
    QString GetTexto() const override;
    /// One decimal with thousands separators.
    QString GetTextoFormatado() const override;

    void SetValor(qint64 valor) override;
    qint64 GetValor() const override;
    qint64 GetValorBruto() const override;
    /// Raises EMesesInvalido (108, no argument) above 999.9.
    void VerificaLimite(qint64 valor) const override;
    void Limpa() override;
};

} // namespace zorv
