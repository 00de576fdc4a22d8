/*
 * Shows the pending-issues window and controls its life. ExibePendencias creates or reuses the
 * single window and starts Timer1, which runs the verification with the main form disabled.
 * Closing during a run only asks it to stop; Timer2 then waits for the end and closes again.
 * LiberaPendencias ends the window's registration and resets the flag in TErros that the
 * constructor set.
 */
#include "model/ui/TFoPendencias.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>

#include "model/TContribuinte.h"
#include "model/TErros.h"
#include "model/TZorv.h"
#include "widgets/JanelaAberta.h"
#include "widgets/TFrZorvVerifica.h"
#include "platform/hooks/UiHooks.h"
#include "reports/TGeradorRelPendencias.h"
#include "ui_TFoPendencias.h"

namespace zorv {

namespace {

// Falls back to the active window, which can be null; the window then works without an owner and
// skips the placing and disabling steps.
QWidget* formPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Zorv2013"))
            return w;
    return QApplication::activeWindow();
}

} // namespace

// The window is not a child of the main form: disabling the main form for
// the run would disable it too. It goes with the main form all the same.
TFoPendencias::TFoPendencias(QWidget* dono, TZorv& zorv)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_dono(dono), m_zorv(zorv),
      m_ui(std::make_unique<Ui::TFoPendencias>()) {
    m_ui->setupUi(this);
    m_frame = m_ui->FrZorvVerifica;
    m_frame->SetImprime(ImprimeRelPendencias);
    m_timer1.setInterval(100);
    m_timer1.setSingleShot(true);
    m_timer2.setInterval(100);
    connect(&m_timer1, &QTimer::timeout, this, &TFoPendencias::Timer1Timer);
    connect(&m_timer2, &QTimer::timeout, this, &TFoPendencias::Timer2Timer);
    // With this as context, the connection disappears when the window is destroyed first.
    if (dono)
        connect(dono, &QObject::destroyed, this, [] { LiberaPendencias(); });
    TErros::SetPendenciasAbertas(true);
    // Keys reach the window before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The window filters itself as well, for keys delivered to it directly. Controls created after
    // this point would not be filtered.
    installEventFilter(this);
}

// A window already released must leave the flag alone, since a newer window may have set it again.
TFoPendencias::~TFoPendencias() {
    // Deleted while still open (not through LiberaPendencias).
    if (JanelaAberta<TFoPendencias>() == this)
        TErros::SetPendenciasAbertas(false);
}

void TFoPendencias::SetAoPosicionar(const TVerificacaoPendencias::FnPosiciona& aoPosicionar) {
    m_frame->Verificacao().SetAoPosicionar(aoPosicionar);
}

void TFoPendencias::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!m_dono)
        return;
    const QRect area = m_dono->frameGeometry();
    // Centres the window over its owner, near the bottom edge. The 12 pixel margin is for 96 dpi:
    // at 144 dpi the scale is 1.5 and the margin 18.
    const qreal escala = screen() ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
    const int x = area.left() + (area.width() - frameGeometry().width()) / 2;
    const int y = area.bottom() - qRound(12 * escala) - frameGeometry().height();
    move(x, y);
}

void TFoPendencias::Timer1Timer() {
    m_timer1.stop();
    m_frame->Verificacao().SetDeclaracoes({m_zorv.GetAnoCalendario() + m_zorv.GetContribuinte().GetNiBase()});
    if (m_dono)
        m_dono->setEnabled(false);
    // Re-enables the owner on every way out, including an exception the handler below does not
    // catch; otherwise the main form would stay locked.
    const auto reabilita = qScopeGuard([dono = m_dono] {
        if (dono)
            dono->setEnabled(true);
    });
    int contador = 0;
    try {
        m_frame->ExecutaVerificacao(contador);
    } catch (const std::exception& e) {
        // Not through the gate: it is silent while this window exists.
        uiHooks().showMessage(QString::fromUtf8(e.what()), QStringLiteral("Erro"), UiHooks::IconError);
    }
}

void TFoPendencias::closeEvent(QCloseEvent* evento) {
    TVerificacaoPendencias& v = m_frame->Verificacao();
    // Set before testing for the end, so that a running verification learns it must stop. The
    // close is refused meanwhile, because the run is still using this window and its frame.
    v.SetInterrompida(true);
    if (!v.Terminada()) {
        evento->ignore();
        m_timer2.start();
        return;
    }
    evento->accept();
    m_frame->Finaliza();
    LiberaPendencias();
}

void TFoPendencias::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange || !isMinimized() || !m_dono)
        return;
    // Minimised to show a located field: where nothing iconifies it (no
    // window manager) it goes below the form, and the form takes the keys.
    lower();
    m_dono->activateWindow();
}

// Polls every 100 ms. Once the run has ended, close() enters closeEvent again and this time it is
// accepted.
void TFoPendencias::Timer2Timer() {
    if (!m_frame->Verificacao().Terminada())
        return;
    m_timer2.stop();
    close();
}

bool TFoPendencias::teclaEngolida(const QKeyEvent& tecla) const {
    if (tecla.key() == Qt::Key_Alt || tecla.key() == Qt::Key_D)
        return true;
    // Alt+F4 is let through so the window can still be closed from the keyboard; Alt+P, for
    // example, is swallowed.
    return (tecla.modifiers() & Qt::AltModifier) && tecla.key() != Qt::Key_F4;
}

bool TFoPendencias::eventFilter(QObject* objeto, QEvent* evento) {
    // Both event types are delivered as QKeyEvent, which makes the cast valid.
    if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride) &&
        teclaEngolida(*static_cast<QKeyEvent*>(evento))) {
        // An accepted override keeps the key from the accelerators too.
        evento->accept();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void ExibePendencias(TZorv& zorv, const TVerificacaoPendencias::FnPosiciona& aoPosicionar) {
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    if (!janela)
        janela = new TFoPendencias(formPrincipal(), zorv);
    janela->SetAoPosicionar(aoPosicionar);
    janela->showNormal();
    janela->raise();
    // Starting a timer that is already counting restarts it, so two quick calls lead to one run.
    janela->Timer1().start();
}

// Does nothing when no window is open, so the close event and the owner's destruction can both
// call it.
void LiberaPendencias() {
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    if (!janela)
        return;
    // Must come before the deferred deletion: FechaPendencias looks for the window right after
    // close(), while the object may still exist.
    EncerraJanela(*janela);
    TErros::SetPendenciasAbertas(false);
    janela->hide();
    // Deferred because this can run inside the window's own closeEvent, where deleting it at once
    // would destroy the object in use.
    janela->deleteLater();
}

// False means a verification was still running and the close was put off; the window then closes
// by itself later, and the caller must not assume it is gone.
bool FechaPendencias() {
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    if (!janela)
        return true;
    janela->close();
    return JanelaAberta<TFoPendencias>() == nullptr;
}

// The report is taken from the open window's frame, so without a window there is nothing to print.
// The preview flag has to be set before the print handler runs.
void RelatorioPendencias(bool visualizar) {
    TFoPendencias* janela = JanelaAberta<TFoPendencias>();
    if (!janela)
        return;
    TFrZorvVerifica& frame = janela->Frame();
    frame.Verificacao().SetVisualizar(visualizar);
    frame.BbImprimirClick();
}

} // namespace zorv
