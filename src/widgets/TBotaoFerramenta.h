#pragma once

#include <QToolButton>

namespace zorv {

/// The pending value of the focused program edit, grid or memo is accepted
/// (its ConfirmaValor); true when none is focused or it accepted.
bool ConfirmaEdicaoPendente();
/// The same for the control holding `foco` (a window's own focus).
bool ConfirmaEdicaoPendente(QWidget* foco);

/// What the focused program edit holds is given up (its value's text back).
void DescartaEdicaoPendente();

/// A page's tool button: it takes no focus, so the field being typed in keeps
/// it, and its action (`acionado`) runs only after that field's pending value
/// was accepted. An undo button (`SetDesfaz`) checks nothing: what the field
/// holds is given up, a text refused included.
class TBotaoFerramenta : public QToolButton {
    Q_OBJECT
public:
    TBotaoFerramenta(const QString& nome, const QString& dica, QWidget* parent = nullptr);
    void SetDesfaz(bool valor) { m_desfaz = valor; }

Q_SIGNALS:
    void acionado();

private:
    bool m_desfaz = false;
};

} // namespace zorv
