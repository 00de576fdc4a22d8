/*
 * Helpers for forms: moving the focus and filling a combo. The focus functions walk candidates in
 * order and stop at the first that qualifies. The combo's colours are set in its own palette, so a
 * later fill has to undo the grey of an earlier empty one.
 */
#include "widgets/UtilForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPalette>

#include "model/TNatureza.h"
#include "model/TNaturezas.h"
#include "model/TZorv.h"
#include "widgets/PaletaEditor.h"

namespace zorv {

namespace {

// Can take the focus through Tab: as Qt's own Tab chain decides.
bool aceitaTab(QWidget* w, QWidget* janela) {
    // A control with a focus proxy is passed over, since it would hand the focus on. Visibility is
    // judged up to the window, so a control inside a hidden panel does not qualify.
    return w->window() == janela && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
           w->isVisibleTo(janela);
}

void pintaFundo(QComboBox* combo, const QColor& cor) {
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, cor);
    p.setColor(QPalette::Button, cor);
    combo->setPalette(p);
}

} // namespace

bool EnviaTecla(int tecla, Qt::KeyboardModifiers shift, bool /*estendida*/) {
    if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab)
        return false;
    const bool avanca = tecla == Qt::Key_Tab && !(shift & Qt::ShiftModifier);
    QWidget* atual = QApplication::focusWidget();
    if (!atual)
        return false;
    QWidget* janela = atual->window();
    QWidget* w = atual;
    // The chain is circular, so coming back to the starting control ends the search.
    do {
        w = avanca ? w->nextInFocusChain() : w->previousInFocusChain();
        if (aceitaTab(w, janela)) {
            w->setFocus(avanca ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != atual);
    return false;
}

QAbstractButton* FocaPrimeiroBotao(QAbstractButton* b1, QAbstractButton* b2, QAbstractButton* b3,
                                   QAbstractButton* b4) {
    for (QAbstractButton* b : {b1, b2, b3, b4}) {
        if (b && b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
            b->setFocus(Qt::OtherFocusReason);
            return b;
        }
    }
    return nullptr;
}

void PreencheComboNatureza(QComboBox* combo, TZorv& zorv) {
    combo->clear();
    for (const TNatureza* natureza : zorv.GetNaturezas().GetDisponiveis()) {
        const QString descricao = natureza->GetDescricao();
        if (!descricao.trimmed().isEmpty())
            combo->addItem(descricao);
    }
    if (combo->count() == 0) {
        combo->setCurrentIndex(-1);
        combo->setEnabled(false);
        pintaFundo(combo, paleta::SomenteLeitura);
        return;
    }
    const TNatureza* selecionada = zorv.GetNatureza();
    // The descriptions were added untrimmed, so the exact comparison can find them; if two are
    // equal, the first is selected.
    const int indice = selecionada ? combo->findText(selecionada->GetDescricao(), Qt::MatchExactly) : -1;
    combo->setCurrentIndex(indice);
    if (selecionada && indice < 0)
        return;
    combo->setEnabled(true);
    // Taken from the application, not from the combo, whose own palette may still hold the
    // read-only colour.
    const QPalette padrao = QApplication::palette(combo);
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, padrao.color(QPalette::Base));
    p.setColor(QPalette::Button, padrao.color(QPalette::Button));
    combo->setPalette(p);
}

} // namespace zorv
