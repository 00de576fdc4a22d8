/*
 * Implements a button that paints itself from a colour scheme and handles mouse and keyboard
 * itself. The handlers change m_estado, CoresAtuais picks the colours for it, and Imagem passes
 * everything to TDesenhoBotao::Pinta for paintEvent to draw. Mouse, Space, Enter and the caption's
 * accelerator all end in Click. An event filter on the surrounding window adds the Enter and Esc
 * keys of default and cancel buttons, and VigiaJanela keeps that filter on the right window.
 */
#include "widgets/TZorvButton.h"

#include <QDialog>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zorv {

TZorvButton::TZorvButton(QWidget* parent)
    : QAbstractButton(parent), m_scheme(std::make_unique<TSchemeColors>()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    resize(75, 25);
    VigiaJanela();
}

TZorvButton::~TZorvButton() {
    if (m_janelaVigiada)
        m_janelaVigiada->removeEventFilter(this);
}

void TZorvButton::SetScheme(const TSchemeColors* scheme) {
    // The colours are copied into the button's own scheme, so later changes to the passed object
    // do not show here. Null and the button's own scheme change nothing.
    if (!scheme || scheme == m_scheme.get())
        return;
    *m_scheme = *scheme;
    update();
}

void TZorvButton::SetCtl3D(bool v) {
    m_ctl3d = v;
    update();
}

void TZorvButton::SetLayout(TButtonLayout v) {
    m_layout = v;
    update();
}

void TZorvButton::SetGlyph(const QImage& glyph) {
    m_glyph = glyph;
    // An image without height keeps the current number of glyphs.
    if (glyph.height() > 0)
        m_numGlyphs = TDesenhoBotao::NumGlyphsDe(glyph.width(), glyph.height(), m_numGlyphs);
    update();
}

void TZorvButton::SetSpacing(int v) {
    m_spacing = v;
    update();
}

void TZorvButton::SetTransparentGlyph(bool v) {
    m_transparentGlyph = v;
    update();
}

void TZorvButton::SetGradient(bool v) {
    m_gradient = v;
    update();
}

void TZorvButton::SetNumGlyphs(int v) {
    // Values outside 1 to 4 are moved to the nearest end: 0 becomes 1 and 9 becomes 4.
    v = qBound(1, v, 4);
    if (v != m_numGlyphs) {
        m_numGlyphs = v;
        update();
    }
}

void TZorvButton::SetFlat(bool v) {
    m_flat = v;
    update();
}

TDesenhoBotao::Cores TZorvButton::CoresAtuais() const {
    // Each state has six colours in a row in Indice, in the same order, so the face index leads to
    // the other five. Pressed starts at DownColorFace, 12, and reads 12 to 17. Reordering the enum
    // would mix up the colours. Disabled wins over the mouse state.
    int base = TSchemeColors::ColorFace;
    if (!isEnabled())
        base = TSchemeColors::DisabledColorFace;
    else if (m_estado == TDesenhoBotao::Quente)
        base = TSchemeColors::OverColorFace;
    else if (m_estado == TDesenhoBotao::Pressionado)
        base = TSchemeColors::DownColorFace;
    const TSchemeColors& s = *m_scheme;
    return {s.GetColor(base),     s.GetColor(base + 1), s.GetColor(base + 2),
            s.GetColor(base + 3), s.GetColor(base + 4), s.GetColor(base + 5)};
}

QImage TZorvButton::Imagem() const {
    TDesenhoBotao::Parametros p;
    p.tamanho = size();
    p.estado = m_estado;
    p.habilitado = isEnabled();
    p.focado = m_focado;
    p.gradiente = m_gradient;
    p.plano = m_flat;
    p.ctl3d = m_ctl3d;
    p.cores = CoresAtuais();
    p.corFoco = m_scheme->GetColor(TSchemeColors::ColorFocus);
    p.canetaFoco = TDesenhoBotao::Caneta(m_scheme->GetStyleFocus());
    p.legenda = text();
    p.fonte = font();
    p.glyph = m_glyph;
    p.numGlyphs = m_numGlyphs;
    p.layout = m_layout;
    p.espaco = m_spacing;
    p.glyphTransparente = m_transparentGlyph;
    return TDesenhoBotao::Pinta(p);
}

void TZorvButton::paintEvent(QPaintEvent* e) {
    Q_UNUSED(e);
    QPainter g(this);
    g.drawImage(0, 0, Imagem());
}

void TZorvButton::MudaEstado(TDesenhoBotao::Estado estado) {
    if (m_estado != estado) {
        m_estado = estado;
        update();
    }
}

void TZorvButton::Click() {
    // done() comes before clicked, so the dialog's result is set and it is hidden when the
    // handlers run; exec returns after they finish. Click does not test isEnabled: the accelerator
    // and TeclaDeDialogo do so first, and Qt gives a disabled widget no mouse or key input.
    if (auto* dialogo = qobject_cast<QDialog*>(window()); dialogo && m_modalResult != 0 && dialogo->isModal())
        dialogo->done(m_modalResult);
    m_estado = TDesenhoBotao::Normal;
    update();
    Q_EMIT clicked(false);
}

