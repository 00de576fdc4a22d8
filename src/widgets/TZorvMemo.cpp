/*
 * Edits a text value in a plain text box, accepting only characters of code page 1252. The box
 * shows the raw text while it has the focus and the formatted text otherwise; the document's
 * modified flag tells typed text from text merely shown. Keys, input methods and pastes are
 * filtered and measured against the limits before the base class inserts them. Leaving cleans the
 * text, stores it through ConfirmaValor and shows the value again, while changes made elsewhere
 * arrive through the observer calls.
 */
#include "widgets/TZorvMemo.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include "model/TErro.h"
#include "model/TTexto.h"
#include "platform/text/Cp1252.h"
#include "widgets/TZorvCustomEdit.h"
#include "widgets/TFiltroEdicao.h"

namespace zorv {

namespace {

// Another window or a popup menu: the memo is not left.
bool mudancaDeJanela(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

// Keeps what code page 1252 can hold; control characters (line breaks) pass.
QString filtraCp1252(const QString& texto) {
    QString saida;
    for (QChar c : texto) {
        // Codes below 32 pass without asking the code page, so a line break in a committed text
        // survives the filter.
        if (c.unicode() < 32 || cp1252::canEncode(c.unicode()))
            saida += c;
    }
    return saida;
}

void avisaRecusa(TZorvMemo::Recusa recusa) {
    TErro::ExibeMensagem(recusa == TZorvMemo::Recusa::Linha
                             ? QStringLiteral("Limite de linhas ultrapassado.")
                             : QStringLiteral("Limite de caracteres ultrapassado."),
                         TErro::Aviso, TErro::BotaoOk, 0);
}

} // namespace

TZorvMemo::TZorvMemo(QWidget* parent) : QPlainTextEdit(parent) {}

TZorvMemo::~TZorvMemo() {
    // The value may outlive the memo and must not be left notifying a destroyed observer.
    if (m_dado)
        m_dado->RemoveObservador(this);
}

void TZorvMemo::AssociaDado(TTexto* Dado) {
    // Binding the same value again only refreshes the text, so the memo is not registered twice.
    // For another value the old registration goes first, or the old one would still repaint this
    // memo.
    if (Dado != m_dado) {
        if (m_dado)
            m_dado->RemoveObservador(this);
        m_dado = Dado;
        if (m_dado)
            m_dado->AdicionaObservador(this);
    }
    MostraTexto(Texto(!hasFocus()));
}

QString TZorvMemo::Texto(bool Formatado) const {
    if (!m_dado)
        return QString();
    return Formatado ? m_dado->GetTextoFormatado() : m_dado->GetTexto();
}

void TZorvMemo::MostraTexto(const QString& texto) {
    // setPlainText clears the modified flag and the undo history and moves the cursor, so an equal
    // text is left alone. The cleared flag is also what keeps ConfirmaValor from storing a text
    // that was only shown.
    if (toPlainText() != texto)
        setPlainText(texto);
}

QString TZorvMemo::Limpa(const QString& texto) {
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // Runs from the last line up, so removing one does not shift the indexes still to visit:
    // "a|b", an empty line and "c" become "ab" and "c".
    for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
        if (TTexto::Apara(linhas[i]).isEmpty())
            linhas.removeAt(i);
        else
            linhas[i].remove(QLatin1Char('|'));
    }
    return linhas.join(QLatin1Char('\n'));
}

bool TZorvMemo::ConfirmaValor() {
    if (!m_dado || !document()->isModified())
        return true;
    // With the focus already on a cancel button nothing is stored and no error can hold the user;
    // focusOutEvent then shows the value's own text over what was typed.
    if (QWidget* janela = window(); janela && EhBotaoCancela(janela->focusWidget()))
        return true;
    try {
        m_dado->SetTexto(toPlainText());
    } catch (const TErro& erro) {
        setFocus(Qt::OtherFocusReason);
        erro.Exibe();
        return false;
    }
    return true;
}

void TZorvMemo::ObservavelAlterado(IObservavel* sender) {
    Q_UNUSED(sender);
    MostraTexto(Texto(!hasFocus()));
}

void TZorvMemo::ObservavelDestruido(IObservavel* sender) {
    // Forgets the dying value so the destructor does not call it. The cast makes both sides
    // pointers to the same base, whose address may differ from that of the whole object.
    if (static_cast<IObservavel*>(m_dado) == sender)
        m_dado = nullptr;
}

void TZorvMemo::SetLimites(int linhas, int caracteres) {
    m_maxLinhas = linhas;
    m_maxCaracteres = caracteres;
}

QString TZorvMemo::CabeNoLimite(const QString& base, const QString& inserido, int linhas, int caracteres,
                                Recusa& recusa) {
    recusa = Recusa::Nenhuma;
    qsizetype quebras = base.count(QLatin1Char('\n'));
    qsizetype tamanho = base.size();
    QString r;
    for (QChar ch : inserido) {
        // n breaks make n + 1 lines. With a limit of 3, a base of "a\nb" has one break: a second
        // one passes (1 + 1 < 3), a third is refused (2 + 1 >= 3). The loop stops at the first
        // refusal, so the result is always an unbroken start of the insertion.
        if (ch == u'\n' && linhas > 0 && quebras + 1 >= linhas) {
            recusa = Recusa::Linha;
            break;
        }
        if (caracteres > 0 && tamanho >= caracteres) {
            recusa = Recusa::Caractere;
            break;
        }
        if (ch == u'\n')
            ++quebras;
        ++tamanho;
        r += ch;
    }
    return r;
}

QString TZorvMemo::TextoSemSelecao() const {
    const QString t = toPlainText();
    const QTextCursor c = textCursor();
    return t.left(c.selectionStart()) + t.mid(c.selectionEnd());
}

// False means that everything fits and nothing was done: the caller goes on with the normal
// insertion. True means that the refusal was announced and the caller must stop. The selection is
// left out of the count because insertText replaces it.
bool TZorvMemo::InsereLimitado(const QString& texto, bool parcial) {
    Recusa recusa = Recusa::Nenhuma;
    const QString cabe = CabeNoLimite(TextoSemSelecao(), texto, m_maxLinhas, m_maxCaracteres, recusa);
    if (recusa == Recusa::Nenhuma)
        return false;
    if (parcial && !cabe.isEmpty())
        textCursor().insertText(cabe);
    avisaRecusa(recusa);
    return true;
}

void TZorvMemo::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (TFiltroEdicao::TeclaDeComando(e->modifiers(), t)) {
        e->ignore();
        return;
    }
    // Ctrl makes a shortcut; what AltGr types is text like any other.
    const bool atalho = (e->modifiers() & Qt::ControlModifier) && !(e->modifiers() & Qt::AltModifier);
    // Checked before the base class sees the key. Nothing is inserted here: a key that fits falls
    // through to the code below, and a refused one is swallowed with the selection intact.
    if ((m_maxLinhas > 0 || m_maxCaracteres > 0) && !isReadOnly() && !atalho) {
        QString inserido;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            inserido = QStringLiteral("\n");
        else if (!t.isEmpty() && t.at(0).isPrint())
            inserido = filtraCp1252(t);
        if (!inserido.isEmpty() && InsereLimitado(inserido, false)) {
            e->accept();
            return;
        }
    }
    if (!t.isEmpty() && t.at(0).isPrint() && !atalho && !isReadOnly()) {
        const QString filtrado = filtraCp1252(t);
        if (filtrado.isEmpty()) {
            e->accept();
            return;
        }
        if (filtrado != t) {
            QKeyEvent trocado(e->type(), e->key(), e->modifiers(), filtrado, e->isAutoRepeat(),
                              ushort(e->count()));
            QPlainTextEdit::keyPressEvent(&trocado);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TZorvMemo::inputMethodEvent(QInputMethodEvent* e) {
    // Without a commit string the text is still being composed, so there is nothing to filter or
    // count yet.
    if (e->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QString commit = filtraCp1252(e->commitString());
    if (m_maxLinhas > 0 || m_maxCaracteres > 0) {
        Recusa recusa = Recusa::Nenhuma;
        const QString cabe = CabeNoLimite(TextoSemSelecao(), commit, m_maxLinhas, m_maxCaracteres, recusa);
        if (recusa != Recusa::Nenhuma) {
            commit = cabe;
            avisaRecusa(recusa);
        }
    }
    // The commit string may have been shortened, so a new event carries it along with the original
    // composition text, attributes and replacement range.
    QInputMethodEvent trocado(e->preeditString(), e->attributes());
    trocado.setCommitString(commit, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&trocado);
    e->accept();
}

void TZorvMemo::focusInEvent(QFocusEvent* e) {
    if (!m_dentro) {
        m_dentro = true;
        // Runs once per stay, as m_dentro remains set while another window or a popup has the
        // focus. A modified text, such as one the value refused, is not overwritten by the stored
        // one.
        if (!document()->isModified() && m_dado) {
            MostraTexto(Texto(false));
            selectAll();
        }
    }
    QPlainTextEdit::focusInEvent(e);
}

void TZorvMemo::focusOutEvent(QFocusEvent* e) {
    if (mudancaDeJanela(e)) {
        QPlainTextEdit::focusOutEvent(e);
        return;
    }
    m_dentro = false;
    const QString limpo = Limpa(toPlainText());
    if (limpo != toPlainText()) {
        // Replaced as one edit, so the modified flag stays as the user left it.
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(limpo);
    }
    // On a refusal ConfirmaValor has already asked for the focus back, so the typed text stays for
    // correction instead of being replaced by the stored one.
    if (!ConfirmaValor())
        return;
    if (m_dado)
        MostraTexto(Texto(true));
    QPlainTextEdit::focusOutEvent(e);
}

// Every paste path of the memo (keys, context menu, middle click, drops) ends here.
bool TZorvMemo::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText() && cp1252::canEncode(source->text()) &&
           QPlainTextEdit::canInsertFromMimeData(source);
}

void TZorvMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || !cp1252::canEncode(source->text()))
        return;
    if (m_maxLinhas > 0 || m_maxCaracteres > 0) {
        QString texto = source->text();
        // The pair is replaced before the lone "\r"; the other way round "\r\n" would give two
        // breaks. "a\r\nb" thus counts as 3 characters and one break.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (InsereLimitado(texto, true))
            return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace zorv
