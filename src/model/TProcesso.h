#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// The process number of a judicial item: a text kept as typed, with a mark
/// of its own for "changed". Setting it neither validates nor notifies.
class TProcesso : public TDadoBasico {
public:
    TProcesso() = default;

    /// Stores the text unchanged and sets the changed mark.
    void SetTexto(const QString& texto) override;
    QString GetTexto() const override;
    /// Copies the text into another object (its mark unchanged).
    void CopiaPara(TProcesso& destino) const;
    /// Empties the text; neither notifies nor touches the mark.
    void Limpa();
    /// Write and read the changed mark.
    void SetModificado(bool valor) override;
    bool GetModificado() const override;

private:
    QString Texto;
    bool Alterado = false;
};

} // namespace zorv
