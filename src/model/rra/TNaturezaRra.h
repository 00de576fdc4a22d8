#pragma once

#include <QString>

#include "model/CodigoMensagem.h"
#include "model/TDadoBasico.h"

namespace zorv {

/// The nature of an accumulated income (RRA): free text checked by its own
/// rule (message 284). A refused text stays stored, unannounced, so that the
/// item's checks report it again.
class TNaturezaRra : public TDadoBasico {
public:
    TNaturezaRra() = default;

    /// Stores and checks; raises TErro (284, the text) without notifying, or
    /// stores again and notifies.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Stores and notifies without checking (loading, import).
    void AtribuiTexto(const QString& texto);
    /// Empties and notifies.
    void Limpa();
    /// The check of the stored text (an empty text is valid).
    Msg Valida() const;
    /// Stores without notifying and returns Valida.
    Msg ValidaTexto(const QString& texto);

    /// The rule itself: SemErro or NaturezaRendimentosRecebidosAcumuladamenteInvalida.
    static Msg ValidaNatureza(const QString& texto);

private:
    QString m_texto;
};

} // namespace zorv
