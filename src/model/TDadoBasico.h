#pragma once

#include <QString>

#include "model/IObservavel.h"
#include "model/TObservadores.h"

namespace zorv {

/// Base of every value a user can type into a declaration: a text face, a
/// modified flag and observers told synchronously of changes and destruction.
/// Values are identity objects (observers point at them): not copyable; content
/// moves through the copy operations of each value class.
class TDadoBasico : public IObservavel {
public:
    TDadoBasico() = default;
    virtual ~TDadoBasico();
    TDadoBasico(const TDadoBasico&) = delete;
    TDadoBasico& operator=(const TDadoBasico&) = delete;

    /// Display text; the base returns the raw text.
    virtual QString GetTextoFormatado() const;
    /// Sets the value from a text; the base stores nothing and only notifies.
    void SetTexto(const QString& texto) override;
    /// Raw text, as stored and written; the base returns "".
    QString GetTexto() const override;

    void AdicionaObservador(IObservador* observador) override;
    void RemoveObservador(IObservador* observador) override;
    /// Tells every observer of the destruction and empties the list.
    void NotificaDestruicao() override;
    /// Sets Modificado, then tells every observer.
    void NotificaAlteracao() override;

    /// Sets the modified flag without telling anybody.
    virtual void SetModificado(bool valor);
    virtual bool GetModificado() const;

    qsizetype QuantidadeObservadores() const { return Observadores.Quantidade(); }

    /// When true an empty text is valid for the descendant's own validation.
    /// Owners set it directly after creating the value.
    bool Opcional = false;

protected:
    bool Modificado = false;

private:
    TObservadores Observadores;
};

} // namespace zorv
