#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// The extension of a phone: digits only (empty included).
class TFoneRamal : public TDadoBasico {
public:
    TFoneRamal() = default;

    /// SemErro or RamalInvalido.
    Msg Valida(const QString& texto) const;
    /// Raises EFoneInvalido (87, the text) and keeps the value when invalid.
    void SetTexto(const QString& texto) override;
    /// Stores and notifies whatever the check says; appends the error.
    void SetTextoRegistrandoErro(const QString& texto);
    QString GetTexto() const override;
    /// Empties without notifying.
    void Limpa();
    void SetErros(TErros* erros) { Erros = erros; }

private:
    QString Texto;
    TErros* Erros = nullptr;
};

} // namespace zorv
