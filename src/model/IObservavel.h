#pragma once

#include <QString>

namespace zorv {

class IObservador;

/// The face every user-editable value shows to its observers. A value is
/// always freed by its owner, never through this face.
class IObservavel {
public:
    virtual void AdicionaObservador(IObservador* observador) = 0;
    virtual void RemoveObservador(IObservador* observador) = 0;
    virtual void NotificaDestruicao() = 0;
    virtual void NotificaAlteracao() = 0;
    virtual void SetTexto(const QString& texto) = 0;
    virtual QString GetTexto() const = 0;

protected:
    IObservavel() = default;
    ~IObservavel() = default;
    IObservavel(const IObservavel&) = default;
    IObservavel& operator=(const IObservavel&) = default;
};

} // namespace zorv
