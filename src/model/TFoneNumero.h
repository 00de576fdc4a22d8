#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// The number of a phone: at least 8 digits, not beginning with 0. Empty is
/// valid when Opcional is set.
class TFoneNumero : public TDadoBasico {
public:
    TFoneNumero() = default;

    /// SemErro, TelefoneFaxInvalido or TelefoneFaxIniciaComZero.
    Msg Valida(const QString& texto) const;
    /// Stores and notifies; an invalid text raises EFoneInvalido (code, no
    /// argument) and leaves the stored number as it was.
    void SetTexto(const QString& texto) override;
    /// Stores and notifies whatever the check says; appends the error. An
    /// optional number of zeros only is taken as empty.
    void SetTextoRegistrandoErro(const QString& texto);
    QString GetTexto() const override;
    /// A "-" before the last four digits when longer than four.
    QString GetTextoFormatado() const override;
    /// Empties without notifying.
    void Limpa();
    void SetErros(TErros* erros) { Erros = erros; }

private:
    QString Texto;
    TErros* Erros = nullptr;
};

} // namespace zorv
