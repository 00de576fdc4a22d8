#pragma once

#include <functional>

#include <QLineEdit>

#include "widgets/TFiltroEdicao.h"

class QMimeData;

namespace zorv {

/// The program's single-line edit: key and paste filters by TipoDeDado, the
/// value's raw text while focused and its display text otherwise, and the
/// commit on leaving (ConfirmaValor) that reports a refused text, takes the
/// focus back and keeps the text selected. Descendants bind the value.
class TZorvCustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TZorvCustomEdit(QWidget* parent = nullptr);
    ~TZorvCustomEdit() override;

    TTipoDeDado GetTipoDeDado() const { return m_tipoDeDado; }
    void SetTipoDeDado(TTipoDeDado tipo) { m_tipoDeDado = tipo; }
    bool GetAutoAvanco() const { return m_autoAvanco; }
    void SetAutoAvanco(bool valor) { m_autoAvanco = valor; }
    /// No more text than fits in the box can be typed or pasted.
    bool GetLimitado() const { return m_limitado; }
    void SetLimitado(bool valor) { m_limitado = valor; }
    /// How many characters can be typed or pasted (0: as the box's
    /// maxLength says). The box's maxLength leaves room for the value's
    /// display text, which may be longer than what is typed ("(61)",
    /// "33334-4444"): the limit is what the value's column holds.
    int GetLimite() const { return m_limite; }
    void SetLimite(int valor) { m_limite = valor; }
    /// While not focused a long text is shown word-wrapped over the box's
    /// lines, from the top; typing stays on one line (Enter never breaks one).
    bool GetMultiline() const { return m_multiline; }
    void SetMultiline(bool valor);

    /// Called on Enter instead of AutoAvanco.
    std::function<void(TZorvCustomEdit*)> OnPressEnter;
    /// Called after a typed text was handed to the value without error.
    std::function<void(TZorvCustomEdit*)> AposModificar;

    /// The commit: hands a modified text to the value; on a refusal shows the
    /// value's message, takes the focus back, selects the text and answers false.
    bool ConfirmaValor();
    /// What was typed given up: the value's own text back, as Escape does.
    void Descarta();
    /// The text shown is one the value refused, left as the refusal left it
    /// (not corrected, not given up by leaving the edit).
    bool TextoRecusado() const;

    /// Whether a value is bound.
    virtual bool TemDado() const { return false; }
    /// The value's display text (Formatado) or raw text.
    virtual QString GetTexto(bool Formatado) const;
    /// Hands a typed text to the value, which may raise a TErro.
    virtual void SetTexto(const QString& Texto) { Q_UNUSED(Texto); }

    /// Pastes the text at the caret when the paste filter and the box allow it;
    /// every paste path ends here.
    bool ColaTexto(const QString& texto);
    /// Pastes the clipboard text (Ctrl+V, Shift+Insert, the context menu).
    void Cola();

    /// Amount drops: whether the data would be taken, and the drop itself
    /// (text set, committed, Modified false). Public so tests drive them.
    bool AceitaArrasto(const QMimeData* dados) const;
    bool SoltaArrasto(const QMimeData* dados);

    /// Posts a request to give the focus to the control after the focused one.
    static void PedeProximoControle(QWidget* controle);

    /// Distance the mouse travels, Shift held, before an amount drag begins.
    static constexpr int DistanciaArrasto = 20;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

    /// Whether the text a key, a paste or a drop would leave is within the
    /// edit's own limit (past the box's width, which Limitado checks).
    virtual bool DentroDoLimite(const QString& texto) const {
        return m_limite <= 0 || texto.size() <= m_limite;
    }
    /// Whether amounts can be dragged out of this edit (TZorvEdit).
    virtual bool PodeArrastar() const { return false; }
    /// Runs the drag of an amount (takes the data); blocks until it ends.
    virtual void ExecutaArrasto(QMimeData* dados);

private:
    bool Cabe(const QString& texto) const;
    void Seleciona(int& inicio, int& fim) const;

    TTipoDeDado m_tipoDeDado = TTipoDeDado::AlfaNumerico;
    bool m_autoAvanco = false;
    bool m_limitado = false;
    int m_limite = 0;
    bool m_multiline = false;
    bool m_retornoErro = false;
    QString m_textoRecusado; // null when no refused text is shown
    bool m_dentro = false;   // between entering and leaving, whatever other windows do
    bool m_arrastoArmado = false;
    QPoint m_inicioArrasto;
};

/// Whether the widget is a push button that cancels its form (leaving towards
/// it skips the commit).
bool EhBotaoCancela(const QWidget* w);

} // namespace zorv
