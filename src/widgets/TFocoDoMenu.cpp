#include "widgets/TFocoDoMenu.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <QTimer>

#include "widgets/DevolucaoFoco.h"

namespace zorv {

namespace {
// One per application: it goes with it.
QPointer<TFocoDoMenu>& instanciaFocoDoMenu() {
    static QPointer<TFocoDoMenu> instancia;
    return instancia;
}
} // namespace

TFocoDoMenu::TFocoDoMenu() : QObject(qApp) {
    // Ahead of every widget's own filters: no field, grid or cell editor may
    // take the bar's focus as its exit.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TFocoDoMenu::QtMudou);
}

TFocoDoMenu& TFocoDoMenu::Instancia() {
    QPointer<TFocoDoMenu>& instancia = instanciaFocoDoMenu();
    if (!instancia)
        instancia = new TFocoDoMenu();
    return *instancia;
}

void TFocoDoMenu::Desliga(const QObject* receptor) {
    if (TFocoDoMenu* f = instanciaFocoDoMenu())
        f->disconnect(receptor);
}

void TFocoDoMenu::Vigia(QMenuBar* barra) {
    TFocoDoMenu& f = Instancia();
    std::erase_if(f.m_barras, [](const Barra& b) { return !b.barra; });
    if (!f.Da(barra))
        f.m_barras.push_back({barra, {}, {}, false});
}

bool TFocoDoMenu::Barra::DaJanela(const QWidget* w) const {
    return w && barra && w != barra && !barra->isAncestorOf(w) && w->window() == barra->window();
}

TFocoDoMenu::Barra* TFocoDoMenu::Da(const QWidget* barra) {
    const auto b = std::find_if(m_barras.begin(), m_barras.end(),
                                [barra](const Barra& x) { return x.barra && x.barra == barra; });
    return b == m_barras.end() ? nullptr : &*b;
}

void TFocoDoMenu::Devolve(QWidget* janela) {
    QWidget* foco = janela ? janela->focusWidget() : nullptr;
    Barra* b = foco ? Instancia().Da(foco) : nullptr;
    if (b && b->segurado)
        b->segurado->setFocus(Qt::MenuBarFocusReason);
}

QWidget* TFocoDoMenu::DeixadoSemSaida(const QWidget* janela) {
    TFocoDoMenu* f = instanciaFocoDoMenu();
    if (!f || !janela || janela->isActiveWindow())
        return nullptr;
    for (const Barra& b : f->m_barras)
        if (b.barra && b.barra->window() == janela && b.clicadaInativa && b.ultimo &&
            b.ultimo->window() == janela && b.ultimo != janela->focusWidget())
            return b.ultimo;
    return nullptr;
}

bool TFocoDoMenu::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonPress && objeto->isWidgetType()) {
        // Qt gives the clicked control the focus before the window is active
        // again, and the field that had it sees no exit.
        auto* w = static_cast<QWidget*>(objeto);
        for (Barra& b : m_barras) {
            if (!b.barra || w->window() != b.barra->window() || w->isActiveWindow())
                continue;
            b.clicadaInativa = true;
            // The click took the focus from a field unseen: the window is
            // made active now, so that field's exit runs (with the control
            // clicked as where the focus goes) before the click acts, not
            // after it chose a row or opened a cell. Refused, it goes nowhere.
            QWidget* janela = w->window();
            QWidget* clicado = janela->focusWidget();
            if (b.ultimo && b.ultimo->window() == janela && clicado && clicado != b.ultimo &&
                !b.ultimo->isAncestorOf(clicado)) {
                const unsigned long long recusas = RecusasDitas();
                QApplication::setActiveWindow(janela);
                if (RecusasDitas() != recusas)
                    return true;
            }
            break;
        }
        return false;
    }
    if ((tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) || !objeto->isWidgetType() || m_barras.empty())
        return false;
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    auto* w = static_cast<QWidget*>(objeto);
    if (Barra* b = Da(w)) {
        // A menu of the bar opened, or another window: the bar still holds the focus.
        if (tipo == QEvent::FocusOut && motivo != Qt::PopupFocusReason &&
            motivo != Qt::ActiveWindowFocusReason) {
            QWidget* destino = QApplication::focusWidget();
            QWidget* campo = b->segurado ? b->segurado.data() : b->ultimo.data();
            if (campo && destino != campo && b->DaJanela(destino)) {
                // Gone elsewhere from the bar: the field is left now, for there.
                b->semSaida = false;
                QFocusEvent saida(QEvent::FocusOut,
                                  motivo == Qt::MenuBarFocusReason ? Qt::OtherFocusReason : motivo);
                QCoreApplication::sendEvent(campo, &saida);
            }
        }
        // Back in the window with the bar no longer in use: the field takes its focus again.
        if (tipo == QEvent::FocusIn && motivo == Qt::ActiveWindowFocusReason && !b->barra->activeAction()) {
            QPointer<QMenuBar> barra = b->barra;
            QTimer::singleShot(0, this, [barra] {
                if (barra)
                    Devolve(barra->window());
            });
        }
        return false;
    }
    for (Barra& b : m_barras) {
        if (!b.DaJanela(w))
            continue;
        if (tipo == QEvent::FocusIn) {
            // The field the bar gave the focus back to never saw it go.
            const bool volta = w == b.segurado && b.semSaida && motivo == Qt::MenuBarFocusReason;
            QPointer<QWidget> deixado = std::exchange(b.ultimo, w);
            const bool clicada = std::exchange(b.clicadaInativa, false);
            b.semSaida = false;
            if (motivo == Qt::ActiveWindowFocusReason && clicada && deixado && deixado != w &&
                deixado->window() == w->window()) {
                // Back by a click elsewhere: the field is left now, as by that
                // click. Its rule may keep the user there: the focus this window
                // came back with is then gone already.
                QPointer<QWidget> destino(w);
                QFocusEvent saida(QEvent::FocusOut, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(deixado, &saida);
                return !destino || QApplication::focusWidget() != destino;
            }
            return volta;
        }
        if (motivo == Qt::MenuBarFocusReason && QApplication::focusWidget() == b.barra) {
            b.semSaida = true;
            return true;
        }
        return false;
    }
    return false;
}

void TFocoDoMenu::QtMudou(QWidget* antes, QWidget* agora) {
    for (Barra& b : m_barras) {
        if (!b.barra)
            continue;
        if (agora == b.barra) {
            // The bar takes the focus for the field it came from, or keeps holding it.
            if (b.DaJanela(antes))
                b.segurado = antes;
            else if (!b.segurado)
                b.segurado = b.ultimo;
            return;
        }
        if (antes == b.barra) {
            // Its own menu or another window: still held.
            if (!b.DaJanela(agora))
                return;
            QPointer<QWidget> campo = std::exchange(b.segurado, nullptr);
            if (agora == campo)
                return;
            Q_EMIT Mudou(campo ? campo.data() : antes, agora);
            return;
        }
        // A field of the window has the focus, not by the bar (back from a box
        // or another window): the bar holds it for nobody now, or its next
        // use would give the focus back to a field left long ago.
        if (b.DaJanela(agora))
            b.segurado = nullptr;
    }
    Q_EMIT Mudou(antes, agora);
}

} // namespace zorv
