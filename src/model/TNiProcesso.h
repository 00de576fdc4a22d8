#pragma once

#include <QString>

#include "model/TNi.h"

namespace zorv {

/// A judicial process number (letters and digits, up to 20): no mask and no
/// check digits. The system validates process numbers through the class
/// routine or a TNiContribuinte of kind 3.
class TNiProcesso : public TNi {
public:
    TNiProcesso() = default;

    /// Nothing to cut: a process number has no check digits.
    void ExtraiBase(QString& texto) const override;
    /// ValidaProcesso with Opcional.
    Msg Valida(const QString& texto) const override;
    /// Nothing: process numbers have no mask.
    void AplicaMascara(QString& texto) const override;
    /// "".
    QString CalculaDigitos(const QString& base) const override;

    /// NumeroProcessoObrigatorio empty and required; NumeroProcessoInvalido all
    /// zeros or over 20 characters; CaracteresInvalidosCodigoProcesso a character
    /// other than a letter or digit; ProcessoSoComCaracteres fewer digits than letters.
    static Msg ValidaProcesso(const QString& texto, bool permiteVazio);
    /// Does nothing (no mask).
    static void FormataProcesso(QString& texto);
    /// "" (no check digits).
    static QString CalculaDigitosProcesso(const QString& base);
};

} // namespace zorv
