#pragma once

#include <QList>
#include <QString>

namespace zorv {

/// One command of the main form as designed.
struct TComando {
    QString nome;              ///< objectName of the action
    QString titulo;            ///< caption of the action
    QString atalho;            ///< shortcut in QKeySequence text form, empty for none
    int ajuda = 0;             ///< help context, 0 for none
    int imagem = -1;           ///< icon index, -1 for none
    QString dica;              ///< hint
    QString janela;            ///< name asked of the gatekeeper, empty when the command asks none
    bool guardado = false;     ///< holds the busy flag while it runs
    bool marcavel = false;     ///< carries a check mark
    bool desabilitado = false; ///< designed disabled
};

/// One entry of a menu: an action, a separator or a sub-menu.
struct TEntradaMenu {
    enum Tipo { Acao, Separador, SubMenu };
    Tipo tipo = Acao;
    QString nome;        ///< action name, or the sub-menu's (or separator's) own name
    QString titulo;      ///< the entry's own caption (empty: the action's)
    bool oculto = false; ///< designed invisible
    QList<TEntradaMenu> filhos;
};

/// The command table and the menus of the main form.
class TComandos {
public:
    /// Every action, in the design's order.
    static const QList<TComando>& Todos();
    /// The action of that name, or null.
    static const TComando* Busca(const QString& nome);
    /// The menu bar: one sub-menu entry per menu.
    static const QList<TEntradaMenu>& MenuPrincipal();
    /// The print menu (the print sub-menu's entries), also used as pop-up.
    static const QList<TEntradaMenu>& MenuImpressao();
    /// The print pop-up `pmImpressao`: the print selections in their order.
    static const QList<TEntradaMenu>& PopupImpressao();
    /// The tool bar's list (designed hidden).
    static const QStringList& BarraFerramentas();
    /// The print selection (1 to 10) of a print action, 0 for any other.
    static int SelecaoImpressao(const QString& nome);
};

} // namespace zorv
