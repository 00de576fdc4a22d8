#pragma once

#include <QString>

#include "model/TDadoBasico.h"

namespace zorv {

/// A text kept as given: neither validated nor notified. Setting it sets the
/// value's own modified mark; `Proprio` is the value class, so a text copies
/// only into a value of its own kind.
template <class Proprio> class TTextoLivre : public TDadoBasico {
public:
    /// Stores the text and sets the own modified mark.
    void SetTexto(const QString& texto) override {
        m_texto = texto;
        m_alterado = true;
    }
    QString GetTexto() const override { return m_texto; }
    /// Copies the text into another object (its mark unchanged).
    void CopiaPara(Proprio& destino) const { static_cast<TTextoLivre&>(destino).m_texto = m_texto; }
    /// Empties the text; neither notifies nor touches the mark.
    void Limpa() { m_texto.clear(); }
    void SetModificado(bool valor) override { m_alterado = valor; }
    bool GetModificado() const override { return m_alterado; }

private:
    QString m_texto;
    bool m_alterado = false;
};

} // namespace zorv
