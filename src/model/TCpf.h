#pragma once

#include <QString>

#include "model/TNi.h"

namespace zorv {

/// A CPF: 9 digits and two mod-11 check digits, masked 999.999.999-99.
class TCpf : public TNi {
public:
    TCpf() = default;

    void ExtraiBase(QString& texto) const override;
    Msg Valida(const QString& texto) const override;
    void AplicaMascara(QString& texto) const override;
    QString CalculaDigitos(const QString& base) const override;

    /// Inserts the mask into a text of exactly 11 characters.
    static void FormataCpf(QString& texto);
    /// CpfNaoInformado empty and required; CpfInvalido wrong length, check
    /// digits or a refused number.
    static Msg ValidaCpf(QStringView texto, bool permiteVazio);
    static Msg ValidaCpf(const QString& texto, bool permiteVazio) {
        return ValidaCpf(QStringView(texto), permiteVazio);
    }
    /// The two check digits of a 9-digit base; "" for any other base.
    static QString CalculaDigitosCpf(const QString& base);
};

} // namespace zorv
