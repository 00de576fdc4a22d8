/*
 * Carries out the form's requests on the editor by turning each `Ctl` into its design name and
 * looking the widget up again on every call. Pages come from `PgDeclaracao` and controls from
 * `Frame`, and a null on the way ends in false, none or no action. No widget is held between
 * calls, except by the deferred focus of `FocaDepois`.
 */
#include "shell/IFrDeclaracao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace zorv {

namespace {

// `isVisible` also needs every parent shown, so a control on a tab that is not current fails here.
bool podeFocar(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

int indicePagina(QTabWidget* pg, const QString& pagina) {
    // A null page control ends the loop before `count` is read, so callers may pass it unchecked.
    for (int i = 0; pg && i < pg->count(); ++i)
        if (pg->widget(i)->objectName() == pagina)
            return i;
    return -1;
}

} // namespace

std::optional<Ctl> IFrDeclaracao::PaginaAtiva() {
    QTabWidget* pg = PgDeclaracao();
    if (!pg || !pg->currentWidget())
        return std::nullopt;
    return PaginaDoNome(pg->currentWidget()->objectName());
}

bool IFrDeclaracao::PaginaVisivel(Ctl pagina) {
    QTabWidget* pg = PgDeclaracao();
    const int i = indicePagina(pg, NomeControle(pagina));
    return i >= 0 && pg->isTabVisible(i);
}

bool IFrDeclaracao::MostraPagina(Ctl pagina) {
    // A true answer also proves that the page control exists and the index is valid, so neither is
    // tested again.
    if (!PaginaVisivel(pagina))
        return false;
    PgDeclaracao()->setCurrentIndex(indicePagina(PgDeclaracao(), NomeControle(pagina)));
    return true;
}

void IFrDeclaracao::Habilita(bool habilitar) {
    if (QWidget* w = Widget())
        w->setEnabled(habilitar);
}

bool IFrDeclaracao::ClicaBotao(Ctl frame, Ctl botao) {
    QWidget* f = Frame(NomeControle(frame));
    auto* b = f ? f->findChild<QAbstractButton*>(NomeControle(botao)) : nullptr;
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

bool IFrDeclaracao::FocaControle(Ctl frame, Ctl controle, Foco foco) {
    QWidget* f = Frame(NomeControle(frame));
    QWidget* w = f ? f->findChild<QWidget*>(NomeControle(controle)) : nullptr;
    // `isVisibleTo(f)` ignores whether the frame itself is shown, so a control on a page not yet
    // in front passes, unlike in `PodeFocar`.
    if (!w || !w->isEnabled() || (foco == Foco::SeVisivel && !w->isVisibleTo(f)))
        return false;
    w->setFocus();
    return true;
}

bool IFrDeclaracao::PodeFocar(Ctl frame, Ctl controle) {
    QWidget* f = Frame(NomeControle(frame));
    return f && podeFocar(f->findChild<QWidget*>(NomeControle(controle)));
}

void IFrDeclaracao::FocaDepois(Ctl frame, Ctl controle, std::optional<Ctl> aba) {
    QWidget* f = Frame(NomeControle(frame));
    if (!f)
        return;
    // The tab comes first because the later focus test refuses a control on a hidden tab.
    if (aba)
        if (auto* abas = f->findChild<QTabWidget*>(QStringLiteral("PCZorvItem")))
            if (auto* a = abas->findChild<QWidget*>(NomeControle(*aba)))
                abas->setCurrentWidget(a);
    QPointer<QWidget> alvo = f->findChild<QWidget*>(NomeControle(controle));
    if (!alvo)
        return;
    // The test waits for the event loop, so it sees the control's state at that time; if the
    // control is destroyed earlier, the call is dropped.
    QTimer::singleShot(0, alvo, [alvo] {
        if (podeFocar(alvo))
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

bool IFrDeclaracao::FocoDentroDe(Ctl frame, Ctl controle) {
    QWidget* f = Frame(NomeControle(frame));
    QWidget* bloco = f ? f->findChild<QWidget*>(NomeControle(controle)) : nullptr;
    QWidget* foco = QApplication::focusWidget();
    // `isAncestorOf` is false for the widget itself, hence the separate equality test.
    return bloco && foco && (bloco == foco || bloco->isAncestorOf(foco));
}

bool IFrDeclaracao::MostraAba(Ctl frame, Ctl aba) {
    QWidget* f = Frame(NomeControle(frame));
    QWidget* alvo = f ? f->findChild<QWidget*>(NomeControle(aba)) : nullptr;
    if (!alvo)
        return false;
    // `indexOf` gives -1 for a tab control that does not hold the page, so the search goes on to
    // the next one.
    for (QTabWidget* abas : f->findChildren<QTabWidget*>()) {
        const int i = abas->indexOf(alvo);
        if (i >= 0 && abas->isTabVisible(i)) {
            abas->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool IFrDeclaracao::ComFoco(Ctl controle) {
    QWidget* foco = QApplication::focusWidget();
    return foco && foco->objectName() == NomeControle(controle);
}

} // namespace zorv
