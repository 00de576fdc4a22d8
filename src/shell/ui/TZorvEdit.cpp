/*
 * Keeps an edit's text in step with its bound value through the value's observer list: binding
 * moves the registration from the old value to the new one, and each change notice reloads the
 * text. While the edit has focus it shows the plain text, otherwise the formatted one.
 */
#include "shell/ui/TZorvEdit.h"

#include "model/TDadoBasico.h"

namespace zorv {

TZorvEdit::TZorvEdit(QWidget* parent) : TZorvCustomEdit(parent) {}

TZorvEdit::~TZorvEdit() {
    if (m_dado)
        m_dado->RemoveObservador(this);
}

void TZorvEdit::AssociaDado(TDadoBasico* Dado) {
    if (Dado != m_dado) {
        if (m_dado)
            m_dado->RemoveObservador(this);
        m_dado = Dado;
        if (m_dado)
            m_dado->AdicionaObservador(this);
    }
    setText(GetTexto(!hasFocus()));
}

QString TZorvEdit::GetTexto(bool Formatado) const {
    if (!m_dado)
        return QString();
    return Formatado ? m_dado->GetTextoFormatado() : m_dado->GetTexto();
}

void TZorvEdit::SetTexto(const QString& Texto) {
    if (m_dado)
        m_dado->SetTexto(Texto);
}

void TZorvEdit::ObservavelAlterado(IObservavel* sender) {
    Q_UNUSED(sender);
    setText(GetTexto(!hasFocus()));
}

void TZorvEdit::ObservavelDestruido(IObservavel* sender) {
    // Clearing the pointer keeps the destructor from calling a value that is gone.
    if (static_cast<IObservavel*>(m_dado) == sender)
        m_dado = nullptr;
}

} // namespace zorv
