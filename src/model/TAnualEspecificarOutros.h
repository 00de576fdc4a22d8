#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The description of the annual "other" exempt income of an item.
class TAnualEspecificarOutros : public TDadoBasico {
public:
    TAnualEspecificarOutros() = default;

    /// Stores the text and notifies (which marks the value modified).
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Empties the text and notifies.
    void Limpa();

private:
    QString m_texto;
};

} // namespace zorv
