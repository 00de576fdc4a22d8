/*
 * Keeps a line edit and a TDadoBasico in step through the value's observer list: SetTexto sends
 * text to the value, and the value's change notice comes back to rewrite the edit. Focus decides
 * the form shown, plain text while the edit has it and formatted text otherwise. Separately, the
 * edit can hold itself to a side of its parent, watching the parent's resizes through an event
 * filter.
 */
#include "widgets/TZorvEdit.h"

#include <QEvent>

#include "model/TDadoBasico.h"
#include "model/TMonetario.h"

namespace zorv {

TZorvEdit::TZorvEdit(QWidget* parent) : TZorvCustomEdit(parent) {}

TZorvEdit::~TZorvEdit() {
    if (m_dado)
        m_dado->RemoveObservador(this);
}

void TZorvEdit::AssociaDado(TDadoBasico* Dado) {
    if (Dado != m_dado) {
        // The old value has to drop this edit before m_dado moves on, or it would go on notifying
        // an edit that shows another value.
        if (m_dado)
            m_dado->RemoveObservador(this);
        m_dado = Dado;
        if (m_dado)
            m_dado->AdicionaObservador(this);
        // Amounts stand to the right, as in every grid of the program.
        if (dynamic_cast<const TMonetario*>(m_dado))
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Reached also when the bound value is passed again, which refreshes the text; with null the
    // edit turns empty.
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

void TZorvEdit::SetAlign(TAlign valor) {
    m_align = valor;
    VigiaPai();
    Alinha();
}

bool TZorvEdit::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) {
        VigiaPai();
        Alinha();
    }
    return TZorvCustomEdit::event(e);
}

bool TZorvEdit::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == m_paiVigiado && e->type() == QEvent::Resize)
        Alinha();
    return TZorvCustomEdit::eventFilter(objeto, e);
}

void TZorvEdit::VigiaPai() {
    QWidget* pai = m_align == alNone ? nullptr : parentWidget();
    // With alNone `pai` is null, so the code below only takes the old filter off.
    if (pai == m_paiVigiado)
        return;
    if (m_paiVigiado)
        m_paiVigiado->removeEventFilter(this);
    m_paiVigiado = pai;
    if (pai)
        pai->installEventFilter(this);
}

void TZorvEdit::Alinha() {
    QWidget* pai = parentWidget();
    if (!pai || m_align == alNone)
        return;
    const QRect r = pai->contentsRect();
    const QSize t = size();
    switch (m_align) {
    case alTop:
        setGeometry(r.left(), r.top(), r.width(), t.height());
        break;
    case alBottom:
        // QRect::bottom() is top + height - 1: in an area 100 high starting at 0 it is 99, so an
        // edit 20 high goes to 99 + 1 - 20 = 80 and touches the edge.
        setGeometry(r.left(), r.bottom() + 1 - t.height(), r.width(), t.height());
        break;
    case alLeft:
        setGeometry(r.left(), r.top(), t.width(), r.height());
        break;
    case alRight:
        setGeometry(r.right() + 1 - t.width(), r.top(), t.width(), r.height());
        break;
    case alClient:
        setGeometry(r);
        break;
    case alNone:
        break;
    }
}

void TZorvEdit::ObservavelAlterado(IObservavel* sender) {
    Q_UNUSED(sender);
    setText(GetTexto(!hasFocus()));
}

void TZorvEdit::ObservavelDestruido(IObservavel* sender) {
    // Forgetting the dead value keeps the destructor and AssociaDado from calling RemoveObservador
    // on it.
    if (static_cast<IObservavel*>(m_dado) == sender)
        m_dado = nullptr;
}

} // namespace zorv
