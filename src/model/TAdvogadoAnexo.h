#pragma once

#include <QString>

#include "model/TBeneficiarioZorv.h"

namespace zorv {

class TZorv;

/// The lawyer or law firm of a judicial-process annex: a CPF or CNPJ by
/// length and a name, with a mark of whether a number was given.
class TAdvogadoAnexo : public TBeneficiarioZorv {
public:
    explicit TAdvogadoAnexo(TZorv* zorv);

    /// The editor's setter: the raising setter; then EAnexoInvalido 137 for a
    /// CNPJ of the declarant's root, or 174 when no number was given.
    void SetNi(const QString& texto, TZorv* zorv);
    /// The inherited setters; then the mark follows the stored number.
    void AtribuiNi(const QString& texto) override;
    void AtribuiNiRegistrandoErro(const QString& texto) override;
    /// Clears number and name; the mark then follows the (empty) name.
    void Limpa() override;

    /// A number has been given.
    bool Preenchido = false;
};

} // namespace zorv
