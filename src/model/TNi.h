#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// A taxpayer number (CPF, CNPJ or process number), held with and without its
/// mask. An empty number is valid when Opcional is set. The interactive setter
/// raises EContribuinteInvalido and keeps the value; the recording setter
/// stores the text anyway and appends the error to the attached list.
class TNi : public TDadoBasico {
public:
    TNi() = default;

    /// The masked number.
    QString GetTextoFormatado() const override;
    /// AtribuiNi.
    void SetTexto(const QString& texto) override;
    /// The unmasked number.
    QString GetTexto() const override;

    virtual void AtribuiNi(const QString& texto);
    virtual void AtribuiNiRegistrandoErro(const QString& texto);
    virtual QString GetNiFormatado() const;
    virtual QString GetNi() const;
    /// The unmasked number without its check digits.
    virtual QString GetNiBase() const;
    /// The first 8 characters of the unmasked number (the root of a CNPJ).
    virtual QString GetRaiz() const;
    /// Strips the mask and cuts the number to its base.
    virtual void ExtraiBase(QString& texto) const = 0;
    /// Why the unmasked text is refused (SemErro when valid).
    virtual Msg Valida(const QString& texto) const = 0;
    virtual void AplicaMascara(QString& texto) const = 0;
    virtual QString CalculaDigitos(const QString& base) const = 0;
    /// Attaches the list the recording setters append to (not owned; may be null).
    virtual void SetErros(TErros* erros);
    TErros* GetErros() const { return Erros; }
    /// Empties both texts and notifies.
    virtual void Limpa();
    /// Appends the check digits of the base and sets the number.
    virtual void AtribuiBase(const QString& base);
    virtual void AtribuiBaseRegistrandoErro(const QString& base);

    /// Deletes every "-", "." and "/" in place and returns the result.
    static QString RetiraMascara(QString& texto);
    /// The 4-digit branch of a valid CNPJ; "" for anything else.
    static QString ObtemFilial(const QString& texto, bool permiteVazio);
    /// Two mod-11 check digits of a digit text: weights 2, 3, ... pesoMaximo from
    /// the right, restarting at 2; digit 11 - remainder, or 0 for remainders 0
    /// and 1; the second pass over the base and the first digit. "" when the
    /// base is empty or holds a non-digit.
    static QString DigitosModulo11(const QString& base, int pesoMaximo);

protected:
    /// Stores the unmasked text and its masked form, then notifies.
    void Armazena(const QString& semMascara);

    QString NiFormatado;
    QString NiSemMascara;
    TErros* Erros = nullptr;
};

} // namespace zorv
