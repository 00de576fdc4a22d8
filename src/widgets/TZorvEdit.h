#pragma once

#include <QPointer>

#include "model/IObservador.h"
#include "widgets/TZorvCustomEdit.h"

namespace zorv {

class TDadoBasico;

/// The edit of every form and frame, bound to a value (not owned) as one of
/// its observers: it follows the value's changes and forgets a value that is
/// destroyed first.
class TZorvEdit : public TZorvCustomEdit, public IObservador {
    Q_OBJECT
    Q_PROPERTY(TAlign align READ GetAlign WRITE SetAlign)
public:
    /// Where the edit sits in a parent without a layout: along one side
    /// (its other size kept) or filling the parent's client area.
    enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
    Q_ENUM(TAlign)

    explicit TZorvEdit(QWidget* parent = nullptr);
    ~TZorvEdit() override;

    /// Binds the edit (null unbinds) and shows the value's text. Binding the
    /// value already bound changes nothing: the edit is on its list once.
    void AssociaDado(TDadoBasico* Dado);
    TDadoBasico* GetDado() const { return m_dado; }

    bool TemDado() const override { return m_dado != nullptr; }
    QString GetTexto(bool Formatado) const override;
    void SetTexto(const QString& Texto) override;

    TAlign GetAlign() const { return m_align; }
    /// Places the edit now and again whenever the parent is resized.
    void SetAlign(TAlign valor);

    void ObservavelAlterado(IObservavel* sender) override;
    void ObservavelDestruido(IObservavel* sender) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    bool PodeArrastar() const override { return GetTipoDeDado() == TTipoDeDado::Numerico; }

private:
    void VigiaPai();
    void Alinha();

    TDadoBasico* m_dado = nullptr;
    TAlign m_align = alNone;
    QPointer<QWidget> m_paiVigiado;
};

} // namespace zorv
