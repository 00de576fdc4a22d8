/*
 * Carries a typed text through filter, commit and redisplay around QLineEdit. Keys, composed
 * characters, pastes and dropped plain text are filtered, and the text they would leave is
 * measured, before they go in. Entering the edit loads the bound value's raw text; leaving it runs
 * ConfirmaValor, which hands the text over or brings the focus back with the refused text still
 * there. Three fields tie these steps: m_dentro tells a real entry from a return, m_retornoErro
 * keeps the entry after a refusal from overwriting the text, and m_textoRecusado makes an
 * untouched refusal be asked again.
 */
#include "widgets/TZorvCustomEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include "model/TErro.h"
#include "widgets/DevolucaoFoco.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/TErroEdit.h"

namespace zorv {

namespace {

// Focus moves that are not the user leaving the control: another window, a
// popup menu (the context menu's own paste), the message box of an error.
bool mudancaDeJanela(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

} // namespace

// Null and a widget that is no button both answer false, since qobject_cast gives null for either.
// The ModalResult property is asked first; a button without it, or with another result, can still
// count as cancelling through the reject role in its QDialogButtonBox.
bool EhBotaoCancela(const QWidget* w) {
    const auto* botao = qobject_cast<const QAbstractButton*>(w);
    if (!botao)
        return false;
    // The program's buttons carry the form's modal result; 2 cancels.
    const QVariant resultado = botao->property("ModalResult");
    if (resultado.isValid() && resultado.toInt() == 2)
        return true;
    if (auto* caixa = qobject_cast<const QDialogButtonBox*>(botao->parentWidget()))
        return caixa->buttonRole(const_cast<QAbstractButton*>(botao)) == QDialogButtonBox::RejectRole;
    return false;
}

TZorvCustomEdit::TZorvCustomEdit(QWidget* parent) : QLineEdit(parent) {}

TZorvCustomEdit::~TZorvCustomEdit() = default;

void TZorvCustomEdit::SetMultiline(bool valor) {
    if (m_multiline == valor)
        return;
    m_multiline = valor;
    update();
}

void TZorvCustomEdit::paintEvent(QPaintEvent* e) {
    // The wrapped picture is for reading only. With the focus, QLineEdit must paint its own caret
    // and selection, and with another echo mode this drawing would show the characters that mode
    // hides.
    if (!m_multiline || hasFocus() || echoMode() != QLineEdit::Normal) {
        QLineEdit::paintEvent(e);
        return;
    }
    // The frame as the style draws it, then the text wrapped inside it.
    QPainter p(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    area = area.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    p.drawText(area, int(horizontal | Qt::AlignTop) | Qt::TextWordWrap, text());
}

QString TZorvCustomEdit::GetTexto(bool Formatado) const {
    Q_UNUSED(Formatado);
    return text();
}

bool TZorvCustomEdit::ConfirmaValor() {
    // A text refused and still shown as the refusal left it is handed over
    // again: every way out meets the same refusal until it is corrected or
    // given up.
    if (!TemDado() || (!isModified() && !TextoRecusado()))
        return true;
    // The window already names the widget the focus is going to. When that is a cancelling button
    // the typed text is not handed over, and focusOutEvent then puts the value's text back.
    if (QWidget* janela = window(); janela && EhBotaoCancela(janela->focusWidget()))
        return true;
    try {
        SetTexto(text());
    } catch (const TErro& erro) {
        // Set before setFocus, which can run focusInEvent at once: there the flag stops the
        // value's text from replacing the refused one the user has to correct.
        m_retornoErro = true;
        TErroEdit::SetErro(erro.Codigo());
        {
            // The field the focus was going to (one that refused too) lets it go unasked.
            const DevolucaoFoco devolucao;
            setFocus(Qt::OtherFocusReason);
        }
        erro.Exibe();
        selectAll();
        // Unmodified plus a remembered text is the mark of a refusal. With abc refused, leaving
        // again finds isModified false but TextoRecusado true, so the value is asked again; once
        // the user types, it is an ordinary modified text.
        setModified(false);
        m_textoRecusado = text();
        return false;
    }
    m_textoRecusado = QString();
    if (AposModificar)
        AposModificar(this);
    return true;
}

void TZorvCustomEdit::Descarta() {
    m_textoRecusado = QString();
    setText(GetTexto(false));
    setModified(false);
    selectAll();
}

bool TZorvCustomEdit::TextoRecusado() const {
    // A text its value holds as well loses nothing when the edit is left.
    return !m_textoRecusado.isNull() && !isModified() && text() == m_textoRecusado &&
           !(TemDado() && GetTexto(false) == m_textoRecusado);
}

void TZorvCustomEdit::PedeProximoControle(QWidget* controle) {
    // Only a guarded pointer to the window is kept, because the request runs later from the event
    // loop, when the window may be gone. The walk starts at the widget focused by then, not at the
    // control that asked, and ends when the chain comes round to it, so with no other candidate
    // the focus stays.
    QPointer<QWidget> janela = controle ? controle->window() : nullptr;
    QMetaObject::invokeMethod(
        qApp,
        [janela] {
            if (!janela)
                return;
            QWidget* atual = janela->focusWidget();
            if (!atual)
                return;
            for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
                if (w->window() == janela && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                    w->isEnabled()) {
                    w->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

// Without a selection both ends are the caret, so left(inicio) + new text + mid(fim) holds for
// inserting and for replacing alike. With the 23 of 12345 selected the ends are 1 and 3, and a 9
// gives 1945.
void TZorvCustomEdit::Seleciona(int& inicio, int& fim) const {
    if (hasSelectedText()) {
        inicio = selectionStart();
        fim = inicio + int(selectedText().size());
    } else {
        inicio = fim = cursorPosition();
    }
}

// Takes the whole text as it would stand, not the piece being added. The character limit applies
// first, and the width only with m_limitado: a contents area of 104 pixels without margins leaves
// 100 for the text.
bool TZorvCustomEdit::Cabe(const QString& texto) const {
    if (!DentroDoLimite(texto))
        return false;
    if (!m_limitado)
        return true;
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    const QMargins margens = textMargins();
    // Two pixels each side are the line edit's own inner margin.
    const int largura = area.width() - margens.left() - margens.right() - 4;
    return fontMetrics().horizontalAdvance(texto) <= largura;
}

// A paste goes in whole or not at all; it is not shortened to fit. insert replaces the selection,
// which is why Cabe is asked about the text without the selected part.
bool TZorvCustomEdit::ColaTexto(const QString& texto) {
    if (isReadOnly() || !TFiltroEdicao::AceitaColagem(m_tipoDeDado, texto))
        return false;
    int ini, fim;
    Seleciona(ini, fim);
    const QString atual = text();
    if (!Cabe(atual.left(ini) + texto + atual.mid(fim)))
        return false;
    insert(texto);
    return true;
}

void TZorvCustomEdit::Cola() {
    ColaTexto(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void TZorvCustomEdit::keyPressEvent(QKeyEvent* e) {
    if (TFiltroEdicao::TeclaDeComando(e->modifiers(), e->text())) {
        e->ignore();
        return;
    }
    // Accepting Escape and, below, Enter keeps them from the parent, where a dialog would close or
    // press its default button.
    if (e->key() == Qt::Key_Escape) {
        Descarta();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (OnPressEnter)
            OnPressEnter(this);
        else if (m_autoAvanco)
            PedeProximoControle(this);
        return;
    }
    // Caught before QLineEdit sees it, since its own paste would skip both the filter and Cabe.
    if (e->matches(QKeySequence::Paste) ||
        (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier)) {
        Cola();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Editing keys (Backspace, Delete) carry control characters, Ctrl makes a
    // shortcut: they pass. What AltGr types goes through the filter.
    const bool atalho = (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier);
    if (t.isEmpty() || !t.at(0).isPrint() || atalho || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    int ini, fim;
    Seleciona(ini, fim);
    bool avanca = false;
    const QString filtrado = TFiltroEdicao::FiltraSequencia(m_tipoDeDado, text(), ini, fim, t, &avanca);
    if (filtrado.isEmpty() || !Cabe(text().left(ini) + filtrado + text().mid(fim))) {
        e->accept();
        return;
    }
    if (filtrado == t) {
        QLineEdit::keyPressEvent(e);
    } else {
        // QLineEdit inserts the text of the event, so a copy with the filtered text goes in its
        // place and the base class still handles the caret, the selection and undo.
        QKeyEvent trocado(e->type(), e->key(), e->modifiers(), filtrado, e->isAutoRepeat(),
                          ushort(e->count()));
        QLineEdit::keyPressEvent(&trocado);
    }
    e->accept();
    if (avanca)
        PedeProximoControle(this);
}

void TZorvCustomEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Dead keys and compose deliver their character here, not as a key press.
    if (e->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    int ini, fim;
    Seleciona(ini, fim);
    bool avanca = false;
    QString filtrado =
        TFiltroEdicao::FiltraSequencia(m_tipoDeDado, text(), ini, fim, e->commitString(), &avanca);
    // A commit that does not fit is emptied but the event still goes on: QLineEdit needs it to
    // update or end the composition shown at the caret.
    if (!Cabe(text().left(ini) + filtrado + text().mid(fim)))
        filtrado.clear();
    QInputMethodEvent trocado(e->preeditString(), e->attributes());
    trocado.setCommitString(filtrado, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&trocado);
    e->accept();
    if (avanca && !filtrado.isEmpty())
        PedeProximoControle(this);
}

void TZorvCustomEdit::focusInEvent(QFocusEvent* e) {
    // Coming back from another window or a popup is not entering again.
    if (!m_dentro) {
        m_dentro = true;
        if (!m_retornoErro && TemDado()) {
            setText(GetTexto(false));
            selectAll();
        }
        m_retornoErro = false;
    }
    const bool selecionado = hasSelectedText() && selectedText() == text();
    QLineEdit::focusInEvent(e);
    // A mouse entry would move the caret; keep the selection made above.
    if (selecionado && !hasSelectedText())
        selectAll();
}

void TZorvCustomEdit::focusOutEvent(QFocusEvent* e) {
    // The menu bar holding the focus for the field is no exit: a text refused
    // (and said) is asked again only by what the bar then leads to.
    if (mudancaDeJanela(e) || (e->reason() == Qt::MenuBarFocusReason && TextoRecusado()) ||
        (DevolvendoFoco() && TextoRecusado())) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // Cleared before the commit: on a refusal ConfirmaValor gives the focus back, and focusInEvent
    // must see that as an entry to use up m_retornoErro. Otherwise the flag would stay set and the
    // next real entry would not load the raw text.
    m_dentro = false;
    if (!ConfirmaValor())
        return;
    // Left without a correction: the value's own text again.
    m_textoRecusado = QString();
    if (TemDado())
        setText(GetTexto(true));
    QLineEdit::focusOutEvent(e);
    setModified(false);
}

void TZorvCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* acao : menu->actions()) {
        // Named in newer Qt; found by its (translated) caption otherwise.
        if (acao->objectName() == QLatin1String("edit-paste") ||
            acao->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            // The standard action is wired to the paste of QLineEdit, which knows nothing of the
            // filter; its receivers are dropped before Cola takes their place.
            disconnect(acao, &QAction::triggered, nullptr, nullptr);
            connect(acao, &QAction::triggered, this, &TZorvCustomEdit::Cola);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

void TZorvCustomEdit::mousePressEvent(QMouseEvent* e) {
    // Shift with the left button arms a drag instead of extending the selection. The base class is
    // not called on this path, so the focus is taken here.
    if (PodeArrastar() && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier)) {
        m_arrastoArmado = true;
        m_inicioArrasto = e->position().toPoint();
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TZorvCustomEdit::mouseMoveEvent(QMouseEvent* e) {
    if (m_arrastoArmado) {
        // 20 pixels along either axis, not their sum.
        const QPoint d = e->position().toPoint() - m_inicioArrasto;
        // A move of 15 by 15 does not start the drag, one of 20 by 0 does. The flag is cleared
        // first because the drag runs its own loop, which may take the release.
        if (qMax(qAbs(d.x()), qAbs(d.y())) >= DistanciaArrasto) {
            m_arrastoArmado = false;
            if (QMimeData* dados = TArrastoMonetario::CriaMime(text()))
                ExecutaArrasto(dados);
        }
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TZorvCustomEdit::ExecutaArrasto(QMimeData* dados) {
    auto* arrasto = new QDrag(this);
    arrasto->setMimeData(dados);
    arrasto->exec(Qt::CopyAction);
}

void TZorvCustomEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (m_arrastoArmado) {
        m_arrastoArmado = false;
        e->accept();
        return;
    }
    // The X11 selection's middle-click paste goes through the same check.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            const QString texto = QApplication::clipboard()->text(QClipboard::Selection);
            // Asked before the caret moves, so a text the filter refuses leaves caret and
            // selection as they were. ColaTexto asks again and adds the size check.
            if (TFiltroEdicao::AceitaColagem(m_tipoDeDado, texto)) {
                deselect();
                setCursorPosition(cursorPositionAt(e->position().toPoint()));
                ColaTexto(texto);
            }
        }
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

bool TZorvCustomEdit::AceitaArrasto(const QMimeData* dados) const {
    if (!dados || isReadOnly())
        return false;
    // The amount format comes first because such data may carry plain text too: an amount goes
    // only into a numeric edit, even if its text would pass another filter.
    if (TArrastoMonetario::TemMonetario(dados))
        return m_tipoDeDado == TTipoDeDado::Numerico;
    return dados->hasText() && TFiltroEdicao::AceitaColagem(m_tipoDeDado, dados->text());
}

bool TZorvCustomEdit::SoltaArrasto(const QMimeData* dados) {
    if (!AceitaArrasto(dados))
        return false;
    QString cru;
    if (TArrastoMonetario::LeMonetario(dados, cru)) {
        setText(cru);
        // setText clears the modified flag, and ConfirmaValor could then return without handing
        // over the amount. The drop counts as taken whether or not the value accepts it.
        setModified(true);
        ConfirmaValor();
        setModified(false);
        return true;
    }
    return ColaTexto(dados->text());
}

void TZorvCustomEdit::dragEnterEvent(QDragEnterEvent* e) {
    if (AceitaArrasto(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TZorvCustomEdit::dragMoveEvent(QDragMoveEvent* e) {
    if (!AceitaArrasto(e->mimeData())) {
        e->ignore();
        return;
    }
    // An amount replaces the whole text, so the caret follows the mouse only for plain text, which
    // goes in at that spot.
    if (!TArrastoMonetario::TemMonetario(e->mimeData()))
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
    e->acceptProposedAction();
}

void TZorvCustomEdit::dropEvent(QDropEvent* e) {
    if (!TArrastoMonetario::TemMonetario(e->mimeData()))
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
    if (SoltaArrasto(e->mimeData())) {
        // Answered as a copy even when a move was proposed, so the source does not delete what was
        // dragged.
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

} // namespace zorv
