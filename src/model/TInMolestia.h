#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The serious-illness indicator of an item: "S" (the income is exempt for
/// serious illness) or "N". Kept as given: neither validates nor notifies.
class TInMolestia : public TDadoBasico {
public:
    TInMolestia() = default;

    /// Stores the text and sets the own modified mark.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Copies the text into another object (its mark unchanged).
    void CopiaPara(TInMolestia& destino) const;
    /// Empties the text; neither notifies nor touches the mark.
    void Limpa();
    void SetModificado(bool valor) override;
    bool GetModificado() const override;

private:
    QString m_texto;
    bool m_alterado = false;
};

} // namespace zorv
