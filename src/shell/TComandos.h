#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "shell/CodigoComando.h"

namespace zorv {

/// The objectName of a command's action.
QString NomeComando(Cmd comando);

/// The menu entries that run no command but show as the rules say.
enum class ItemMenu : quint8 { ComprovanteRendimento, SepSincronizar, Analisador };
inline constexpr std::size_t kQuantidadeItensMenu = 3;

/// One command of the main form as designed.
struct TComando {
    Cmd comando;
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
    QString nome;        ///< objectName of a sub-menu or separator (an action's is its command's)
    QString titulo;      ///< the entry's own caption (empty: the action's)
    bool oculto = false; ///< designed invisible
    QList<TEntradaMenu> filhos;
    /// The command an action runs, or whose state and picture a sub-menu follows.
    std::optional<Cmd> comando;
    /// A sub-menu or separator whose visibility the rules set.
    std::optional<ItemMenu> item;
};

/// The command table and the menus of the main form.
class TComandos {
public:
    /// Every action, in the design's order (the order of `Cmd`).
    static const QList<TComando>& Todos();
    static const TComando& Comando(Cmd comando);
    /// The menu bar: one sub-menu entry per menu.
    static const QList<TEntradaMenu>& MenuPrincipal();
    /// The print menu (the print sub-menu's entries), also used as pop-up.
    static const QList<TEntradaMenu>& MenuImpressao();
    /// The print pop-up `pmImpressao`: the print selections in their order.
    static const QList<TEntradaMenu>& PopupImpressao();
    /// The tool bar's list (designed hidden); none for a separator.
    static const QList<std::optional<Cmd>>& BarraFerramentas();
    /// The print selection (1 to 10) of a print action, 0 for any other.
    static int SelecaoImpressao(Cmd comando);
};

} // namespace zorv
