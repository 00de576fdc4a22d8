#pragma once

#include <QString>

#include "model/TNi.h"

namespace zorv {

/// A CNPJ: an 8-digit root, a 4-digit branch and two mod-11 check digits,
/// masked 99.999.999/9999-99.
class TCnpj : public TNi {
public:
    TCnpj() = default;

    void ExtraiBase(QString& texto) const override;
    Msg Valida(const QString& texto) const override;
    void AplicaMascara(QString& texto) const override;
    QString CalculaDigitos(const QString& base) const override;

    /// Inserts the mask into a text of exactly 14 characters.
    static void FormataCnpj(QString& texto);
    /// CnpjNaoInformado empty and required; CnpjInvalido wrong length, branch
    /// 0000, check digits or a refused root; CnpjFundoClubeInvestimentoSempre
    /// a branch other than 0001 where the head office is required.
    static Msg ValidaCnpj(QStringView texto, bool exigeMatriz, bool permiteVazio);
    static Msg ValidaCnpj(const QString& texto, bool exigeMatriz, bool permiteVazio) {
        return ValidaCnpj(QStringView(texto), exigeMatriz, permiteVazio);
    }
    /// The two check digits of a 12-digit base; "" for any other base.
    static QString CalculaDigitosCnpj(const QString& base);

    /// The number must be the head office's (branch 0001).
    bool ExigeMatriz = false;
};

} // namespace zorv
