#include "widgets/TBotaoFerramenta.h"

#include <QApplication>

#include "widgets/TFocoDoMenu.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/TZorvCustomGrid.h"
#include "widgets/TZorvMemo.h"

namespace zorv {

bool ConfirmaEdicaoPendente() {
    return ConfirmaEdicaoPendente(QApplication::focusWidget());
}

bool ConfirmaEdicaoPendente(QWidget* foco) {
    // A grid's cell editor is a child of the grid: the nearest program control commits.
    for (QWidget* w = foco; w; w = w->parentWidget()) {
        if (auto* edit = qobject_cast<TZorvCustomEdit*>(w))
            return edit->ConfirmaValor();
        if (auto* grade = dynamic_cast<TZorvCustomGrid*>(w))
            return grade->ConfirmaValor();
        if (auto* memo = dynamic_cast<TZorvMemo*>(w))
            return memo->ConfirmaValor();
        if (w->isWindow())
            break;
    }
    return true;
}

void DescartaEdicaoPendente() {
    for (QWidget* w = QApplication::focusWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* edit = qobject_cast<TZorvCustomEdit*>(w)) {
            if (edit->isModified() || edit->TextoRecusado())
                edit->Descarta();
            return;
        }
}

TBotaoFerramenta::TBotaoFerramenta(const QString& nome, const QString& dica, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(nome);
    setToolTip(dica);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        // The menu bar holding the focus for a field gives it back: that field is asked.
        TFocoDoMenu::Devolve(window());
        if (m_desfaz)
            DescartaEdicaoPendente();
        // The window's own focus: clicked while another window is active,
        // the application has none, and the field typed in is still asked.
        if (m_desfaz || ConfirmaEdicaoPendente(window()->focusWidget()))
            Q_EMIT acionado();
    });
}

} // namespace zorv
