#pragma once

namespace zorv {

class IObservavel;

/// Told synchronously of every change of a value it watches and of the value's
/// destruction. Observers hold plain pointers; nothing is reference counted.
class IObservador {
public:
    /// The observed value changed.
    virtual void ObservavelAlterado(IObservavel* sender) = 0;
    /// The observed value is being destroyed: drop every reference to it and
    /// never call it afterwards (its derived parts are already gone).
    virtual void ObservavelDestruido(IObservavel* sender) = 0;

protected:
    // Observers are freed by their owners, never through this face.
    IObservador() = default;
    ~IObservador() = default;
    IObservador(const IObservador&) = default;
    IObservador& operator=(const IObservador&) = default;
};

} // namespace zorv
