#pragma once

#include <QToolButton>

namespace zorv {

/// The pending value of the focused program edit, grid or memo is accepted
/// (its ConfirmaValor); true when none is focused or it accepted.
bool ConfirmaEdicaoPendente();
/// The same for the control holding `foco` (a window's own focus).
bool ConfirmaEdicaoPendente(QWidget* foco);

/// A page's tool button: it takes no focus, so the field being typed in keeps
/// it, and its action (`acionado`) runs only after that field's pending value
/// was accepted.
class TBotaoFerramenta : public QToolButton {
    Q_OBJECT
public:
    TBotaoFerramenta(const QString& nome, const QString& dica, QWidget* parent = nullptr);

Q_SIGNALS:
    void acionado();
};

} // namespace zorv
