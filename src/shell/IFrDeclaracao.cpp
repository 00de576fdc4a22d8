#include "shell/IFrDeclaracao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace zorv {

namespace {

bool podeFocar(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

int indicePagina(QTabWidget* pg, const QString& pagina) {
    for (int i = 0; pg && i < pg->count(); ++i)
        if (pg->widget(i)->objectName() == pagina)
            return i;
    return -1;
}

} // namespace

QString IFrDeclaracao::PaginaAtiva() {
    QTabWidget* pg = PgDeclaracao();
    if (!pg || !pg->currentWidget())
        return {};
    return pg->currentWidget()->objectName();
}

bool IFrDeclaracao::PaginaVisivel(const QString& pagina) {
    QTabWidget* pg = PgDeclaracao();
    const int i = indicePagina(pg, pagina);
    return i >= 0 && pg->isTabVisible(i);
}

bool IFrDeclaracao::MostraPagina(const QString& pagina) {
    if (!PaginaVisivel(pagina))
        return false;
    PgDeclaracao()->setCurrentIndex(indicePagina(PgDeclaracao(), pagina));
    return true;
}

void IFrDeclaracao::Habilita(bool habilitar) {
    if (QWidget* w = Widget())
        w->setEnabled(habilitar);
}

bool IFrDeclaracao::ClicaBotao(const QString& frame, const QString& botao) {
    QWidget* f = Frame(frame);
    auto* b = f ? f->findChild<QAbstractButton*>(botao) : nullptr;
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

bool IFrDeclaracao::FocaControle(const QString& frame, const QString& controle, Foco foco) {
    QWidget* f = Frame(frame);
    QWidget* w = f ? f->findChild<QWidget*>(controle) : nullptr;
    if (!w || !w->isEnabled() || (foco == Foco::SeVisivel && !w->isVisibleTo(f)))
        return false;
    w->setFocus();
    return true;
}

bool IFrDeclaracao::PodeFocar(const QString& frame, const QString& controle) {
    QWidget* f = Frame(frame);
    return f && podeFocar(f->findChild<QWidget*>(controle));
}

void IFrDeclaracao::FocaDepois(const QString& frame, const QString& controle, const QString& aba) {
    QWidget* f = Frame(frame);
    if (!f)
        return;
    if (!aba.isEmpty())
        if (auto* abas = f->findChild<QTabWidget*>(QStringLiteral("PCZorvItem")))
            if (auto* a = abas->findChild<QWidget*>(aba))
                abas->setCurrentWidget(a);
    QPointer<QWidget> alvo = f->findChild<QWidget*>(controle);
    if (!alvo)
        return;
    QTimer::singleShot(0, alvo, [alvo] {
        if (podeFocar(alvo))
            alvo->setFocus(Qt::OtherFocusReason);
    });
}

bool IFrDeclaracao::FocoDentroDe(const QString& frame, const QString& controle) {
    QWidget* f = Frame(frame);
    QWidget* bloco = f ? f->findChild<QWidget*>(controle) : nullptr;
    QWidget* foco = QApplication::focusWidget();
    return bloco && foco && (bloco == foco || bloco->isAncestorOf(foco));
}

bool IFrDeclaracao::MostraAba(const QString& frame, const QString& aba) {
    QWidget* f = Frame(frame);
    QWidget* alvo = f ? f->findChild<QWidget*>(aba) : nullptr;
    if (!alvo)
        return false;
    for (QTabWidget* abas : f->findChildren<QTabWidget*>()) {
        const int i = abas->indexOf(alvo);
        if (i >= 0 && abas->isTabVisible(i)) {
            abas->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString IFrDeclaracao::ControleComFoco() {
    QWidget* foco = QApplication::focusWidget();
    return foco ? foco->objectName() : QString();
}

} // namespace zorv
