#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The date of the medical report of an item, "dd/mm/yyyy"; empty or
/// "30/12/1899" means no date. Kept as given: neither validates nor notifies.
class TDataLaudo : public TDadoBasico {
public:
    TDataLaudo() = default;

    /// Stores the text and sets the own modified mark.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Copies the text into another object (its mark unchanged).
    void CopiaPara(TDataLaudo& destino) const;
    /// Empties the text; neither notifies nor touches the mark.
    void Limpa();
    void SetModificado(bool valor) override;
    bool GetModificado() const override;

private:
    QString m_texto;
    bool m_alterado = false;
};

} // namespace zorv
