#pragma once

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "widgets/TZorvEdit.h"
#include "widgets/TZorvGridIsentos.h"

// Two controls of the beneficiaries frame's form (TFrBeneficiarios.ui), kept
// apart so the form can name them; nothing else uses them.
namespace zorv {

// The "Outros (especificar)" edit: "|" never enters, and a paste keeps what
// fits without touching the clipboard.
class TEditEspecificarOutros : public TZorvEdit {
public:
    static constexpr int Tamanho = 60;
    using TZorvEdit::TZorvEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->text() == QStringLiteral("|"))
            return;
        if (e->matches(QKeySequence::Paste)) {
            QString texto = QApplication::clipboard()->text();
            texto.remove(u'|');
            texto.remove(u'\n');
            texto.remove(u'\r');
            const int cabe = Tamanho - int(text().size()) + int(selectedText().size());
            ColaTexto(texto.left(qMax(0, cabe)));
            return;
        }
        TZorvEdit::keyPressEvent(e);
    }
};

// The exempt grid, drawn as every grid of the program. Tab in the last row
// from the first column, and Tab on its last cell, hand the focus to the
// annual block.
class TGradeIsentosFrame : public TZorvGridIsentos {
public:
    using TZorvGridIsentos::edit;
    using TZorvGridIsentos::TZorvGridIsentos;
    /// True when it took the focus.
    std::function<bool()> AoTabNoFim;

protected:
    bool NoFim() const {
        return AoTabNoFim && ((Row() == GetAreaNavegavel().bottom() && Col() == 1) || NoFimDaVolta(true));
    }
    bool focusNextPrevChild(bool next) override {
        if (next && NoFim() && AoTabNoFim())
            return true;
        return TZorvGridIsentos::focusNextPrevChild(next);
    }
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override {
        const bool aberto = TZorvGridIsentos::edit(indice, gatilho, evento);
        // The cell editor hands Tab to the grid itself; this look comes first.
        if (QLineEdit* e = EditorAberto())
            e->installEventFilter(this);
        return aberto;
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && objeto == EditorAberto()) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier) && NoFim()) {
                ConfirmaValor();
                if (AoTabNoFim())
                    return true;
            }
        }
        return TZorvGridIsentos::eventFilter(objeto, evento);
    }
};

} // namespace zorv
