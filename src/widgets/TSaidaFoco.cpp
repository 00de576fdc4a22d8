#include "widgets/TSaidaFoco.h"

#include <utility>

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

#include "widgets/DevolucaoFoco.h"
#include "widgets/TFocoDoMenu.h"
#include "widgets/TZorvCustomEdit.h"

namespace zorv {

namespace {

// Process-wide: any window's refusal cancels the command the main window was running.
std::function<void()>& aoRecusar() {
    static std::function<void()> fn;
    return fn;
}

// Process-wide: the field that refused last, in whichever window, for the frame that asks after it.
QPointer<QWidget>& recusado() {
    static QPointer<QWidget> campo;
    return campo;
}

// Why the field whose rule runs now is left.
Qt::FocusReason g_motivo = Qt::OtherFocusReason;

// Exits to another window (a message box, a menu, a popup) are not exits of the page.
bool saidaDaPagina(Qt::FocusReason motivo) {
    return motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
           motivo == Qt::MouseFocusReason || motivo == Qt::ShortcutFocusReason ||
           motivo == Qt::OtherFocusReason;
}

} // namespace

TSaidaFoco::TSaidaFoco(QWidget* campo, Regra regra)
    : QObject(campo), m_campo(campo), m_metaCampo(campo->metaObject()), m_regra(std::move(regra)) {}

TSaidaFoco* TSaidaFoco::Instala(QWidget* campo, Regra regra) {
    auto* saida = new TSaidaFoco(campo, std::move(regra));
    // A field watched once it holds the focus is entered already.
    saida->m_dentro = campo->hasFocus();
    campo->installEventFilter(saida);
    for (QWidget* proxy = campo->focusProxy(); proxy; proxy = proxy->focusProxy())
        proxy->installEventFilter(saida);
    return saida;
}

void TSaidaFoco::SetAoRecusar(std::function<void()> fn) {
    aoRecusar() = std::move(fn);
}

void TSaidaFoco::AvisaRecusa() {
    ContaRecusa();
    if (aoRecusar())
        aoRecusar()();
}

bool TSaidaFoco::Devolvendo() {
    return DevolvendoFoco();
}

QWidget* TSaidaFoco::Recusado() {
    return recusado();
}

Qt::FocusReason TSaidaFoco::Motivo() {
    return g_motivo;
}

bool TSaidaFoco::Vigia(const QWidget* w) const {
    for (const QWidget* c = m_campo; c; c = c->focusProxy())
        if (c == w)
            return true;
    return false;
}

bool TSaidaFoco::SaiDoCampo(QWidget* destino) {
    // A refusal of this move is being given back: the move stops, said once.
    if (QWidget* r = recusado(); r && r->isVisible())
        return false;
    QWidget* janela = destino ? destino->window() : nullptr;
    // A menu bar used by the keyboard holds the focus for the field: the field is asked.
    TFocoDoMenu::Devolve(janela);
    // The window's own focus: a box up over it leaves that in place.
    QWidget* foco = janela ? janela->focusWidget() : nullptr;
    // A click while another window was active (the tree, a button) moved the
    // focus unseen: the field it left is asked, not the control clicked.
    if (QWidget* deixado = TFocoDoMenu::DeixadoSemSaida(janela))
        foco = deixado;
    if (!foco || DevolvendoFoco())
        return true;
    // A text the value refused is still the user's: it is handed over again
    // rather than dropped by a way out that leaves the page.
    for (QWidget* w = foco; w && w != janela; w = w->parentWidget()) {
        if (auto* e = qobject_cast<TZorvCustomEdit*>(w)) {
            if (e->TextoRecusado())
                e->setModified(true);
            break;
        }
    }
    for (QWidget* w = foco; w && w != janela; w = w->parentWidget()) {
        for (QObject* filho : w->children()) {
            auto* saida = dynamic_cast<TSaidaFoco*>(filho);
            if (!saida || !saida->Vigia(foco))
                continue;
            if (!saida->m_ativo || saida->m_avaliando || saida->m_saidaAceita ||
                saida->m_campo->metaObject() != saida->m_metaCampo)
                return true;
            saida->m_avaliando = true;
            const Qt::FocusReason antes = std::exchange(g_motivo, Qt::OtherFocusReason);
            const unsigned long long recusas = RecusasDitas();
            const bool aceita = saida->m_regra ? saida->m_regra(destino) : true;
            g_motivo = antes;
            saida->m_avaliando = false;
            if (!aceita) {
                saida->Recusa(Qt::OtherFocusReason);
                return false;
            }
            // Refused on the way, said and its focus placed by the page: the
            // field is not left, and its next exit is checked again.
            if (RecusasDitas() != recusas)
                return false;
            saida->m_saidaAceita = true;
            return true;
        }
    }
    return true;
}

namespace {

// The click whose focus the field refused goes nowhere: the control aimed
// at does not act on it (a combo would open, a list would choose).
class TCliqueRecusado : public QObject {
public:
    TCliqueRecusado() {
        qApp->installEventFilter(this);
        // Only the click being given now; none that comes later.
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void TSaidaFoco::Recusa(Qt::FocusReason motivo) {
    ContaRecusa();
    if (motivo == Qt::MouseFocusReason)
        new TCliqueRecusado;
    recusado() = m_campo;
    if (aoRecusar())
        aoRecusar()();
    QTimer::singleShot(0, this, &TSaidaFoco::Devolve);
}

bool TSaidaFoco::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::FocusIn:
        m_dentro = true;
        m_saidaAceita = false;
        break;
    // Typed into again: its next exit is checked again.
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
        m_saidaAceita = false;
        break;
    default:
        break;
    }
    if (evento->type() != QEvent::FocusOut)
        return QObject::eventFilter(objeto, evento);
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    // A focus that moved on again before it reached the field (a refusal of
    // the field being left took it back): the field was never entered, so it
    // is not left either.
    const bool entrou = saidaDaPagina(motivo) ? std::exchange(m_dentro, false) : m_dentro;
    if (!entrou || !m_ativo || m_avaliando || DevolvendoFoco() || !m_campo)
        return QObject::eventFilter(objeto, evento);
    // A field being destroyed gives up its focus as a plain widget: its rule cannot run on it.
    if (m_campo->metaObject() != m_metaCampo)
        return QObject::eventFilter(objeto, evento);
    if (!saidaDaPagina(motivo))
        return QObject::eventFilter(objeto, evento);
    // A way out asked this field already and it stands as it was then.
    if (std::exchange(m_saidaAceita, false))
        return QObject::eventFilter(objeto, evento);
    QWidget* destino = QApplication::focusWidget();
    if (destino && (destino == m_campo || m_campo->isAncestorOf(destino)))
        return QObject::eventFilter(objeto, evento);
    if (destino && destino->window() != m_campo->window())
        return QObject::eventFilter(objeto, evento);

    m_avaliando = true;
    const Qt::FocusReason antes = std::exchange(g_motivo, motivo);
    const unsigned long long recusas = RecusasDitas();
    const bool aceita = m_regra ? m_regra(destino) : true;
    g_motivo = antes;
    m_avaliando = false;
    // Refused on the way by the page, which places the focus itself: the
    // click goes nowhere all the same.
    if (aceita && RecusasDitas() != recusas && motivo == Qt::MouseFocusReason)
        new TCliqueRecusado;
    if (!aceita) {
        Recusa(motivo);
        // A refused exit is no exit: the field keeps its text as typed (the
        // edit would otherwise show its value's last text over it).
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void TSaidaFoco::Devolve() {
    if (recusado() == m_campo)
        recusado() = nullptr;
    if (!m_campo || !m_campo->isVisible() || !m_campo->isEnabled())
        return;
    const DevolucaoFoco devolucao;
    m_campo->setFocus(Qt::OtherFocusReason);
}

} // namespace zorv
