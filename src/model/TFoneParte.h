#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

class TErros;

/// A part of a phone (area code, number, extension): the text as typed, the
/// list its refusals go to and a check of its own.
class TFoneParte : public TDadoBasico {
public:
    /// SemErro or the part's refusal.
    virtual Msg Valida(const QString& texto) const = 0;
    /// Stores and notifies; an invalid text raises EFoneInvalido (the
    /// extension's with the text as argument) and leaves the stored text as
    /// it was.
    void SetTexto(const QString& texto) override;
    /// Stores and notifies whatever the check says; appends the error.
    void SetTextoRegistrandoErro(const QString& texto);
    QString GetTexto() const override;
    /// Empties without notifying.
    void Limpa();
    void SetErros(TErros* erros) { Erros = erros; }

protected:
    /// Where the parts differ beyond their check.
    struct Regras {
        bool recusaComTexto = false;      // SetTexto's refusal carries the text
        bool zerosOpcionaisVazio = false; // optional and zeros only: stored as empty
    };
    explicit TFoneParte(Regras regras) : m_regras(regras) {}

    QString Texto;

private:
    Regras m_regras;
    TErros* Erros = nullptr;
};

} // namespace zorv
