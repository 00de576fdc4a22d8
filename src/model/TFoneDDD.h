#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// The area code of a phone: two digits, the first not 0. Empty is valid when
/// Opcional is set.
class TFoneDDD : public TDadoBasico {
public:
    TFoneDDD() = default;

    /// SemErro or DddInvalido.
    Msg Valida(const QString& texto) const;
    /// Stores and notifies; an invalid text raises EFoneInvalido (53, no
    /// argument) and leaves the stored area code as it was.
    void SetTexto(const QString& texto) override;
    /// Stores and notifies whatever the check says; appends the error.
    void SetTextoRegistrandoErro(const QString& texto);
    QString GetTexto() const override;
    /// "(" + the area code + ")", or "" when empty.
    QString GetTextoFormatado() const override;
    /// Empties without notifying.
    void Limpa();
    void SetErros(TErros* erros) { Erros = erros; }

private:
    QString Texto;
    TErros* Erros = nullptr;
};

} // namespace zorv
