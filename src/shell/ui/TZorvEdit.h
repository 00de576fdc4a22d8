#pragma once

#include "model/IObservador.h"
#include "shell/ui/TZorvCustomEdit.h"

namespace zorv {

class TDadoBasico;

/// The edit of every form and frame, bound to a value (not owned) as one of
/// its observers: it follows the value's changes and forgets a value that is
/// destroyed first.
class TZorvEdit : public TZorvCustomEdit, public IObservador {
    Q_OBJECT
public:
    explicit TZorvEdit(QWidget* parent = nullptr);
    ~TZorvEdit() override;

    /// Binds the edit (null unbinds) and shows the value's text. Binding the
    /// value already bound changes nothing: the edit is on its list once.
    void AssociaDado(TDadoBasico* Dado);
    TDadoBasico* GetDado() const { return m_dado; }

    bool TemDado() const override { return m_dado != nullptr; }
    QString GetTexto(bool Formatado) const override;
    void SetTexto(const QString& Texto) override;

    void ObservavelAlterado(IObservavel* sender) override;
    void ObservavelDestruido(IObservavel* sender) override;

protected:
    bool PodeArrastar() const override { return GetTipoDeDado() == TTipoDeDado::Numerico; }

private:
    TDadoBasico* m_dado = nullptr;
};

} // namespace zorv