bool TZorvButton::hitButton(const QPoint& pos) const {
    // The first row and column count as outside: at 75 by 25, x runs from 1 to 74 and y from 1 to
    // 24.
    return pos.x() > 0 && pos.y() > 0 && pos.x() < width() && pos.y() < height();
}

void TZorvButton::enterEvent(QEnterEvent* e) {
    // Coming back with the left button still held shows the pressed look again, because
    // m_pressionado outlasts the leave event that reset m_estado.
    if (m_hotTrack)
        MudaEstado(m_pressionado ? TDesenhoBotao::Pressionado : TDesenhoBotao::Quente);
    e->accept();
}

void TZorvButton::leaveEvent(QEvent* e) {
    MudaEstado(TDesenhoBotao::Normal);
    e->accept();
}

void TZorvButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    m_pressionado = true;
    MudaEstado(TDesenhoBotao::Pressionado);
    if (focusPolicy() & Qt::TabFocus)
        setFocus(Qt::MouseFocusReason);
    e->accept();
}

void TZorvButton::mouseMoveEvent(QMouseEvent* e) {
    // The base class is not called, since the pressed look is kept in m_estado and not in its own
    // down flag.
    e->accept();
}

void TZorvButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressionado) {
        e->ignore();
        return;
    }
    m_pressionado = false;
    e->accept();
    // Released outside, the button keeps its pressed look until the mouse leaves.
    if (hitButton(e->position().toPoint())) {
        // Click sets the state back to normal, so the hot look is given again afterwards, provided
        // the mouse is still over the button once the handlers have run.
        MudaEstado(m_hotTrack ? TDesenhoBotao::Quente : TDesenhoBotao::Normal);
        Click();
        if (m_hotTrack && underMouse())
            MudaEstado(TDesenhoBotao::Quente);
    }
}

void TZorvButton::keyPressEvent(QKeyEvent* e) {
    // Space shows the button pressed and clicks on release, whereas Enter clicks at once.
    // Auto-repeat is left out so that holding Space does not count as several presses.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        MudaEstado(TDesenhoBotao::Pressionado);
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        Click();
        e->accept();
        return;
    }
    e->ignore();
}

void TZorvButton::keyReleaseEvent(QKeyEvent* e) {
    // Losing the focus or the mouse leaving resets the state, and releasing Space after that does
    // not click.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && m_estado == TDesenhoBotao::Pressionado) {
        m_estado = TDesenhoBotao::Normal;
        update();
        Click();
        e->accept();
        return;
    }
    e->ignore();
}

void TZorvButton::focusInEvent(QFocusEvent* e) {
    m_focado = true;
    update();
    QWidget::focusInEvent(e);
}

void TZorvButton::focusOutEvent(QFocusEvent* e) {
    m_focado = false;
    m_estado = TDesenhoBotao::Normal;
    update();
    QWidget::focusOutEvent(e);
}

void TZorvButton::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange)
        update();
    QAbstractButton::changeEvent(e);
}

bool TZorvButton::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Shortcut:
        // The caption's accelerator clicks at once.
        if (isEnabled())
            Click();
        return true;
    case QEvent::ParentChange:
    // Runs before the base class handles the event, and does nothing if the window is the same as
    // before.
    case QEvent::Show:
        // An ancestor may have moved into another window since the last look.
        VigiaJanela();
        break;
    default:
        break;
    }
    const bool r = QAbstractButton::event(e);
    if (e->type() == QEvent::DynamicPropertyChange || e->type() == QEvent::Polish)
        update();
    return r;
}

void TZorvButton::SetDefault(bool v) {
    if (m_default == v)
        return;
    m_default = v;
    VigiaJanela();
    update();
}

void TZorvButton::VigiaJanela() {
    QWidget* janela = window();
    // A button without a parent is its own window and watches none.
    if (janela == this)
        janela = nullptr;
    if (janela == m_janelaVigiada)
        return;
    // The filter is taken off the old window first, so that keys pressed there no longer click
    // this button.
    if (m_janelaVigiada)
        m_janelaVigiada->removeEventFilter(this);
    m_janelaVigiada = janela;
    if (janela)
        janela->installEventFilter(this);
}

// Enter and Esc that no control took reach the form: the default button takes
// them all, a cancel button Esc.
bool TZorvButton::TeclaDeDialogo(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    if (!enter && !esc)
        return false;
    if (!isEnabled() || !isVisible())
        return false;
    if (m_default) {
        Click();
        return true;
    }
    // Enter on the keypad carries KeypadModifier, so keyPressEvent lets it pass. This mask tests
    // Shift, Ctrl and Alt alone, and the key clicks the focused button here.
    const bool semModificador =
        (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (semModificador && ((enter && hasFocus()) || (esc && m_cancel)) && (focusPolicy() & Qt::TabFocus)) {
        Click();
        return true;
    }
    return false;
}

bool TZorvButton::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == m_janelaVigiada && e->type() == QEvent::KeyPress) {
        // Returning true ends the key's way, so QDialog's own handling of Enter and Esc does not
        // run. If several buttons watch one window, the filter installed last is asked first.
        if (TeclaDeDialogo(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
    }
    return QAbstractButton::eventFilter(objeto, e);
}

} // namespace zorv
