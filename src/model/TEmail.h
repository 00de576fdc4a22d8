#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/CodigoObjeto.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// An e-mail address of at most 50 characters. Empty is valid when Opcional
/// is set.
class TEmail : public TDadoBasico {
public:
    static constexpr int TamanhoMaximo = 50;

    TEmail() = default;

    /// SemErro or EmailInvalido.
    Msg Valida(const QString& texto) const;
    /// Stores and notifies; an invalid text raises EEmailInvalido (51, the
    /// text) and leaves the stored address as it was.
    void SetTexto(const QString& texto) override;
    /// Stores and notifies whatever the check says; appends the error.
    void SetTextoRegistrandoErro(const QString& texto);
    /// Appends EEmailInvalido 51 (severity 1) for a refused address, or
    /// warning 52 for a valid but blank one.
    void ValidaRegistrandoErro(TErros& erros, const QString& pertence, const QString& quemEh,
                               Obj objeto) const;
    QString GetTexto() const override;
    void SetErros(TErros* erros) { Erros = erros; }
    /// Empties without notifying.
    void Limpa();

private:
    QString Texto;
    TErros* Erros = nullptr;
};

} // namespace zorv
